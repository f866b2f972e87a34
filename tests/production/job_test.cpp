/*
 * Runs whole jobs through the window: a .txt or .docx document becomes a 600 by 700 JPEG in the
 * working directory, named from the document's stem, and is shown as a Tk photo on the canvas. A
 * failing job replaces the waiting text with a Chinese and English notice and writes nothing. A
 * job keeps the document chosen when BEGIN was pressed, and the waiting text has a fixed place and
 * font. JobDrawingFonts must give its fonts back when the main window is destroyed before the
 * fonts are.
 */
#include <cstdlib>

#include "production/job_drawing.hpp"
#include "support/files.hpp"
#include "support/job_fixture.hpp"

namespace talvenor {
namespace {

using testing::JobFixture;
using JobTest = JobFixture;

// The waiting text shown while a job runs, two lines split by the newline.
constexpr const char* kWaiting = "It is in process\nPlease wait...";

TEST_F(JobTest, TextDocumentBecomesAPictureOnDiskAndOnScreen) {
  choose(write_text("talk.txt",
                    "Clouds gather over the harbour. Clouds drift, rivers run, "
                    "lanterns glow over the quiet harbour and the mountain."));
  press(".begin");
  ASSERT_TRUE(wait_for_job_end());
  ASSERT_NE(tool.image, nullptr);
  EXPECT_EQ(files_here(), std::vector<std::string>{"talk_词云.jpg"});

  // The picture is decoded back from disk, so the comparison below checks that the screen shows
  // the file as written.
  const base::Image picture = jpeg::read_file(folder / platform::path_from_utf8("talk_词云.jpg"));
  EXPECT_EQ(picture.width, 600);
  EXPECT_EQ(picture.height, 700);
  EXPECT_EQ(canvas_items("image"), std::vector<std::string>{tool.image->name()});
  EXPECT_EQ(tool.window.call({tool.image->name(), "cget", "-width"}).str(), "600");
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{300, 350}, std::pair{599, 699}}) {
    const std::string shown = tool.window.call({tool.image->name(), "get", x, y}).str();
    // Offset into the file's RGB bytes, three per pixel and rows 600 wide; for (300, 350) that is
    // (350 * 600 + 300) * 3 = 630900.
    const std::size_t at = (static_cast<std::size_t>(y) * 600 + x) * 3;
    // Tk's photo "get" answers "r g b", so the three bytes at that offset are joined the same way.
    EXPECT_EQ(shown, std::to_string(picture.rgb[at]) + " " + std::to_string(picture.rgb[at + 1]) +
                         " " + std::to_string(picture.rgb[at + 2]));
  }
}

TEST_F(JobTest, DocxDocumentBecomesAPicture) {
  choose(TALVENOR_TEST_DATA "/documents/table.docx");
  press(".begin");
  ASSERT_TRUE(wait_for_job_end());
  EXPECT_NE(tool.image, nullptr);
  EXPECT_EQ(files_here(), std::vector<std::string>{"table_词云.jpg"});
}

// An absent name and an empty one both mean no document; talk.docx holds plain text and is no
// DOCX; digits alone give no words to draw.
TEST_F(JobTest, FailedJobsReplaceTheWaitingTextWithANotice) {
  struct Case {
    std::optional<std::string> document;
    std::string notice;
  };
  const std::string not_docx = write_text("talk.docx", "plain words, not a document");
  const std::string digits = write_text("numbers.txt", "12 34 56 78 90 12 34");
  for (const Case& c :
       {Case{std::nullopt, "没有选择文档。\nNo document was chosen."},
        Case{"", "没有选择文档。\nNo document was chosen."},
        Case{not_docx,
             "无法读取 talk.docx：它不是 DOCX 文档。\n"
             "Could not read talk.docx: it is not a DOCX document."},
        Case{digits, "numbers.txt 里没有可以画出的词语。\nnumbers.txt holds no words to draw."}}) {
    SCOPED_TRACE(c.notice);
    // Setting file_name directly, rather than through choose, lets the absent and empty names be
    // tried.
    tool.file_name = c.document;
    press(".begin");
    ASSERT_TRUE(wait_for_job_end());
    tool.window.update();
    EXPECT_EQ(canvas_items("text"), std::vector<std::string>{c.notice});
    EXPECT_EQ(tool.image, nullptr);
    EXPECT_EQ(files_here(), std::vector<std::string>{});
  }
}

TEST_F(JobTest, JobKeepsTheDocumentItStartedWith) {
  choose(write_text("first.txt", "harbour lantern mountain river meadow harbour lantern"));
  press(".begin");
  // A document chosen while the job runs must not change it: only first.txt's picture appears.
  choose(write_text("second.txt", "other words entirely different here"));
  ASSERT_TRUE(wait_for_job_end());
  EXPECT_EQ(files_here(), std::vector<std::string>{"first_词云.jpg"});
}

TEST_F(JobTest, WaitingTextShowsWhileTheJobRuns) {
  choose(write_long_text("long.txt"));
  press(".begin");
  ASSERT_TRUE(testing::pump_until([this] { return !canvas_items("text").empty(); }));
  EXPECT_EQ(canvas_items("text"), std::vector<std::string>{kWaiting});
  // Place and font are pinned exactly as Tk reports them for the item tagged waiting_text.
  EXPECT_EQ(tool.canvas.call({"coords", "waiting_text"}).str(), "300.0 320.0");
  EXPECT_EQ(tool.canvas.call({"itemcget", "waiting_text", "-font"}).str(),
            "{Times New Roman} 30 bold");
  // Stops the long job so that it does not outlive the test.
  press(".clear");
}

// Tk forgets its fonts with its main window: held fonts are given back as the window goes,
// never afterwards (AddressSanitizer would see a Tk that has freed its font table).
TEST(JobDrawingFontsTest, AreGivenBackWhenTheMainWindowGoesFirst) {
  tk::MainWindow window;
  // Fonts held on the window's interpreter are released when held goes out of scope, after the
  // window is destroyed on the next line.
  const JobDrawingFonts held(window.interp());
  EXPECT_NO_THROW(window.call({"destroy", "."}));
}

TEST_F(JobTest, OutputGoesToTheWorkingDirectoryWhereverTheDocumentIs) {
  const auto elsewhere = folder / "elsewhere";
  std::filesystem::create_directories(elsewhere);
  // The document sits in a subfolder and has inner dots; the picture still lands in the working
  // directory, with only the last ".txt" cut off.
  const auto document = elsewhere / "memo.2.notes.txt";
  testing::write_bytes(document, "meadow harbour lantern meadow harbour lantern river");
  choose(platform::path_to_utf8(document));
  press(".begin");
  ASSERT_TRUE(wait_for_job_end());
  EXPECT_EQ(files_here(), std::vector<std::string>{"memo.2.notes_词云.jpg"});
}

}  // namespace
}  // namespace talvenor
