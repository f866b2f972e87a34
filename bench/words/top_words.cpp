// Prints the words a text's cloud would hold, most frequent first, one "word<TAB>count" a
// line, and which segmenter served Japanese: the measured side of bench/words/quality.
// Usage: talvenor_top_words FILE [COUNT]

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "words/words.hpp"

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: talvenor_top_words FILE [COUNT]\n";
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  if (!file) {
    std::cerr << argv[1] << ": cannot be read\n";
    return 1;
  }
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t count = argc == 3 ? std::strtoul(argv[2], nullptr, 10) : 200;
  std::cout << "# japanese segmenter: " << talvenor::words::japanese_segmenter() << "\n";
  for (const auto& word : talvenor::words::count_words(text, count)) {
    std::cout << word.text << '\t' << word.count << '\n';
  }
}
