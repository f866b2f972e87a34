#include "platform/taskbar.hpp"

namespace talvenor::platform {

// X11 window managers list the windows that ask to be listed: Tk's inner windows never do.
void keep_inner_windows_off_the_taskbar() {}

}  // namespace talvenor::platform
