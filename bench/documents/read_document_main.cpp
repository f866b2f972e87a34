#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <string_view>

#include "documents/read_document.hpp"
#include "platform/utf8_path.hpp"

// Reads one document as the job does, piece by piece, and prints how much text came in how
// many pieces; with a second argument, writes the pieces one after the other to that file, so
// that two builds' texts can be compared byte for byte.
int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: talvenor_read_document <document> [<text out>]\n");
    return 2;
  }
  try {
    std::ofstream out;
    if (argc == 3) out.open(talvenor::platform::path_from_utf8(argv[2]), std::ios::binary);
    std::uint64_t bytes = 0, pieces = 0, largest = 0;
    talvenor::documents::read_document(std::string(argv[1]), [&](std::string_view piece) {
      bytes += piece.size();
      ++pieces;
      largest = std::max<std::uint64_t>(largest, piece.size());
      if (out.is_open()) out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    });
    if (out.is_open() && !out) throw std::runtime_error(std::string("could not write ") + argv[2]);
    std::printf("%llu bytes of text in %llu pieces, the largest %llu bytes\n",
                static_cast<unsigned long long>(bytes), static_cast<unsigned long long>(pieces),
                static_cast<unsigned long long>(largest));
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
