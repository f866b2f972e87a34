#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/utf8_path.hpp"
#include "support/file_dialog.hpp"
#include "support/temporary_folder.hpp"
#include "window/word_cloud_tool.hpp"

namespace talvenor {
namespace {

using testing::FileDialog;

class LoadFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tool.build_window();
    tool.window.update();
  }

  std::string make_file(const std::string& name) {
    return platform::path_to_utf8(folder.write(name, "text"));
  }

  WordCloudTool tool;
  FileDialog dialog{tool};
  testing::TemporaryFolder folder;
};

TEST_F(LoadFileTest, ChosenFileLandsInFileNameAndLabel) {
  for (const std::string name : {"talk.docx", "a[set ::pwned 1]{b} $c;d.txt", "会议纪要.txt"}) {
    SCOPED_TRACE(name);
    const std::string path = make_file(name);
    dialog.choose(path);
    EXPECT_EQ(tool.file_name, path);
    EXPECT_EQ(tool.file_name_var.get(), path);
    EXPECT_EQ(tool.window.call({".path", "cget", "-text"}).str(), path);
    EXPECT_EQ(tool.window.call({"info", "exists", "::pwned"}).str(), "0");
  }
}

TEST_F(LoadFileTest, CancelStoresTheEmptyPath) {
  const std::string path = make_file("talk.txt");
  dialog.choose(path);
  ASSERT_EQ(tool.file_name, path);
  dialog.cancel();
  EXPECT_EQ(tool.file_name, std::string());
  EXPECT_EQ(tool.file_name_var.get(), "");
}

TEST_F(LoadFileTest, AMissingNameKeepsTheDialogOpen) {
  const std::string missing = platform::path_to_utf8(folder / "missing.txt");
  constexpr const char* kMessageBox = ".__tk_filedialog.__tk__messagebox";
  bool still_open = false;
  dialog.load_file([&] {
    // The dialog answers a missing name with a message box and asks again.
    testing::when([&] { return dialog.exists(kMessageBox); },
                  [&] {
                    tool.window.call({".__tk_filedialog.__tk__messagebox.ok", "invoke"});
                    testing::after(50, [&] {
                      still_open = dialog.open();
                      tool.window.call({FileDialog::kCancel, "invoke"});
                    });
                  });
    dialog.type_and_press(missing);
  });
  EXPECT_TRUE(still_open);
  EXPECT_EQ(tool.file_name, std::string());
}

TEST_F(LoadFileTest, DialogOffersTheThreeDocumentTypes) {
  std::string filter;
  std::string title;
  dialog.load_file([&] {
    filter = tool.window.call({"set", "::tk::dialog::file::__tk_filedialog(filter)"}).str();
    title = tool.window.call({"wm", "title", FileDialog::kDialog}).str();
    tool.window.call({FileDialog::kCancel, "invoke"});
  });
  EXPECT_EQ(filter, "*.docx");
  EXPECT_EQ(title, "Please choose file");
}

}  // namespace
}  // namespace talvenor
