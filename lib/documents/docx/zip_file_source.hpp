#pragma once

#include <zip.h>

#include <filesystem>
#include <memory>

namespace talvenor::documents {

struct ZipSourceFreer {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using ZipSource = std::unique_ptr<zip_source_t, ZipSourceFreer>;

// A libzip source that reads the file at `path` through a std::ifstream, so the path reaches
// the system intact on every platform (libzip's own open takes a char* path, which Windows
// reads in the ANSI code page). Throws DocumentProblem when the file cannot be opened.
ZipSource open_zip_file_source(const std::filesystem::path& path);

}  // namespace talvenor::documents
