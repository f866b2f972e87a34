/*
 * Runs documents built to be refused, and documents with awkward names, through the window and
 * reads back what the canvas shows. Each refused document must end with one text item: a Chinese
 * line naming the file, then the file's expected English message. No image is shown and no file is
 * written. Names that are special to Tcl or not ASCII must still give a picture. Outside Windows,
 * a working directory deleted before BEGIN must give a notice that the picture could not be
 * written.
 */
#include "hostile_files.hpp"
#include "support/job_fixture.hpp"

namespace talvenor {
namespace {

using HostileWindowTest = testing::JobFixture;

TEST_F(HostileWindowTest, EachHostileDocumentEndsWithItsNotice) {
  std::filesystem::create_directories(folder / "hostile");
  const auto documents = testing::hostile_documents(folder / "hostile");
  // Fails at once on an empty list, which would otherwise pass with no document checked.
  ASSERT_FALSE(documents.empty());
  for (const testing::HostileFile& hostile : documents) {
    SCOPED_TRACE(hostile.what);
    choose(platform::path_to_utf8(hostile.path));
    press(".begin");
    ASSERT_TRUE(wait_for_job_end());
    tool.window.update();
    // Chinese first, then the English sentence; every refusal has its own Chinese.
    const auto notice = canvas_items("text");
    ASSERT_EQ(notice.size(), 1u);
    const std::size_t line_end = notice[0].find('\n');
    ASSERT_NE(line_end, std::string::npos) << notice[0];
    EXPECT_EQ(notice[0].substr(line_end + 1), hostile.message);
    const std::string chinese = notice[0].substr(0, line_end);
    const std::string name = platform::path_to_utf8(hostile.path.filename());
    EXPECT_NE(chinese.find(name), std::string::npos) << chinese;
    // The bare read line with only the file's name would mean the reason got no Chinese of its
    // own.
    EXPECT_NE(chinese, "无法读取 " + name + "。") << "a reason without its Chinese";
    EXPECT_EQ(tool.image, nullptr);
    EXPECT_EQ(files_here(), std::vector<std::string>{});
  }
}

TEST_F(HostileWindowTest, SpecialNamesShowTheirPicture) {
  std::filesystem::create_directories(folder / "named");
  for (const auto& path : {testing::text_with_tcl_special_name(folder / "named"),
                           testing::docx_with_non_ascii_name(folder / "named")}) {
    SCOPED_TRACE(platform::path_to_utf8(path));
    choose(platform::path_to_utf8(path));
    press(".begin");
    ASSERT_TRUE(wait_for_job_end());
    tool.window.update();
    EXPECT_EQ(canvas_items("image").size(), 1u);
  }
  // No global Tcl variable x may exist once both jobs are done, so neither special name caused one
  // to be set.
  EXPECT_EQ(tool.window.call({"info", "exists", "::x"}).str(), "0");
  // Both jobs wrote their picture into the working directory.
  EXPECT_EQ(files_here().size(), 2u);
}

#ifndef _WIN32
TEST_F(HostileWindowTest, AVanishedWorkingDirectoryIsReported) {
  choose(write_text("talk.txt", "harbour lantern meadow river harbour lantern"));
  const auto gone = folder / "gone";
  std::filesystem::create_directories(gone);
  // The job writes into the working directory, so making it a folder that is then removed forces
  // the write to fail.
  std::filesystem::current_path(gone);
  std::filesystem::remove(gone);
  press(".begin");
  ASSERT_TRUE(wait_for_job_end());
  tool.window.update();
  const auto notice = canvas_items("text");
  ASSERT_EQ(notice.size(), 1u);
  EXPECT_TRUE(notice[0].starts_with("无法写入 talk_词云.jpg")) << notice[0];
  // Only the start of the English reason is pinned, since the system words the rest.
  EXPECT_NE(notice[0].find("\nCould not write talk_词云.jpg: "), std::string::npos) << notice[0];
  // Puts the working directory back so the fixture's checks and later tests use the test folder
  // again.
  std::filesystem::current_path(folder);
}
#endif

}  // namespace
}  // namespace talvenor
