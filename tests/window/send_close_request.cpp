// Sends a top-level window the close request a window manager sends when the user closes it,
// so that a test can close the program's window without a window manager running.
#include <cstdio>
#include <cstdlib>

#include "support/close_request.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: send_close_request WINDOW-ID\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "send_close_request: cannot open the display\n");
    return 1;
  }
  talvenor::testing::send_close_request(display, std::strtoul(argv[1], nullptr, 0));
  XCloseDisplay(display);
  return 0;
}
