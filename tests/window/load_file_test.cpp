#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/utf8_path.hpp"
#include "support/tk_timer.hpp"
#include "window/word_cloud_tool.hpp"

namespace talvenor {
namespace {

constexpr const char* kDialog = ".__tk_filedialog";
constexpr const char* kEntry = ".__tk_filedialog.contents.f2.ent";

class LoadFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tool.build_window();
    tool.window.update();
    folder = std::filesystem::temp_directory_path() /
             ("talvenor-load-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
              "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string make_file(const std::string& name) {
    const auto path = folder / platform::path_from_utf8(name);
    std::ofstream(path) << "text";
    return platform::path_to_utf8(path);
  }
  bool dialog_open() { return tool.window.call({"winfo", "ismapped", kDialog}).str() == "1"; }
  bool exists(const char* window) {
    return tool.window.call({"winfo", "exists", window}).str() == "1";
  }
  // Types `text` into the open dialog's file name entry and presses its button.
  void type_and_press(const std::string& text, const char* button) {
    tool.window.call({kEntry, "delete", 0, "end"});
    tool.window.call({kEntry, "insert", 0, text});
    tool.window.call({button, "invoke"});
  }
  // Runs Load File, with `drive` run once the dialog shows.
  void load_file(std::function<void()> drive) {
    testing::when([this] { return exists(kDialog) && dialog_open(); }, std::move(drive));
    tool.window.call({".load", "invoke"});
  }

  WordCloudTool tool;
  std::filesystem::path folder;
};

TEST_F(LoadFileTest, ChosenFileLandsInFileNameAndLabel) {
  for (const std::string name : {"talk.docx", "a[set ::pwned 1]{b} $c;d.txt", "会议纪要.txt"}) {
    SCOPED_TRACE(name);
    const std::string path = make_file(name);
    load_file([&] { type_and_press(path, ".__tk_filedialog.contents.f2.ok"); });
    EXPECT_EQ(tool.file_name, path);
    EXPECT_EQ(tool.file_name_var.get(), path);
    EXPECT_EQ(tool.window.call({".path", "cget", "-text"}).str(), path);
    EXPECT_EQ(tool.window.call({"info", "exists", "::pwned"}).str(), "0");
  }
}

TEST_F(LoadFileTest, CancelStoresTheEmptyPath) {
  const std::string path = make_file("talk.txt");
  load_file([&] { type_and_press(path, ".__tk_filedialog.contents.f2.ok"); });
  ASSERT_EQ(tool.file_name, path);
  load_file([&] { tool.window.call({".__tk_filedialog.contents.f2.cancel", "invoke"}); });
  EXPECT_EQ(tool.file_name, std::string());
  EXPECT_EQ(tool.file_name_var.get(), "");
}

TEST_F(LoadFileTest, AMissingNameKeepsTheDialogOpen) {
  const std::string missing = platform::path_to_utf8(folder / "missing.txt");
  bool still_open = false;
  load_file([&] {
    // The dialog answers a missing name with a message box and asks again.
    testing::when([this] { return exists(".__tk_filedialog.__tk__messagebox"); },
                  [&] {
                    tool.window.call({".__tk_filedialog.__tk__messagebox.ok", "invoke"});
                    testing::after(50, [&] {
                      still_open = exists(kDialog) && dialog_open();
                      tool.window.call({".__tk_filedialog.contents.f2.cancel", "invoke"});
                    });
                  });
    type_and_press(missing, ".__tk_filedialog.contents.f2.ok");
  });
  EXPECT_TRUE(still_open);
  EXPECT_EQ(tool.file_name, std::string());
}

TEST_F(LoadFileTest, DialogOffersTheThreeDocumentTypes) {
  std::string filter;
  std::string title;
  load_file([&] {
    filter = tool.window.call({"set", "::tk::dialog::file::__tk_filedialog(filter)"}).str();
    title = tool.window.call({"wm", "title", kDialog}).str();
    tool.window.call({".__tk_filedialog.contents.f2.cancel", "invoke"});
  });
  EXPECT_EQ(filter, "*.docx");
  EXPECT_EQ(title, "Please choose file");
}

}  // namespace
}  // namespace talvenor
