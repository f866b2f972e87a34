#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace talvenor::testing {

// A fresh folder under the system's temporary folder, made for this object alone (no run,
// no other test and no other process shares it), removed with all it holds when it goes.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of the entry `name_utf8` in the folder.
  std::filesystem::path operator/(std::string_view name_utf8) const;
  // Writes `bytes` to the file `name_utf8` in the folder and returns its path.
  std::filesystem::path write(std::string_view name_utf8, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// The names of the entries of `folder`, sorted, as UTF-8.
std::vector<std::string> entry_names(const std::filesystem::path& folder);

}  // namespace talvenor::testing
