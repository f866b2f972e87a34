/*
 * Builds the two-line notice for a failure: the Chinese of the English sentence, then the English
 * itself. When the picture was bound for the program's own folder and that folder refused the
 * write, both lines also gain advice on moving the folder or the shortcut.
 */
#include "job/bilingual_notice.hpp"

#include "job/chinese_sentence.hpp"

namespace talvenor {
namespace {

constexpr std::string_view kChineseAdvice =
    "把 Talvenor 文件夹移到可以写入的位置（如桌面），或从起始位置可写的快捷方式启动。";
constexpr std::string_view kEnglishAdvice =
    "Move the Talvenor folder to a place you can write to (such as the desktop), or start it "
    "from a shortcut whose Start in folder can be written to.";

// A picture refused by its folder: the folder may not be written to at all.
bool folder_refuses_writing(std::string_view english) {
  if (!english.starts_with("Could not write ")) return false;
  // Only these three reasons mean the folder itself refuses writing; other causes of "Could not
  // write", such as a full disk, get no advice.
  for (const std::string_view reason :
       {": permission denied.", ": operation not permitted.", ": the disk is read-only."}) {
    if (english.ends_with(reason)) return true;
  }
  return false;
}

}  // namespace

std::string bilingual_notice(std::string_view english, bool in_program_folder) {
  std::string chinese = chinese_sentence(english);
  std::string english_line(english);
  if (in_program_folder && folder_refuses_writing(english)) {
    chinese += kChineseAdvice;
    english_line += ' ';
    english_line += kEnglishAdvice;
  }
  return chinese + '\n' + english_line;
}

}  // namespace talvenor
