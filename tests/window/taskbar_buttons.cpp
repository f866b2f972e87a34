// Lists the windows the taskbar of the desktop it runs on shows a button for, one a line:
// "wine CLASS TITLE" for each button of Wine's taskbar (its buttons are child windows of the
// taskbar whose identifier is the window they stand for), and "windows X,Y CLASS TITLE" for each
// window that Windows' own taskbar would list (visible, top-level, no owner, not a tool window
// unless it asks to be listed), with the screen place of its client area; "owned CLASS TITLE"
// for each visible top-level window with an owner (a dialog). The shell's own windows are left
// out. Exits with 1 when the desktop has no taskbar.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
  bytes.pop_back();
  return bytes;
}

std::string class_and_title(HWND window) {
  wchar_t name[256] = {};
  wchar_t title[512] = {};
  GetClassNameW(window, name, 256);
  GetWindowTextW(window, title, 512);
  return utf8(name) + " " + utf8(title);
}

BOOL CALLBACK print_wine_button(HWND button, LPARAM) {
  const auto window = reinterpret_cast<HWND>(GetWindowLongPtrW(button, GWLP_ID));
  if (window != nullptr && IsWindowVisible(button)) {
    std::printf("wine %s\n", class_and_title(window).c_str());
  }
  return TRUE;
}

bool listed_by_windows(HWND window) {
  const LONG extended = GetWindowLongW(window, GWL_EXSTYLE);
  return (extended & WS_EX_APPWINDOW) != 0 || (extended & WS_EX_TOOLWINDOW) == 0;
}

BOOL CALLBACK print_listed_window(HWND window, LPARAM shell) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == static_cast<DWORD>(shell) || !IsWindowVisible(window)) return TRUE;
  if (GetWindow(window, GW_OWNER) != nullptr) {
    std::printf("owned %s\n", class_and_title(window).c_str());
    return TRUE;
  }
  if (!listed_by_windows(window)) return TRUE;
  POINT client{};
  ClientToScreen(window, &client);
  std::printf("windows %ld,%ld %s\n", client.x, client.y, class_and_title(window).c_str());
  return TRUE;
}

}  // namespace

int main() {
  const HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
  if (taskbar == nullptr) {
    std::fprintf(stderr, "taskbar_buttons: this desktop has no taskbar\n");
    return 1;
  }
  DWORD shell = 0;
  GetWindowThreadProcessId(taskbar, &shell);
  EnumChildWindows(taskbar, print_wine_button, 0);
  EnumWindows(print_listed_window, static_cast<LPARAM>(shell));
  return 0;
}
