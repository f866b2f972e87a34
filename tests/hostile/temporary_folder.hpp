#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace talvenor::testing {

// A fresh folder under the system's temporary folder, removed with all it holds when the
// object goes.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The names of the entries of `folder`, sorted, as UTF-8.
std::vector<std::string> entry_names(const std::filesystem::path& folder);

}  // namespace talvenor::testing
