#include "window/window_icon.hpp"

#include <cstdint>
#include <span>

#include "tk/obj.hpp"

namespace talvenor {

// The bytes of packaging/icon/talvenor-64.png, which the build places in the program.
extern const std::span<const std::uint8_t> window_icon_png;

void set_window_icon(tk::Interpreter& interp) {
  const std::string photo = interp
                                .call({"image", "create", "photo", "-format", "png", "-data",
                                       tk::Obj::bytes(window_icon_png)})
                                .str();
  interp.call({"wm", "iconphoto", ".", "-default", photo});
}

}  // namespace talvenor
