// Tells a program that Windows' session ends, as Windows does at logoff or shutdown: the
// program's session watcher window is asked WM_QUERYENDSESSION, then told WM_ENDSESSION.
// Windows would end the process once the message is answered; here it goes on running, so
// that what the program did in answer can be looked at before it is ended.
#include <windows.h>

int main() {
  // The class of the invisible window that lib/platform's termination watcher makes.
  HWND watcher = FindWindowW(L"TalvenorSessionEnd", nullptr);
  if (watcher == nullptr) return 1;
  SendMessageW(watcher, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
  SendMessageW(watcher, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
  return 0;
}
