/*
 * Checks bilingual_notice, which turns an English failure sentence into a Chinese line chosen by
 * the sentence's pattern, a newline, and then the English exactly as given. The cases cover file
 * names with spaces, colons or Chinese letters, and reasons whose details the Chinese drops. A
 * reason worded by the system makes the Chinese name only the file, and an unknown sentence gets a
 * general line. With its second argument true, a refused write of a picture also gains advice, in
 * both languages, to move the program's folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "job/bilingual_notice.hpp"

namespace talvenor {
namespace {

// The expected value is built from the case itself, chinese + "\n" + english, so the English must
// come back byte for byte after the Chinese line.
TEST(BilingualNotice, GivesTheChineseThenTheEnglishOnTheNextLine) {
  const struct {
    const char* english;
    const char* chinese;
  } cases[] = {
      {"No document was chosen.", "没有选择文档。"},
      {"Could not read 报告 1.docx: it is protected by a password.",
       "无法读取 报告 1.docx：它有密码保护。"},
      // The name is cut where a known reason starts, not at its own ": ".
      {"Could not read a: b.txt: it is empty.", "无法读取 a: b.txt：文件是空的。"},
      {"Could not read big.docx: it unpacks to more than 1 GiB, more than can be read.",
       "无法读取 big.docx：解压后太大，无法读取。"},
      {"Could not read talk.docx: it is damaged (its XML is broken at line 3: syntax error).",
       "无法读取 talk.docx：文件已损坏。"},
      {"Could not write 春天_词云.jpg: another program has it open.",
       "无法写入 春天_词云.jpg：另一个程序正在使用它。"},
      // A reason worded by the system: the Chinese names the file, the English says why.
      {"Could not write 春天_词云.jpg: input/output error.", "无法写入 春天_词云.jpg。"},
      {"numbers.txt holds no words to draw.", "numbers.txt 里没有可以画出的词语。"},
      {"符号.txt: none of its words can be drawn with the installed fonts.",
       "符号.txt：已安装的字体都画不出其中的词语。"},
      {"No usable font: FZSTK.TTF was not found and no stand-in font (KaiTi, SimSun) is "
       "installed. FZSTK.TTF is not a usable font: the file is empty.",
       "没有可用的字体：找不到 FZSTK.TTF，也没有安装任何替代字体（KaiTi, SimSun）。"},
      {"FZSTK.TTF is not a usable font: it is not a font file or it is damaged.",
       "FZSTK.TTF 不是可用的字体：它不是字体文件，或者已损坏。"},
      {"Could not encode the picture: its pixels do not match its size.", "无法编码图片。"},
      {"Something nobody foresaw.", "无法生成词云。"},
  };
  for (const auto& c : cases) {
    // Names the failing English sentence in the test output, since one loop checks every case.
    SCOPED_TRACE(c.english);
    // false: none of these sentences may gain the folder advice.
    EXPECT_EQ(bilingual_notice(c.english, false), std::string(c.chinese) + "\n" + c.english);
  }
}

// Only a folder that refuses every picture, and only the program's own, gets the advice.
TEST(BilingualNotice, AdvisesMovingTheFolderThatRefusesPictures) {
  // A write refused for permission, with the flag true: the Chinese advice follows the Chinese
  // reason, and the English advice is added after a space at the end of the English line.
  const std::string refused = "Could not write 春天_词云.jpg: permission denied.";
  const std::string notice = bilingual_notice(refused, true);
  EXPECT_EQ(notice,
            "无法写入 春天_词云.jpg：没有权限。把 Talvenor 文件夹移到可以写入的位置（如桌面），"
            "或从起始位置可写的快捷方式启动。\n" +
                refused +
                " Move the Talvenor folder to a place you can write to (such as the desktop), "
                "or start it from a shortcut whose Start in folder can be written to.");
  // A read-only disk also earns the advice; only the Chinese reason and the start of the advice
  // are checked here.
  EXPECT_NE(bilingual_notice("Could not write a.jpg: the disk is read-only.", true)
                .find("磁盘是只读的。把 Talvenor 文件夹移到"),
            std::string::npos);
  // Three refusals of the advice: the flag false, a write failing for another reason (disk full),
  // and a read rather than a write refused. Each is checked by the program's folder name being
  // absent anywhere in the notice.
  for (const auto& [english, in_program_folder] :
       {std::pair{refused, false},
        std::pair{std::string("Could not write 春天_词云.jpg: disk full."), true},
        std::pair{std::string("Could not read 春天.txt: permission denied."), true}}) {
    SCOPED_TRACE(english);
    EXPECT_EQ(bilingual_notice(english, in_program_folder).find("Talvenor"), std::string::npos);
  }
}

}  // namespace
}  // namespace talvenor
