/*
 * Translates the English failure sentences into Chinese by recognising their fixed shapes.
 * chinese_sentence tries, in order, exact whole sentences, the two picture-codec starts, the
 * missing-font sentence, the "Could not read/write" and not-a-usable-font sentences, and the
 * sentences built around a file name. For the read/write and font sentences, the reason after the
 * name is looked up in kReasons. The first matcher that recognises the sentence gives the answer.
 * File and font names are carried over untranslated, and anything unrecognised becomes the general
 * failure sentence.
 */
#include "job/chinese_sentence.hpp"

#include <optional>

namespace talvenor {
namespace {

// How a reason's English is matched: whole, or as its start or its end when the rest is a
// detail (a size, a line, a kind of file).
enum class Match { whole, start, end };

// One known reason: its English, the Chinese that replaces it, and whether the English must match
// whole or only at its start or end.
struct Reason {
  std::string_view english;
  std::string_view chinese;
  Match match = Match::whole;
};

// Why a file could not be read or written, or a font could not be used: the reasons the
// readers, the picture files and the fonts give after "<name>: ".
constexpr Reason kReasons[] = {
    {"it is too large to read into memory", "文件太大，无法读入内存"},
    {"its text could not be decoded", "无法解码其中的文字"},
    {"it is not a Word document", "它不是 Word 文档"},
    {"it is protected by a password", "它有密码保护"},
    {"it is not a DOCX document", "它不是 DOCX 文档"},
    {"it is empty", "文件是空的"},
    {"it is damaged", "文件已损坏", Match::start},
    {"it is a spreadsheet, not a Word document", "它是电子表格，不是 Word 文档"},
    {"it is a presentation, not a Word document", "它是演示文稿，不是 Word 文档"},
    {"its text is longer than ", "其中的文字太长，无法全部读取", Match::start},
    {"its size could not be found", "无法得知文件的大小"},
    {"its character encoding, ", "无法按它的字符编码解码", Match::start},
    {"its character encoding could not be recognised", "无法识别它的字符编码"},
    {"it unpacks to more than ", "解压后太大，无法读取", Match::start},
    {"only .txt, .docx and .doc documents can be read", "只能读取 .txt、.docx 和 .doc 文档"},
    {"it is encrypted", "它已加密"},
    {"it is packed with a compression method that cannot be read", "它用了无法读取的压缩方法"},
    {"it is split across several disks", "它被分成了多个分卷"},
    {"it is not an ordinary file", "它不是普通文件（可能是管道或设备）", Match::start},
    {"it is not a text file", "它不是文本文件"},
    {"it is in a Word format older than 97", "它是 Word 97 以前的格式，无法读取", Match::start},
    {"it is an OpenDocument file, not a DOCX document", "它是 OpenDocument 文件，不是 DOCX 文档"},
    {"it is a link that leads back to itself", "它是指向自身的链接"},
    {"it is a folder, not a file", "它是文件夹，不是文件"},
    {"it does not exist", "文件不存在"},
    {"it could not be read to the end", "无法读到文件末尾"},
    {"it could not be read", "读取时出错"},
    {"it could not be opened", "无法打开文件（可能没有读取权限）", Match::start},
    {"permission denied", "没有权限"},
    {"operation not permitted", "没有权限"},
    {"no such file or directory", "文件或文件夹不存在"},
    {"a part of its folder path is not a folder", "它的路径中有一部分不是文件夹"},
    {"a folder has that name", "已有同名的文件夹"},
    {"a directory has that name", "已有同名的文件夹"},
    {"disk full", "磁盘已满"},
    {"the disk is read-only", "磁盘是只读的"},
    {"read-only file system", "磁盘是只读的"},
    {"the name is too long", "名字太长"},
    {"too many files are open", "打开的文件太多"},
    {"another program has it open", "另一个程序正在使用它"},
    {"the file is in use", "文件正在使用中"},
    {"no such directory", "文件夹不存在"},
    {"the place it goes in is a file, not a folder", "它所在的位置是文件，不是文件夹"},
    {"no such file", "文件不存在"},
    {"it is a directory", "它是文件夹"},
    {"it is larger than ", "文件太大", Match::start},
    {"the program is ending", "程序正在退出"},
    {"only JPEG pictures (.jpg or .jpeg) can be written", "只能写入 JPEG 图片（.jpg 或 .jpeg）"},
    {"it is not a JPEG picture", "它不是 JPEG 图片"},
    {"the picture is too large", "图片太大", Match::start},
    {"the file is too large", "文件太大"},
    {"the JPEG data is damaged", "JPEG 数据已损坏", Match::start},
    {"the file does not exist", "文件不存在"},
    {"it is not a regular file", "它不是普通文件"},
    {"its size cannot be read", "无法得知文件的大小"},
    {"the file is empty", "文件是空的"},
    {"the file cannot be opened", "无法打开文件"},
    {"it is not a font file or it is damaged", "它不是字体文件，或者已损坏"},
    {"it holds no scalable outlines", "它没有可缩放的字形轮廓"},
    {"it has no Unicode character map", "它没有 Unicode 字符映射表"},
    {"its outlines cannot be read", "无法读取它的字形轮廓"},
    {", which cannot be read", "这种文件无法读取", Match::end},
};

// A sentence that is translated only when it matches exactly.
struct Whole {
  std::string_view english;
  std::string_view chinese;
};

// Sentences that name no file.
constexpr Whole kWholeSentences[] = {
    {"No document was chosen.", "没有选择文档。"},
    {"The font engine could not start.", "字体引擎无法启动。"},
    {"The word cloud could not be made.", "无法生成词云。"},
};

// A sentence of the form "<start><name><end>": the name and its place in the Chinese.
struct NamingForm {
  // Both English parts must surround the name; the Chinese parts are put around the same name
  // unchanged.
  std::string_view english_start;
  std::string_view english_end;
  std::string_view chinese_start;
  std::string_view chinese_end;
};

// Both forms open with the name, so their starts are empty and the name runs from the first byte
// up to the fixed ending.
constexpr NamingForm kNamingForms[] = {
    {"", " holds no words to draw.", "", " 里没有可以画出的词语。"},
    {"", ": none of its words can be drawn with the installed fonts.", "",
     "：已安装的字体都画不出其中的词语。"},
};

// The full stop that file_failure requires, and cuts off before it compares reasons.
constexpr std::string_view kFullStop = ".";

// Scans kReasons in order and returns the first entry that matches, so a start or end entry can
// shadow a later entry that begins or ends the same way. For example, "it is damaged (bad header)"
// matches the start entry and gives 文件已损坏.
std::optional<std::string_view> chinese_reason(std::string_view english) {
  for (const Reason& reason : kReasons) {
    const bool matches = reason.match == Match::start ? english.starts_with(reason.english)
                         : reason.match == Match::end ? english.ends_with(reason.english)
                                                      : english == reason.english;
    if (matches) return reason.chinese;
  }
  // An unknown reason gives nothing; each caller then drops the reason instead of putting English
  // into the Chinese line.
  return std::nullopt;
}

// "<name>: <reason>" as "<name>：<reason in Chinese>", the name cut off at the first ": "
// whose reason is known (a name may hold ": " itself); "<name>" alone when none is known.
std::string name_and_reason(std::string_view body) {
  // Each ": " is tried in turn, so a name holding ": " survives. For example, the body "a: b.txt:
  // it is empty" fails at the first colon and matches at the second, giving "a: b.txt：文件是空的".
  for (std::size_t colon = body.find(": "); colon != std::string_view::npos;
       colon = body.find(": ", colon + 1)) {
    if (const auto reason = chinese_reason(body.substr(colon + 2))) {
      return std::string(body.substr(0, colon)) + "：" + std::string(*reason);
    }
  }
  // No known reason: the name ends at the first ": ", or is the whole body when there is none. So
  // "Could not read a.txt." becomes "无法读取 a.txt。".
  return std::string(body.substr(0, body.find(": ")));
}

// "Could not <verb> <name>: <reason>." and "<name> is not a usable font: <reason>."
std::optional<std::string> file_failure(std::string_view english) {
  struct Verb {
    std::string_view english;
    std::string_view chinese;
  };
  static constexpr Verb kVerbs[] = {{"Could not read ", "无法读取 "},
                                    {"Could not write ", "无法写入 "}};
  // Without a final full stop the sentence is not one of these forms.
  if (!english.ends_with(kFullStop)) return std::nullopt;
  std::string_view body = english.substr(0, english.size() - kFullStop.size());
  for (const Verb& verb : kVerbs) {
    if (body.starts_with(verb.english)) {
      // For example, "Could not write out.jpg: disk full." becomes "无法写入 out.jpg：磁盘已满。".
      return std::string(verb.chinese) + name_and_reason(body.substr(verb.english.size())) + "。";
    }
  }
  constexpr std::string_view kNotAFont = " is not a usable font: ";
  // The font name is everything before the phrase. An unknown reason leaves just "不是可用的字体" with no
  // colon.
  if (const std::size_t at = body.find(kNotAFont); at != std::string_view::npos) {
    const auto reason = chinese_reason(body.substr(at + kNotAFont.size()));
    return std::string(body.substr(0, at)) + " 不是可用的字体" +
           (reason ? "：" + std::string(*reason) : std::string()) + "。";
  }
  return std::nullopt;
}

// "No usable font: <file> was not found and no stand-in font (<names>) is installed. ..."
std::optional<std::string> no_font(std::string_view english) {
  constexpr std::string_view kStart = "No usable font: ";
  constexpr std::string_view kNotFound = " was not found and no stand-in font (";
  constexpr std::string_view kInstalled = ") is installed.";
  if (!english.starts_with(kStart)) return std::nullopt;
  const std::size_t not_found = english.find(kNotFound);
  const std::size_t installed = english.find(kInstalled);
  // If either marker is missing or they come out of order, the sentence is still taken as a font
  // failure but carries no names.
  if (not_found == std::string_view::npos || installed == std::string_view::npos ||
      installed < not_found) {
    return "没有可用的字体。";
  }
  const std::string_view font = english.substr(kStart.size(), not_found - kStart.size());
  const std::size_t names_at = not_found + kNotFound.size();
  const std::string_view names = english.substr(names_at, installed - names_at);
  return "没有可用的字体：找不到 " + std::string(font) + "，也没有安装任何替代字体（" +
         std::string(names) + "）。";
}

std::optional<std::string> naming_form(std::string_view english) {
  for (const NamingForm& form : kNamingForms) {
    // The strict size test keeps the name non-empty. A sentence that is only the ending, such as
    // one built from an empty name, is not matched and falls through to the general sentence.
    if (english.size() > form.english_start.size() + form.english_end.size() &&
        english.starts_with(form.english_start) && english.ends_with(form.english_end)) {
      const std::string_view name =
          english.substr(form.english_start.size(),
                         english.size() - form.english_start.size() - form.english_end.size());
      // For example, "report.txt holds no words to draw." becomes "report.txt 里没有可以画出的词语。".
      return std::string(form.chinese_start) + std::string(name) + std::string(form.chinese_end);
    }
  }
  return std::nullopt;
}

std::optional<std::string> picture_codec(std::string_view english) {
  // Matched by start only, so any detail that follows is not shown in the Chinese.
  if (english.starts_with("Could not encode the picture")) return "无法编码图片。";
  if (english.starts_with("Could not start the JPEG codec")) return "JPEG 编解码器无法启动。";
  return std::nullopt;
}

}  // namespace

std::string chinese_sentence(std::string_view english) {
  for (const Whole& whole : kWholeSentences) {
    if (english == whole.english) return std::string(whole.chinese);
  }
  // Whole sentences come first; after them the first matcher that recognises the sentence wins.
  if (auto chinese = picture_codec(english)) return *chinese;
  if (auto chinese = no_font(english)) return *chinese;
  if (auto chinese = file_failure(english)) return *chinese;
  if (auto chinese = naming_form(english)) return *chinese;
  // Nothing recognised: the general sentence, with the English line beside it still keeping the
  // detail.
  return "无法生成词云。";
}

}  // namespace talvenor
