#include "words/segmenters/word_splitter.hpp"

#include <string>

#include "base/ascii.hpp"
#include "words/segmenters/cjk_runs.hpp"
#include "words/segmenters/japanese_runs.hpp"
#include "words/segmenters/text_blocks.hpp"
#include "words/segmenters/variation_selectors.hpp"

namespace talvenor::words {
namespace {

bool is_ascii_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// A stretch of a piece: it ends after ASCII whitespace that an ASCII character follows,
// which is a word boundary whatever comes before.
struct Stretch {
  std::size_t end;
  bool ascii;
};

Stretch next_stretch(std::string_view text, std::size_t from) {
  bool ascii = true;
  for (std::size_t i = from; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) {
      ascii = false;
    } else if (is_ascii_space(text[i]) &&
               (i + 1 == text.size() || static_cast<unsigned char>(text[i + 1]) < 0x80)) {
      return {i + 1, ascii};
    }
  }
  return {text.size(), ascii};
}

// Where the stretches from `from` (where one starts) on stop being pure ASCII: at the start
// of the stretch that holds the first other byte, or at the piece's end.
std::size_t ascii_stretches_end(std::string_view piece, std::size_t from) {
  const std::size_t other = base::ascii_end(piece, from);
  if (other == piece.size() || other == from) return other;
  // That stretch starts after the last whitespace before it that an ASCII byte follows.
  for (std::size_t i = other - 1; i-- > from;) {
    if (is_ascii_space(piece[i])) return i + 1;
  }
  return from;
}

// Where the stretches from `from` on stop holding bytes other than ASCII: at the start of the
// next pure ASCII one, or at the piece's end.
std::size_t other_stretches_end(std::string_view piece, std::size_t from) {
  std::size_t end = from;
  while (end < piece.size()) {
    const Stretch stretch = next_stretch(piece, end);
    if (stretch.ascii) break;
    end = stretch.end;
  }
  return end;
}

}  // namespace

WordSplitter::WordSplitter(AsciiRuns ascii_runs,
                           JapaneseSegmenter::MorphologyOpener open_morphology,
                           const base::Interruption& clock)
    : ascii_runs_(ascii_runs),
      clock_(clock),
      ascii_(clock),
      icu_(clock),
      chinese_(ChineseDictionary::built_in(), UnknownWordModel::built_in(),
               SimplifiedForms::built_in(), icu_),
      japanese_(std::move(open_morphology), icu_) {}

DocumentWords WordSplitter::document_words_of(std::string_view text,
                                              const base::Interruption& clock) {
  DocumentWordFinder finder(text.size(), ChineseDictionary::built_in(),
                            SimplifiedForms::built_in());
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = block_end(text, start);
    finder.add(text.substr(start, end - start));
    clock.advance((end - start) / 8);
    start = end;
  }
  return finder.words();
}

void WordSplitter::split_blocks_of(std::string_view blocks, const DocumentWords& words,
                                   WordSink& sink) {
  chinese_.use_document_words(words);
  split_blocks(blocks, sink);
}

void WordSplitter::split(std::string_view text, WordSink& sink) {
  chinese_.use_document_words(document_words_of(text, clock_));
  split_blocks(text, sink);
}

void WordSplitter::split_blocks(std::string_view text, WordSink& sink) {
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = block_end(text, start);
    split_block(text.substr(start, end - start), sink);
    start = end;
  }
}

void WordSplitter::split_block(std::string_view block, WordSink& sink) {
  find_cjk_runs(block, runs_);
  mark_japanese_runs(runs_);
  std::size_t position = 0;
  for (const CjkRun& run : runs_) {
    // Only the Chinese dictionary knows words that hold ASCII letters or digits.
    const std::size_t start = run.japanese ? run.start + run.ascii_before : run.start;
    const std::size_t end = run.japanese ? run.end - run.ascii_after : run.end;
    split_other(block.substr(position, start - position), sink);
    const std::string_view text = block.substr(start, end - start);
    if (run.spans_lines) {
      split_cjk(joined_lines(text), run.japanese, sink);
    } else {
      split_cjk(text, run.japanese, sink);
    }
    clock_.advance(text.size());
    position = end;
  }
  split_other(block.substr(position), sink);
}

void WordSplitter::split_cjk(std::string_view run, bool japanese, WordSink& sink) {
  if (holds_variation_selector(run)) {
    const WithoutVariationSelectors plain(run);
    WrittenWords written(plain, sink);
    segment_cjk(plain.text(), japanese, written);
    return;
  }
  segment_cjk(run, japanese, sink);
}

void WordSplitter::segment_cjk(std::string_view run, bool japanese, WordSink& sink) {
  if (japanese) {
    japanese_.segment(run, sink);
  } else {
    chinese_.segment(run, sink);
  }
}

// Consecutive stretches of pure ASCII go to the scanner in one piece, consecutive other
// stretches to ICU in one piece: no word goes on across the end of a stretch.
void WordSplitter::split_other(std::string_view piece, WordSink& sink) {
  if (piece.empty()) return;
  if (ascii_runs_ == AsciiRuns::through_icu) {
    icu_.segment(piece, sink);
    return;
  }
  for (std::size_t position = 0; position < piece.size();) {
    const std::size_t ascii_end = ascii_stretches_end(piece, position);
    if (ascii_end > position) ascii_.segment(piece.substr(position, ascii_end - position), sink);
    const std::size_t other_end = other_stretches_end(piece, ascii_end);
    if (other_end > ascii_end) icu_.segment(piece.substr(ascii_end, other_end - ascii_end), sink);
    position = other_end;
  }
}

}  // namespace talvenor::words
