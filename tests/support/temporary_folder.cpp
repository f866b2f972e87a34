/*
 * Makes a uniquely named folder in the system's temporary directory for each TemporaryFolder,
 * writes files into it by UTF-8 names, and removes it with its contents on destruction.
 */
#include "support/temporary_folder.hpp"

#include <algorithm>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <system_error>

#include "platform/utf8_path.hpp"
#include "support/files.hpp"

namespace talvenor::testing {
namespace {

std::string random_name() {
  std::random_device seed;
  // Two 32-bit draws fill the 64-bit seed; the name then carries 16 hex digits and fits the
  // 40-byte buffer.
  std::mt19937_64 random((static_cast<std::uint64_t>(seed()) << 32) ^ seed());
  char name[40];
  std::snprintf(name, sizeof name, "talvenor-test-%016llx",
                static_cast<unsigned long long>(random()));
  return name;
}

}  // namespace

TemporaryFolder::TemporaryFolder() {
  const auto base = std::filesystem::temp_directory_path();
  // A name already taken makes create_directory return false, and a fresh name is tried, up to 100
  // times.
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = base / random_name();
    // Only the one who makes the folder gets true: no two objects can share it.
    if (std::filesystem::create_directory(path_)) return;
  }
  throw std::runtime_error("could not make a temporary folder in " + base.string());
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TemporaryFolder::operator/(std::string_view name_utf8) const {
  // Converting from UTF-8 lets non-ASCII names such as 会议纪要.txt map to the right file on every
  // platform.
  return path_ / platform::path_from_utf8(name_utf8);
}

std::filesystem::path TemporaryFolder::write(std::string_view name_utf8,
                                             std::string_view bytes) const {
  const auto file = *this / name_utf8;
  write_bytes(file, bytes);
  return file;
}

std::vector<std::string> entry_names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(platform::path_to_utf8(entry.path().filename()));
  }
  // Directory order is unspecified, so sorting makes the list comparable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace talvenor::testing
