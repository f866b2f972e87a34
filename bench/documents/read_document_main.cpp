#include <cstdio>
#include <exception>

#include "documents/read_document.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: talvenor_read_document <document>\n");
    return 2;
  }
  try {
    const std::string text = talvenor::documents::read_document(std::string(argv[1]));
    std::printf("%zu bytes of text\n", text.size());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
}
