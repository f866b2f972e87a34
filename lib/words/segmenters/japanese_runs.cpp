#include "words/segmenters/japanese_runs.hpp"

#include <cstddef>

namespace talvenor::words {
namespace {

// A sentence of at most this many characters can be a heading, an item of a list or an
// address, which Japanese writes without kana as often as not.
constexpr std::size_t short_sentence_characters = 16;

// The runs of one sentence and what they hold.
struct Sentence {
  std::size_t number = 0;
  std::size_t first_run = 0;
  std::size_t end_run = 0;
  std::size_t characters = 0;
  std::size_t japanese_signs = 0;  // kana and characters only Japanese writes
  std::size_t chinese_signs = 0;   // characters only Chinese writes
  // A kana or two in a Chinese sentence (北京大学の图书馆) is a borrowing: it reads as
  // Japanese when its signs of Japanese outnumber those of Chinese.
  bool japanese_signal() const { return japanese_signs > chinese_signs; }
  bool chinese_signal() const { return chinese_signs > 0; }
};

std::vector<Sentence> sentences_of(const std::vector<CjkRun>& runs) {
  std::vector<Sentence> sentences;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const CjkRun& run = runs[i];
    if (sentences.empty() || sentences.back().number != run.sentence) {
      sentences.push_back({run.sentence, i, i, 0, 0, 0});
    }
    Sentence& sentence = sentences.back();
    sentence.end_run = i + 1;
    sentence.characters += run.characters;
    sentence.japanese_signs += run.kana + run.japanese_only;
    sentence.chinese_signs += run.chinese_only;
  }
  return sentences;
}

bool may_lean(const Sentence& sentence) {
  return sentence.characters <= short_sentence_characters && !sentence.chinese_signal();
}

// Whether the sentence at `to` takes the reading of the one before or after it at `from`.
bool leans_on(const std::vector<Sentence>& sentences, const std::vector<bool>& japanese,
              std::size_t from, std::size_t to) {
  const std::size_t gap = sentences[from].number > sentences[to].number
                              ? sentences[from].number - sentences[to].number
                              : sentences[to].number - sentences[from].number;
  return japanese[from] && gap == 1 && may_lean(sentences[to]);
}

// Which sentences read as Japanese: their own signal, or a run of short sentences (a list)
// next to one that has it.
std::vector<bool> japanese_sentences(const std::vector<Sentence>& sentences) {
  std::vector<bool> japanese(sentences.size());
  for (std::size_t i = 0; i < sentences.size(); ++i) japanese[i] = sentences[i].japanese_signal();
  for (std::size_t i = 1; i < sentences.size(); ++i) {
    if (leans_on(sentences, japanese, i - 1, i)) japanese[i] = true;
  }
  for (std::size_t i = sentences.size(); i-- > 1;) {
    if (leans_on(sentences, japanese, i, i - 1)) japanese[i - 1] = true;
  }
  return japanese;
}

}  // namespace

void mark_japanese_runs(std::vector<CjkRun>& runs) {
  const std::vector<Sentence> sentences = sentences_of(runs);
  const std::vector<bool> japanese = japanese_sentences(sentences);
  for (std::size_t i = 0; i < sentences.size(); ++i) {
    for (std::size_t r = sentences[i].first_run; r < sentences[i].end_run; ++r) {
      // Kana words in a Chinese sentence (katakana names) are still Japanese's to cut.
      runs[r].japanese = japanese[i] || runs[r].kana * 2 > runs[r].characters;
    }
  }
}

}  // namespace talvenor::words
