#include "platform/executable_path.hpp"
#include "platform/utf8_path.hpp"
#include "tk/font.hpp"
#include "window/path_end.hpp"
#include "window/word_cloud_tool.hpp"

namespace talvenor {
namespace {

constexpr int kPathLabelChars = 70;  // the path label's -width

tk::Obj path_label_font() { return tk::Obj::list({"Times New Roman", 12, "bold"}); }

// Each filter also lists the ending in capitals: REPORT.DOCX is read like report.docx.
tk::Obj document_types() {
  return tk::Obj::list({
      tk::Obj::list({"docx file", tk::Obj::list({"*.docx", "*.DOCX"})}),
      tk::Obj::list({"text file", tk::Obj::list({"*.txt", "*.TXT"})}),
      tk::Obj::list({"doc file", tk::Obj::list({"*.doc", "*.DOC"})}),
  });
}

// Opens the modal file-open dialog and answers the chosen path ("" when cancelled).
std::string choose_document(tk::MainWindow& window) {
  // After a double-click on the Windows folder's Talvenor.exe, its folder, not the runtime's.
  const std::string initial_dir =
      platform::path_to_utf8(platform::started_program(platform::executable_path()).parent_path());
  const tk::Obj file_types = document_types();
  if (initial_dir.empty()) {
    return window.call({"tk_getOpenFile", "-title", "Please choose file", "-filetypes", file_types})
        .str();
  }
  return window
      .call({"tk_getOpenFile", "-title", "Please choose file", "-initialdir", initial_dir,
             "-filetypes", file_types})
      .str();
}

}  // namespace

void WordCloudTool::load() {
  auto load_confirm = [this] {
    const std::string chosen = choose_document(window);
    file_name = chosen;
    // The label is as wide as kPathLabelChars average characters; a wider path shows its end.
    tk::Interpreter& interp = window.interp();
    const tk::Obj font = path_label_font();
    const int width = kPathLabelChars * tk::average_char_width(interp, font);
    file_name_var.set(path_end_that_fits(interp, font, chosen, width));
  };
  make_button(".load", "Load File", 0.1, "load_confirm", load_confirm);

  const std::string label = ".path";
  window.call({"label", label});
  window.call({"place", label, "-relx", 0.5, "-y", scale.px(71), "-anchor", "center"});
  window.call({label, "configure", "-width", kPathLabelChars, "-height", 2});
  window.call({label, "configure", "-textvariable", file_name_var.name()});
  window.call({label, "configure", "-justify", "left"});
  window.call({label, "configure", "-font", path_label_font()});
}

}  // namespace talvenor
