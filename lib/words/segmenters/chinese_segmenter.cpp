#include "words/segmenters/chinese_segmenter.hpp"

#include <span>
#include <string_view>

#include "base/utf8.hpp"
#include "words/segmenters/grammar_characters.hpp"

namespace talvenor::words {
namespace {

// The characters the model of unknown words was made on; others are words of their own.
bool is_modelled(char32_t c) { return c >= 0x4E00 && c <= 0x9FD5; }

}  // namespace

void ChineseSegmenter::decode(std::string_view run) {
  characters_.clear();
  offsets_.clear();
  for (std::size_t position = 0; position < run.size();) {
    const base::CodePoint c = base::code_point_at(run, position);
    characters_.push_back(c.value < 0 ? char32_t{0} : forms_.of(static_cast<char32_t>(c.value)));
    offsets_.push_back(position);
    position += c.length;
  }
  offsets_.push_back(run.size());
}

// From the last character back: the best route from each character is its best first word
// followed by the best route after that word. A character that begins no word is a word of
// frequency 1 on its own. Of equal scores the longer first word wins.
void ChineseSegmenter::find_best_route() {
  const std::size_t count = characters_.size();
  scores_.assign(count + 1, 0.0);
  word_ends_.assign(count, 0);
  for (std::size_t start = count; start-- > 0;) {
    bool found = false;
    const auto consider = [&](std::size_t end, double log_probability) {
      const double score = log_probability + scores_[end + 1];
      if (!found || score > scores_[start] ||
          (score == scores_[start] && end > word_ends_[start])) {
        scores_[start] = score;
        word_ends_[start] = end;
        found = true;
      }
    };
    const double document_word =
        document_words_.empty() || start + 1 == count
            ? 1
            : document_words_.log_probability(characters_[start], characters_[start + 1]);
    ChineseDictionary::Node node = ChineseDictionary::root;
    for (std::size_t end = start; end < count; ++end) {
      node = dictionary_.child(node, characters_[end]);
      if (node == ChineseDictionary::none) break;
      // A document's word and one character more (贾母笑 for 贾母) is the dictionary's
      // record of the word glued to what follows it, not a word of the document; but for the
      // diminutive 儿 that names take (凤姐儿), which is a form of the name.
      if (document_word <= 0 && end == start + 2 && characters_[end] != U'儿') continue;
      if (dictionary_.is_word(node)) consider(end, dictionary_.log_probability(node));
    }
    if (document_word <= 0) consider(start + 1, document_word);
    if (!found) consider(start, dictionary_.unknown_log_probability());
  }
}

bool ChineseSegmenter::is_dictionary_word(std::size_t from, std::size_t to) const {
  ChineseDictionary::Node node = ChineseDictionary::root;
  for (std::size_t i = from; i < to; ++i) {
    node = dictionary_.child(node, characters_[i]);
    if (node == ChineseDictionary::none) return false;
  }
  return dictionary_.is_word(node);
}

void ChineseSegmenter::emit(std::string_view run, std::size_t from, std::size_t to,
                            WordSink& sink) const {
  sink.word(run.substr(offsets_[from], offsets_[to] - offsets_[from]));
}

// A stretch the route leaves as single characters: single characters still when together
// they make a word the route passed over, else cut by the model where it knows the characters
// and by the fallback where it does not.
void ChineseSegmenter::emit_singles(std::string_view run, std::size_t from, std::size_t to,
                                    WordSink& sink) {
  if (to - from < 2 || is_dictionary_word(from, to)) {
    for (std::size_t i = from; i < to; ++i) emit(run, i, i + 1, sink);
    return;
  }
  for (std::size_t start = from; start < to;) {
    const bool modelled = is_modelled(characters_[start]);
    std::size_t end = start + 1;
    while (end < to && is_modelled(characters_[end]) == modelled) ++end;
    if (end - start == 1) {
      emit(run, start, end, sink);
    } else if (modelled) {
      emit_unknown(run, start, end, sink);
    } else {
      fallback_.segment(run.substr(offsets_[start], offsets_[end] - offsets_[start]), sink);
    }
    start = end;
  }
}

// The model's words, less the characters of grammar at their edges, which are words of their
// own; a word that still holds one is a joint of grammar and passed on as single characters.
void ChineseSegmenter::emit_unknown(std::string_view run, std::size_t from, std::size_t to,
                                    WordSink& sink) {
  unknown_words_.cut(std::span(characters_).subspan(from, to - from), scratch_, unknown_ends_);
  std::size_t start = from;
  for (const std::size_t length_to_end : unknown_ends_) {
    const std::size_t end = from + length_to_end;
    std::size_t first = start;
    std::size_t last = end;
    while (first < last && is_grammar_character(characters_[first])) {
      emit(run, first, first + 1, sink);
      ++first;
    }
    while (last > first && is_grammar_character(characters_[last - 1])) --last;
    bool joint = false;
    for (std::size_t i = first; i < last; ++i)
      joint = joint || is_grammar_character(characters_[i]);
    if (joint) {
      for (std::size_t i = first; i < last; ++i) emit(run, i, i + 1, sink);
    } else if (last > first) {
      emit(run, first, last, sink);
    }
    for (std::size_t i = last; i < end; ++i) emit(run, i, i + 1, sink);
    start = end;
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
      emit(run, start, end, sink);
      singles_from = end;
    }
    start = end;
  }
  emit_singles(run, singles_from, characters_.size(), sink);
}

}  // namespace talvenor::words
