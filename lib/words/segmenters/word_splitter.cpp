#include "words/segmenters/word_splitter.hpp"

#include <string>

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

}  // namespace

WordSplitter::WordSplitter(AsciiRuns ascii_runs,
                           JapaneseSegmenter::MorphologyOpener open_morphology,
                           const base::Interruption& clock)
    : ascii_runs_(ascii_runs),
      clock_(clock),
      ascii_(clock),
      icu_(clock),
      chinese_(ChineseDictionary::built_in(), icu_),
      japanese_(std::move(open_morphology), icu_) {}

void WordSplitter::split(std::string_view text, WordSink& sink) {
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

// Stretches of pure ASCII go to the scanner, consecutive other stretches to ICU in one piece.
void WordSplitter::split_other(std::string_view piece, WordSink& sink) {
  if (piece.empty()) return;
  if (ascii_runs_ == AsciiRuns::through_icu) {
    icu_.segment(piece, sink);
    return;
  }
  std::size_t icu_from = piece.size();  // start of the pending ICU piece, if any
  for (std::size_t position = 0; position < piece.size();) {
    const Stretch stretch = next_stretch(piece, position);
    if (!stretch.ascii) {
      icu_from = std::min(icu_from, position);
    } else {
      if (icu_from < position) icu_.segment(piece.substr(icu_from, position - icu_from), sink);
      icu_from = piece.size();
      ascii_.segment(piece.substr(position, stretch.end - position), sink);
    }
    position = stretch.end;
  }
  if (icu_from < piece.size()) icu_.segment(piece.substr(icu_from), sink);
}

}  // namespace talvenor::words
