#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace talvenor::documents::testing {

// A fresh directory under the system's temporary directory, removed with all it holds when
// the object goes.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes `bytes` to the file `name_utf8` in the directory and returns its path.
  std::filesystem::path write(std::string_view name_utf8, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// All bytes of a file.
std::string read_bytes(const std::filesystem::path& path);

// A sample text from tests/data/documents/samples, in UTF-8.
std::string sample_text(const std::string& name);

// Thrown by test interruption points: a type the readers know nothing about.
struct StopRequest {};

}  // namespace talvenor::documents::testing
