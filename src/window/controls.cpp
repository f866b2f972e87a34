/*
 * Makes the window's buttons: each button's click runs a Tcl command that calls a C++ handler.
 * QUIT's handler ends the window thread's loop.
 */
#include "window/word_cloud_tool.hpp"

namespace talvenor {

void WordCloudTool::make_button(const std::string& path, const std::string& text, double relx,
                                const std::string& command_name, std::function<void()> handler) {
  // The handler is moved into the command, which keeps it as long as the command exists.
  window.interp().create_command(command_name, [handler = std::move(handler)](tk::CommandArgs) {
    handler();
    // The command answers with an empty result.
    return tk::Obj();
  });
  window.call({"button", path});
  // -relx spreads the buttons across the window's width; only the vertical offset follows the
  // scale.
  window.call({"place", path, "-relx", relx, "-y", scale.px(12), "-anchor", "nw"});
  // For a text button, Tk counts these sizes in characters and lines.
  window.call({path, "configure", "-width", 12, "-height", 1});
  window.call({path, "configure", "-command", command_name});
  window.call({path, "configure", "-text", text});
  window.call({path, "configure", "-background", "springgreen"});
}

void WordCloudTool::exit() {
  auto exit_confirm = [this] { window.thread().end_loop(); };
  make_button(".quit", "QUIT", 0.7, "exit_confirm", exit_confirm);
}

}  // namespace talvenor
