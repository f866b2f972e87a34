#include "platform/executable_path.hpp"
#include "platform/utf8_path.hpp"
#include "window/word_cloud_tool.hpp"

namespace talvenor {
namespace {

// Opens the modal file-open dialog and answers the chosen path ("" when cancelled).
std::string choose_document(tk::MainWindow& window) {
  const std::string initial_dir = platform::path_to_utf8(platform::executable_path().parent_path());
  const tk::Obj file_types = tk::Obj::list({
      tk::Obj::list({"docx file", "*.docx"}),
      tk::Obj::list({"text file", "*.txt"}),
      tk::Obj::list({"doc file", "*.doc"}),
  });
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
    file_name_var.set(chosen);
  };
  make_button(".load", "Load File", 0.1, "load_confirm", load_confirm);

  const std::string label = ".path";
  window.call({"label", label});
  window.call({"place", label, "-relx", 0.5, "-y", 71, "-anchor", "center"});
  window.call({label, "configure", "-width", 70, "-height", 2});
  window.call({label, "configure", "-textvariable", file_name_var.name()});
  window.call({label, "configure", "-justify", "left"});
  window.call({label, "configure", "-font", tk::Obj::list({"Times New Roman", 12, "bold"})});
}

}  // namespace talvenor
