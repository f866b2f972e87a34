#include "words/segmenters/chinese_segmenter.hpp"

#include <string_view>

#include "base/utf8.hpp"

namespace talvenor::words {
namespace {

// Characters of grammar that ICU's dictionary glues onto a neighbour (中的, 新的, 你的, 它的,
// 就像): particles, pronouns, demonstratives and the commonest adverbs and prepositions, in
// simplified and traditional forms. A word of the fallback that holds one is not a word of
// the text but a joint, and is passed on as single characters.
constexpr std::u32string_view grammar_characters =
    U"的了着著地得吗嗎呢吧啊呀么麼之是在也都就还還又这這那你我他她它们們很和与與及或把被对對从從"
    U"向给給让讓将將该該此其各每某为為";

bool holds_grammar(std::string_view word) {
  for (std::size_t position = 0; position < word.size();) {
    const base::CodePoint c = base::code_point_at(word, position);
    if (c.value >= 0 &&
        grammar_characters.find(static_cast<char32_t>(c.value)) != std::u32string_view::npos) {
      return true;
    }
    position += c.length;
  }
  return false;
}

// Passes the fallback's words on, those that are joints of grammar as single characters.
class JointSplitter final : public WordSink {
 public:
  explicit JointSplitter(WordSink& sink) : sink_(sink) {}
  void word(std::string_view word) override {
    if (!holds_grammar(word)) {
      sink_.word(word);
      return;
    }
    for (std::size_t position = 0; position < word.size();) {
      const std::size_t length = base::code_point_at(word, position).length;
      sink_.word(word.substr(position, length));
      position += length;
    }
  }

 private:
  WordSink& sink_;
};

}  // namespace

void ChineseSegmenter::decode(std::string_view run) {
  characters_.clear();
  offsets_.clear();
  for (std::size_t position = 0; position < run.size();) {
    const base::CodePoint c = base::code_point_at(run, position);
    characters_.push_back(c.value < 0 ? char32_t{0} : static_cast<char32_t>(c.value));
    offsets_.push_back(position);
    position += c.length;
  }
  offsets_.push_back(run.size());
}

// From the last character back: the best route from each character is its best first word
// followed by the best route after that word. A character that begins no dictionary word is
// a word of frequency 1 on its own. Of equal scores the longer first word wins.
void ChineseSegmenter::find_best_route() {
  const std::size_t count = characters_.size();
  scores_.assign(count + 1, 0.0);
  word_ends_.assign(count, 0);
  for (std::size_t start = count; start-- > 0;) {
    bool found = false;
    ChineseDictionary::Node node = ChineseDictionary::root;
    for (std::size_t end = start; end < count; ++end) {
      node = dictionary_.child(node, characters_[end]);
      if (node == ChineseDictionary::none) break;
      if (!dictionary_.is_word(node)) continue;
      const double score = dictionary_.log_probability(node) + scores_[end + 1];
      if (!found || score >= scores_[start]) {
        scores_[start] = score;
        word_ends_[start] = end;
        found = true;
      }
    }
    if (!found) {
      scores_[start] = dictionary_.unknown_log_probability() + scores_[start + 1];
      word_ends_[start] = start;
    }
  }
}

void ChineseSegmenter::emit_singles(std::string_view run, std::size_t from, std::size_t to,
                                    WordSink& sink) {
  const std::string_view singles = run.substr(offsets_[from], offsets_[to] - offsets_[from]);
  if (to - from == 1) {
    sink.word(singles);
  } else if (to > from) {
    JointSplitter splitter(sink);
    fallback_.segment(singles, splitter);
  }
}

void ChineseSegmenter::segment(std::string_view run, WordSink& sink) {
  decode(run);
  find_best_route();
  std::size_t singles_from = 0;
  for (std::size_t start = 0; start < characters_.size();) {
    const std::size_t end = word_ends_[start] + 1;
    if (end - start > 1) {
      emit_singles(run, singles_from, start, sink);
      sink.word(run.substr(offsets_[start], offsets_[end] - offsets_[start]));
      singles_from = end;
    }
    start = end;
  }
  emit_singles(run, singles_from, characters_.size(), sink);
}

}  // namespace talvenor::words
