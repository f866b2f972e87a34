/*
 * Makes a uniquely named folder under the system's temporary folder, removes it with everything in
 * it when the object goes, and lists a folder's entry names in sorted order.
 */
#include "temporary_folder.hpp"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/utf8_path.hpp"

namespace talvenor::testing {

TemporaryFolder::TemporaryFolder() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = std::filesystem::temp_directory_path() /
            ("talvenor-hostile-" + std::to_string(random() % 1000000000));
    // create_directory returns false when the name is taken, so up to 100 random names are tried
    // before giving up.
    if (std::filesystem::create_directory(path_)) return;
  }
  throw std::runtime_error("could not make a temporary folder");
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::vector<std::string> entry_names(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(platform::path_to_utf8(entry.path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace talvenor::testing
