#include <windows.h>

#include <future>
#include <system_error>
#include <thread>

#include "platform/termination.hpp"

namespace talvenor::platform {
namespace {

void (*registered_cleanup)() noexcept = nullptr;

// Ctrl+C, Ctrl+Break, the console closing, logoff and shutdown, for a program with a console.
// The handler runs on a thread the system starts; returning FALSE lets the default handler
// end the process, as the event would have without us.
BOOL WINAPI on_console_event(DWORD) {
  registered_cleanup();
  return FALSE;
}

// A program of the GUI subsystem learns that the session ends from WM_ENDSESSION, sent to its
// top-level windows; Windows ends the process once the message is answered.
LRESULT CALLBACK on_session_message(HWND window, UINT message, WPARAM ending, LPARAM detail) {
  if (message == WM_ENDSESSION && ending == TRUE) registered_cleanup();
  return DefWindowProcW(window, message, ending, detail);
}

// Made by the watcher thread: 0 once its window exists, else the system's error code.
DWORD make_session_window() {
  WNDCLASSW window_class{};
  window_class.lpfnWndProc = on_session_message;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.lpszClassName = L"TalvenorSessionEnd";
  if (RegisterClassW(&window_class) == 0) return GetLastError();
  if (CreateWindowExW(0, window_class.lpszClassName, L"", 0, 0, 0, 0, 0, nullptr, nullptr,
                      window_class.hInstance, nullptr) == nullptr) {
    return GetLastError();
  }
  return 0;
}

// An invisible top-level window, with a message loop on a thread of its own, so the session's
// end is seen whatever the program's own windows are doing. Returns once the window exists.
void watch_session_end() {
  std::promise<DWORD> made;
  std::future<DWORD> outcome = made.get_future();
  std::thread([made = std::move(made)]() mutable {
    const DWORD error = make_session_window();
    made.set_value(error);
    if (error != 0) return;
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  }).detach();
  if (const DWORD error = outcome.get(); error != 0) {
    throw std::system_error(static_cast<int>(error), std::system_category(),
                            "cannot watch the session's end");
  }
}

}  // namespace

void on_termination_request(void (*cleanup)() noexcept) {
  registered_cleanup = cleanup;
  if (SetConsoleCtrlHandler(on_console_event, TRUE) == 0) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(),
                            "cannot watch console control events");
  }
  watch_session_end();
}

}  // namespace talvenor::platform
