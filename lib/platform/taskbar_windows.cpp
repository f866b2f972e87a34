#include <windows.h>

#include "platform/taskbar.hpp"

namespace talvenor::platform {
namespace {

bool running_under_wine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

// Wine's taskbar learns of windows from the notices posted to the desktop window as they are
// made and destroyed; the notice of a destruction drops a window's button for good. A window
// made without a title bar is never one a taskbar should list: Tk's inner windows start as
// such top-level windows before Tk moves them into their frames, the file dialog's panes as
// children of the desktop. The main window, made with its title bar, keeps its button.
void CALLBACK on_window_made(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG, DWORD, DWORD) {
  if (window == nullptr || object != OBJID_WINDOW) return;
  if ((GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) return;
  PostMessageW(GetDesktopWindow(), WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, 0),
               reinterpret_cast<LPARAM>(window));
}

}  // namespace

void keep_inner_windows_off_the_taskbar() {
  if (!running_under_wine()) return;
  // Out of context: the events of this process alone, carried to this thread's message loop.
  // Should the hook be refused, the blank buttons show and nothing else is amiss.
  SetWinEventHook(EVENT_OBJECT_CREATE, EVENT_OBJECT_CREATE, nullptr, on_window_made,
                  GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
}

}  // namespace talvenor::platform
