/*
 * Gives tests a randomly named directory under the system temporary directory, removed on
 * destruction. It also provides helpers that write and read whole files as raw bytes and load
 * UTF-8 sample texts from the test data folder.
 */
#include "scratch_dir.hpp"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "platform/utf8_path.hpp"

namespace talvenor::documents::testing {

ScratchDir::ScratchDir() {
  std::random_device random;
  const auto base = std::filesystem::temp_directory_path();
  // create_directory returns false when the name already exists, so a clash tries another random
  // name, up to 100 times before throwing.
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = base / ("talvenor_documents_" + std::to_string(random()));
    if (std::filesystem::create_directory(path_)) return;
  }
  throw std::runtime_error("could not make a scratch directory");
}

ScratchDir::~ScratchDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchDir::write(std::string_view name_utf8, std::string_view bytes) const {
  const auto file = path_ / platform::path_from_utf8(name_utf8);
  // Binary mode writes the bytes exactly, with no line-ending translation.
  std::ofstream out(file, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("could not write " + platform::path_to_utf8(file));
  return file;
}

std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("could not read " + platform::path_to_utf8(path));
  // Reading through istreambuf_iterator keeps every byte, including newlines and NULs.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string sample_text(const std::string& name) {
  // TALVENOR_TEST_DATA is a macro holding the test data root.
  return read_bytes(std::filesystem::path(TALVENOR_TEST_DATA) / "documents" / "samples" /
                    (name + ".txt"));
}

}  // namespace talvenor::documents::testing
