#include "corpus/corpus.hpp"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "base/random.hpp"

namespace talvenor::bench {
namespace {

std::string read_sample(const char* file_name) {
  const std::string path = std::string(TALVENOR_CORPUS_DIR) + "/" + file_name;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("Could not open the corpus sample " + path + ".");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool ends_sentence(std::string_view text, std::size_t i) {
  static constexpr std::string_view kFullStops[] = {"。", "！", "？"};
  for (std::string_view stop : kFullStops) {
    if (text.substr(i, stop.size()) == stop) return true;
  }
  const char c = text[i];
  if (c == '\n') return true;
  if (c != '.' && c != '!' && c != '?') return false;
  return i + 1 >= text.size() || text[i + 1] == ' ' || text[i + 1] == '\n';
}

std::size_t sentence_end(std::string_view text, std::size_t i) {
  if (text[i] == '\n' || text[i] == '.' || text[i] == '!' || text[i] == '?') return i + 1;
  return i + 3;  // one of the three-byte CJK full stops
}

// Sentences with the space or line break that followed each, so joining them reads naturally.
std::vector<std::string> split_sentences(std::string_view text) {
  std::vector<std::string> sentences;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (!ends_sentence(text, i)) {
      ++i;
      continue;
    }
    i = sentence_end(text, i);
    while (i < text.size() && (text[i] == ' ' || text[i] == '\n')) ++i;
    sentences.emplace_back(text.substr(start, i - start));
    start = i;
  }
  if (start < text.size()) sentences.emplace_back(std::string(text.substr(start)) + " ");
  return sentences;
}

void shuffle(std::vector<std::string>& sentences, talvenor::base::Random& rng) {
  for (std::size_t i = sentences.size(); i > 1; --i)
    std::swap(sentences[i - 1], sentences[static_cast<std::size_t>(rng.below(i))]);
}

std::string shuffled_text(const char* file_name, std::size_t bytes) {
  std::vector<std::string> sentences = split_sentences(read_sample(file_name));
  if (sentences.empty())
    throw std::runtime_error(std::string("The corpus sample ") + file_name + " is empty.");
  talvenor::base::Random rng(0x5EED0F7A1E7E4011ULL);
  std::string text;
  text.reserve(bytes + 1024);
  while (text.size() < bytes) {
    shuffle(sentences, rng);
    for (const std::string& sentence : sentences) {
      if (text.size() >= bytes) break;
      text += sentence;
    }
  }
  return text;
}

}  // namespace

std::string english_text(std::size_t bytes) { return shuffled_text("english.txt", bytes); }
std::string chinese_text(std::size_t bytes) { return shuffled_text("chinese.txt", bytes); }
std::string russian_text(std::size_t bytes) { return shuffled_text("russian.txt", bytes); }

}  // namespace talvenor::bench
