/*
 * Reads the Windows fonts from the Fonts registry key under the machine and the user hives, and
 * names the system and per-user font folders from environment variables. It also builds a change
 * stamp from the last-write times of the keys and folders. Bare file names are resolved against
 * the first folder font_folders gives, which is the system one when WINDIR is set. On other
 * systems all three functions return empty.
 */
#include "platform/system_fonts.hpp"

#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/utf8_path.hpp"

namespace talvenor::platform {

#ifdef _WIN32
namespace {

std::filesystem::path environment_folder(const wchar_t* name) {
  // With no buffer, the call returns the size needed including the terminating null. A result of 0
  // is treated as an unset variable.
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
  // A second result that does not fit means the value grew between the two calls, so it is treated
  // as unset.
  if (length == 0 || length >= size) return {};
  value.resize(length);
  return std::filesystem::path(value);
}

std::string utf8_of(const std::wstring& text) { return path_to_utf8(std::filesystem::path(text)); }

constexpr const wchar_t* fonts_key = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Fonts";

// The string values of one Fonts key; each value's name is the font's display name and its
// data the file.
void read_fonts_key(HKEY root, const std::filesystem::path& folder,
                    std::vector<RegisteredFont>& out) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, fonts_key, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
  // The name buffer matches the registry's 16383-character limit for value names. A value with
  // longer data fails with ERROR_MORE_DATA and is skipped.
  std::wstring name(16384, L'\0');
  std::wstring data(32768, L'\0');
  for (DWORD i = 0;; ++i) {
    // Both lengths are in-out parameters that RegEnumValueW overwrites, so they are reset every
    // round.
    DWORD name_length = static_cast<DWORD>(name.size());
    DWORD data_bytes = static_cast<DWORD>(data.size() * sizeof(wchar_t));
    DWORD type = 0;
    const LONG status = RegEnumValueW(key, i, name.data(), &name_length, nullptr, &type,
                                      reinterpret_cast<BYTE*>(data.data()), &data_bytes);
    if (status == ERROR_NO_MORE_ITEMS) break;
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) continue;
    // data_bytes counts bytes, so it is halved into UTF-16 units. Trailing nulls stored with the
    // string are trimmed next.
    std::wstring file(data.data(), data_bytes / sizeof(wchar_t));
    while (!file.empty() && file.back() == L'\0') file.pop_back();
    if (file.empty()) continue;
    std::filesystem::path path(file);
    // Relative entries stay relative when no folder is known.
    if (path.is_relative() && !folder.empty()) path = folder / path;
    out.push_back({utf8_of(std::wstring(name.data(), name_length)), path});
  }
  RegCloseKey(key);
}

std::int64_t key_written(HKEY root) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, fonts_key, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  FILETIME written{};
  const LONG status = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                       nullptr, nullptr, nullptr, nullptr, &written);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return 0;
  // The FILETIME halves are joined into one 64-bit count. A value of 0 stands for a key that could
  // not be opened or read.
  return static_cast<std::int64_t>((std::uint64_t{written.dwHighDateTime} << 32) |
                                   written.dwLowDateTime);
}

std::int64_t folder_written(const std::filesystem::path& folder) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(folder.c_str(), GetFileExInfoStandard, &data)) return 0;
  return static_cast<std::int64_t>((std::uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) |
                                   data.ftLastWriteTime.dwLowDateTime);
}

}  // namespace

std::vector<std::int64_t> installed_fonts_stamp() {
  // The order is fixed (machine key, user key, then each folder), so two stamps compare element by
  // element.
  std::vector<std::int64_t> stamp{key_written(HKEY_LOCAL_MACHINE), key_written(HKEY_CURRENT_USER)};
  for (const auto& folder : font_folders()) stamp.push_back(folder_written(folder));
  return stamp;
}

std::vector<std::filesystem::path> font_folders() {
  std::vector<std::filesystem::path> folders;
  if (auto windows = environment_folder(L"WINDIR"); !windows.empty()) {
    folders.push_back(windows / L"Fonts");
  }
  if (auto local = environment_folder(L"LOCALAPPDATA"); !local.empty()) {
    folders.push_back(local / L"Microsoft" / L"Windows" / L"Fonts");
  }
  return folders;
}

std::vector<RegisteredFont> registered_fonts() {
  const auto folders = font_folders();
  const std::filesystem::path system_folder =
      folders.empty() ? std::filesystem::path() : folders[0];
  std::vector<RegisteredFont> fonts;
  read_fonts_key(HKEY_LOCAL_MACHINE, system_folder, fonts);
  read_fonts_key(HKEY_CURRENT_USER, system_folder, fonts);
  return fonts;
}

#else

std::vector<RegisteredFont> registered_fonts() { return {}; }
std::vector<std::filesystem::path> font_folders() { return {}; }
std::vector<std::int64_t> installed_fonts_stamp() { return {}; }

#endif

}  // namespace talvenor::platform
