// Talvenor.exe, the program a user double-clicks at the top of the unzipped folder. The
// program itself lives in runtime\bin\ among the libraries it loads (Windows finds a program's
// DLLs beside it, and Tcl finds its scripts in the bin folder's sibling lib\); this starts it
// in the same working directory, so that its pictures land beside Talvenor.exe after a
// double-click, waits for it and ends with its status. The program runs in a job object that
// ends it when the launcher ends, however the launcher ends (Task Manager, a crash): no window
// is left running on its own.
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

// Whether starting `program` failed because its path is too long for Windows to start it from.
bool too_long(const std::wstring& program, DWORD error) {
  if (error == ERROR_FILENAME_EXCED_RANGE) return true;
  const bool long_path = program.size() >= MAX_PATH;
  return long_path && (error == ERROR_INVALID_NAME || error == ERROR_FILE_NOT_FOUND ||
                       error == ERROR_PATH_NOT_FOUND || error == ERROR_DIRECTORY);
}

int refuse(const std::wstring& program, DWORD error) {
  std::wstring message;
  if (too_long(program, error)) {
    message =
        L"文件夹路径太长，请把 Talvenor 文件夹移到较短的位置，例如 D:\\Talvenor。\n\nThe folder's "
        L"path is too long: move the Talvenor folder to a shorter place such as D:\\Talvenor.";
  } else if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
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

// A job object whose processes all end when its last handle closes, which the launcher holds
// until it ends; none when the system refuses one.
HANDLE ending_with_the_launcher() {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
    CloseHandle(job);
    return nullptr;
  }
  return job;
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
  // Started suspended, so that it is in the job before it can start anything of its own. Should
  // the job be refused (an older Windows, inside a job of its own that forbids another), the
  // program runs all the same.
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, TRUE,
                      CREATE_SUSPENDED, nullptr, nullptr, &startup, &started)) {
    return refuse(program, GetLastError());
  }
  if (HANDLE job = ending_with_the_launcher()) AssignProcessToJobObject(job, started.hProcess);
  ResumeThread(started.hThread);
  CloseHandle(started.hThread);
  WaitForSingleObject(started.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(started.hProcess, &status);
  CloseHandle(started.hProcess);
  return static_cast<int>(status);
}
