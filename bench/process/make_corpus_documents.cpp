// make_corpus_documents FOLDER: writes the documents whole runs are timed on into FOLDER:
// en-small.txt (about 35 KB of English), en-large.txt (about 5 MB of English), zh.txt (about
// 300 KB of Chinese), all shuffled from the committed samples with a fixed seed, and
// five-words.txt, whose run is almost all fixed cost.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "corpus/corpus.hpp"

namespace {

namespace fs = std::filesystem;

void write(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  if (!out.flush()) throw std::runtime_error("Could not write " + path.string() + ".");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_corpus_documents FOLDER\n";
    return 2;
  }
  try {
    const fs::path folder = argv[1];
    fs::create_directories(folder);
    using namespace talvenor::bench;
    write(folder / "en-small.txt", english_text(35 * 1024));
    write(folder / "en-large.txt", english_text(5 * 1024 * 1024));
    write(folder / "zh.txt", chinese_text(300 * 1024));
    write(folder / "five-words.txt", "Harbour lanterns glow over rivers.\n");
    return 0;
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
  }
}
