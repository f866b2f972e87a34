/*
 * Reads the desktop's _NET_WORKAREA property from the root window of the main window's screen and
 * returns its first four values as the work area.
 */
#include <X11/Xatom.h>
#include <tk.h>

#include "tk/work_area.hpp"

namespace talvenor::tk {

std::optional<ScreenArea> work_area(Interpreter& interp) {
  const Tk_Window main = Tk_MainWindow(interp.get());
  if (main == nullptr) return std::nullopt;
  Display* display = Tk_Display(main);
  // True asks only for an atom that already exists, so a server where no client ever named it
  // gives None.
  const Atom property = XInternAtom(display, "_NET_WORKAREA", True);
  if (property == None) return std::nullopt;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  // The first desktop's area: x, y, width and height.
  const int status =
      XGetWindowProperty(display, RootWindow(display, Tk_ScreenNumber(main)), property, 0, 4, False,
                         XA_CARDINAL, &type, &format, &count, &left, &data);
  std::optional<ScreenArea> area;
  // Any other type, format or count leaves the answer empty; the property data is freed either
  // way.
  if (status == Success && type == XA_CARDINAL && format == 32 && count == 4) {
    const auto* values = reinterpret_cast<const long*>(data);  // format 32 comes as longs
    area = ScreenArea{static_cast<int>(values[0]), static_cast<int>(values[1]),
                      static_cast<int>(values[2]), static_cast<int>(values[3])};
  }
  if (data != nullptr) XFree(data);
  return area;
}

}  // namespace talvenor::tk
