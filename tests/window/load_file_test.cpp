/*
 * Tests the Load File button by driving Tk's own file dialog through its widgets. A chosen path
 * reaches file_name, file_name_var and the path label, and cancelling clears it. A missing name
 * keeps the dialog open, a long path shows its longest end that fits, and each file type filter
 * lists matching names in either case. Every test is skipped where the dialog cannot be driven.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/utf8_path.hpp"
#include "support/file_dialog.hpp"
#include "support/temporary_folder.hpp"
#include "tk/font.hpp"
#include "window/word_cloud_tool.hpp"

namespace talvenor {
namespace {

using testing::FileDialog;

// A UTF-8 continuation byte has the form 10xxxxxx; lead bytes and ASCII do not.
bool is_continuation_byte(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

class LoadFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!FileDialog::kDrivable) GTEST_SKIP() << FileDialog::kNotDrivable;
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
  // The second name holds Tcl brackets, braces, a dollar sign and a semicolon; the ::pwned check
  // shows none of it ran as a command.
  for (const std::string name : {"talk.docx", "a[set ::pwned 1]{b} $c;d.txt", "会议纪要.txt"}) {
    SCOPED_TRACE(name);
    const std::string path = make_file(name);
    dialog.choose(path);
    EXPECT_EQ(tool.file_name, path);
    // The label shows the path, or its end where the path is wider than the label.
    const std::string shown = tool.window.call({".path", "cget", "-text"}).str();
    EXPECT_EQ(shown, tool.file_name_var.get());
    // substr(3) skips the ellipsis, three bytes in UTF-8.
    EXPECT_TRUE(shown == path || (shown.starts_with("…") && path.ends_with(shown.substr(3))))
        << shown;
    EXPECT_TRUE(shown.ends_with(name)) << shown;
    EXPECT_EQ(tool.window.call({"info", "exists", "::pwned"}).str(), "0");
  }
}

TEST_F(LoadFileTest, CancelStoresTheEmptyPath) {
  const std::string path = make_file("talk.txt");
  dialog.choose(path);
  ASSERT_EQ(tool.file_name, path);
  // Cancelling after a real choice shows the earlier path is replaced by the empty one.
  dialog.cancel();
  EXPECT_EQ(tool.file_name, std::string());
  EXPECT_EQ(tool.file_name_var.get(), "");
}

TEST_F(LoadFileTest, AMissingNameKeepsTheDialogOpen) {
  const std::string missing = platform::path_to_utf8(folder / "missing.txt");
  constexpr const char* kMessageBox = ".__tk_filedialog.__tk__messagebox";
  bool still_open = false;
  // All of this runs in the dialog's nested event loop, before load_file returns.
  dialog.load_file([&] {
    // The dialog answers a missing name with a message box and asks again.
    testing::when([&] { return dialog.exists(kMessageBox); },
                  [&] {
                    tool.window.call({".__tk_filedialog.__tk__messagebox.ok", "invoke"});
                    // Checked 50 ms after the box closes; the cancel then lets load_file return.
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

TEST_F(LoadFileTest, APathWiderThanTheLabelShowsItsEnd) {
  const tk::Obj font = tool.window.call({".path", "cget", "-font"});
  // The label's room is taken as 70 average character widths of its font.
  const int room = 70 * tk::average_char_width(tool.window.interp(), font);
  const auto width = [&](const std::string& text) {
    return tk::text_width(tool.window.interp(), font, text);
  };
  const std::string fits = make_file("a.txt");
  ASSERT_LE(width(fits), room);
  dialog.choose(fits);
  EXPECT_EQ(tool.window.call({".path", "cget", "-text"}).str(), fits);

  std::string cjk;
  for (int i = 0; i < 60; ++i) cjk += "会";
  // Wide Latin letters and 60 three-byte Chinese characters, so the cut must land on character
  // boundaries.
  for (const std::string& stem : {std::string(120, 'w'), cjk}) {
    const std::string path = make_file(stem + "_end.txt");
    SCOPED_TRACE(path);
    ASSERT_GT(width(path), room);
    dialog.choose(path);
    EXPECT_EQ(tool.file_name, path);
    const std::string shown = tool.window.call({".path", "cget", "-text"}).str();
    ASSERT_TRUE(shown.starts_with("…")) << shown;
    const std::string end = shown.substr(std::string("…").size());
    EXPECT_TRUE(path.ends_with(end)) << shown;
    EXPECT_TRUE(end.ends_with("_end.txt")) << shown;
    EXPECT_LE(width(shown), room);
    // The longest end that fits: one more character would not.
    std::string::size_type before = path.size() - end.size();
    ASSERT_FALSE(is_continuation_byte(path[before])) << "cut inside a character";
    do --before;
    while (is_continuation_byte(path[before]));
    EXPECT_GT(width("…" + path.substr(before)), room);
  }
}

TEST_F(LoadFileTest, TheThreeFiltersListTheirEndingInEitherCase) {
  // photo.jpg matches no filter; each filter finds its ending in either case, and the listing
  // ignores case in its order.
  for (const char* name : {"REPORT.DOCX", "notes.docx", "NOTES.TXT", "plain.txt", "OLD.DOC",
                           "memo.doc", "photo.jpg"}) {
    make_file(name);
  }
  const std::string data = "::tk::dialog::file::__tk_filedialog";
  std::string title;
  std::vector<std::string> listed;  // per filter: "label: names"
  dialog.load_file([&] {
    title = tool.window.call({"wm", "title", FileDialog::kDialog}).str();
    // Pointing the dialog at the folder makes each filter list the files made above.
    tool.window.call({"set", data + "(selectPath)", platform::path_to_utf8(folder.path())});
    const std::string menu = tool.window.call({"set", data + "(typeMenu)"}).str();
    const std::string icons = tool.window.call({"set", data + "(icons)"}).str();
    // index end gives the last entry's index, so the loop includes it.
    for (int type = 0; type <= std::stoi(tool.window.call({menu, "index", "end"}).str()); ++type) {
      tool.window.call({menu, "invoke", type});
      tool.window.call({"::tk::dialog::file::Update", FileDialog::kDialog});
      std::string line = tool.window.call({menu, "entrycget", type, "-label"}).str() + ":";
      const int count = std::stoi(tool.window.call({icons, "index", "end"}).str());
      for (int item = 0; item < count; ++item) {
        line += " " + tool.window.call({icons, "get", item}).str();
      }
      listed.push_back(line);
    }
    tool.window.call({FileDialog::kCancel, "invoke"});
  });
  EXPECT_EQ(title, "Please choose file");
  // Tk adds the patterns to each label.
  EXPECT_EQ(listed, (std::vector<std::string>{"docx file (*.docx,*.DOCX): notes.docx REPORT.DOCX",
                                              "text file (*.txt,*.TXT): NOTES.TXT plain.txt",
                                              "doc file (*.doc,*.DOC): memo.doc OLD.DOC"}));
}

}  // namespace
}  // namespace talvenor
