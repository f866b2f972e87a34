// Talvenor.exe, the program a user double-clicks at the top of the unzipped folder. The
// program itself lives in runtime\bin\ among the libraries it loads (Windows finds a program's
// DLLs beside it, and Tcl finds its scripts in the bin folder's sibling lib\); this starts it
// in the same working directory, so that its pictures land beside Talvenor.exe after a
// double-click, waits for it and ends with its status.
#include <windows.h>

#include <string>

namespace {

constexpr const wchar_t* kProgram = L"runtime\\bin\\talvenor.exe";

std::wstring own_path() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return {};
    if (length < buffer.size()) return buffer.substr(0, length);
    buffer.resize(buffer.size() * 2);
  }
}

std::wstring program_path() {
  const std::wstring own = own_path();
  const std::size_t separator = own.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return kProgram;
  return own.substr(0, separator + 1) + kProgram;
}

// What follows the program's own name on a command line, by Windows' rule for that first
// word: quoted up to the next quote, else up to the first blank.
std::wstring arguments_of(const std::wstring& line) {
  std::size_t end = 0;
  if (!line.empty() && line[0] == L'"') {
    end = line.find(L'"', 1);
    end = end == std::wstring::npos ? line.size() : end + 1;
  } else {
    end = line.find_first_of(L" \t");
    if (end == std::wstring::npos) end = line.size();
  }
  return line.substr(end);
}

std::wstring system_message(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message =
      length > 0 ? std::wstring(text, length) : L"error " + std::to_wstring(error);
  LocalFree(text);
  return message;
}

int refuse(const std::wstring& program, DWORD error) {
  std::wstring message;
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
    message =
        L"找不到 runtime\\bin\\talvenor.exe。请解压整个文件夹，并让 runtime 文件夹留在 "
        L"Talvenor.exe 旁边。\n\nruntime\\bin\\talvenor.exe is missing. Unzip the whole folder "
        L"and keep the runtime folder beside Talvenor.exe.";
  } else {
    message = L"无法启动 / Cannot start " + program + L":\n" + system_message(error);
  }
  MessageBoxW(nullptr, message.c_str(), L"Talvenor", MB_OK | MB_ICONERROR);
  return 1;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  const std::wstring program = program_path();
  std::wstring command_line = L"\"" + program + L"\"" + arguments_of(GetCommandLineW());
  STARTUPINFOW startup{};
  GetStartupInfoW(&startup);  // how the user asked the window to show, standard handles
  startup.cbReserved2 = 0;
  startup.lpReserved2 = nullptr;
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                      nullptr, &startup, &started)) {
    return refuse(program, GetLastError());
  }
  CloseHandle(started.hThread);
  WaitForSingleObject(started.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(started.hProcess, &status);
  CloseHandle(started.hProcess);
  return static_cast<int>(status);
}
