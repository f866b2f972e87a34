#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace talvenor::platform {

// A font as Windows lists it in the registry's Fonts key: its display name ("SimSun & NSimSun
// (TrueType)") and its file, made absolute against the Fonts folder when the entry is a bare
// file name.
struct RegisteredFont {
  std::string name_utf8;
  std::filesystem::path file;
};

// The fonts of the machine's and the user's Fonts keys, machine first. Empty where the system
// keeps no such list.
std::vector<RegisteredFont> registered_fonts();

// The folders Windows installs fonts into: the system's (%WINDIR%\Fonts), then the user's
// (%LOCALAPPDATA%\Microsoft\Windows\Fonts). Empty where the system has none of its own.
std::vector<std::filesystem::path> font_folders();

// A value that changes whenever the machine's or the user's Fonts key is written or a file is
// added to or removed from a Fonts folder: their last-write times, read without listing them.
// Empty where the system keeps no such list.
std::vector<std::int64_t> installed_fonts_stamp();

}  // namespace talvenor::platform
