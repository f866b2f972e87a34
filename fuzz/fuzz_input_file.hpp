#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace talvenor::fuzz {

// A file of this process in the temporary directory that each input is written to, since the
// readers take paths. Removed when the process ends.
class FuzzInputFile {
 public:
  explicit FuzzInputFile(const std::string& extension);
  ~FuzzInputFile();
  FuzzInputFile(const FuzzInputFile&) = delete;
  FuzzInputFile& operator=(const FuzzInputFile&) = delete;

  const std::filesystem::path& write(const std::uint8_t* data, std::size_t size) const;

 private:
  std::filesystem::path path_;
};

// Stops the run when `text` is not well-formed UTF-8: the readers promise that each piece of
// their text is.
void require_well_formed_utf8(std::string_view text);

}  // namespace talvenor::fuzz
