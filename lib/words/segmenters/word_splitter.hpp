#pragma once

#include <string_view>
#include <vector>

#include "base/interruption.hpp"
#include "words/segmenters/ascii_scanner.hpp"
#include "words/segmenters/chinese_segmenter.hpp"
#include "words/segmenters/cjk_runs.hpp"
#include "words/segmenters/document_words.hpp"
#include "words/segmenters/icu_segmenter.hpp"
#include "words/segmenters/japanese_segmenter.hpp"
#include "words/words.hpp"

namespace talvenor::words {

// Finds the words of a whole text, block by block, giving each run of text to the segmenter
// of its script: Han and kana to the Chinese or the Japanese one, pure ASCII to the ASCII
// scanner (unless told to use ICU there), everything else to ICU.
class WordSplitter {
 public:
  WordSplitter(AsciiRuns ascii_runs, JapaneseSegmenter::MorphologyOpener open_morphology,
               const base::Interruption& clock);
  void split(std::string_view text, WordSink& sink);
  // The words of its own that `text` holds (document_words.hpp), which split finds first.
  static DocumentWords document_words_of(std::string_view text, const base::Interruption& clock);
  // What split gives for a run of whole blocks (text_blocks.hpp) of a text whose own words are
  // `words`, so that a text's blocks may be split apart.
  void split_blocks_of(std::string_view blocks, const DocumentWords& words, WordSink& sink);
  // What the text split so far left open about Japanese verbs and adjectives, forgotten here.
  OpenPredicates take_open_predicates() { return japanese_.take_open_predicates(); }

 private:
  void split_blocks(std::string_view text, WordSink& sink);
  void split_block(std::string_view block, WordSink& sink);
  void split_cjk(std::string_view run, bool japanese, WordSink& sink);
  void segment_cjk(std::string_view run, bool japanese, WordSink& sink);
  void split_other(std::string_view piece, WordSink& sink);

  AsciiRuns ascii_runs_;
  const base::Interruption& clock_;
  AsciiScanner ascii_;
  IcuSegmenter icu_;
  ChineseSegmenter chinese_;
  JapaneseSegmenter japanese_;
  std::vector<CjkRun> runs_;  // of the block at hand
};

}  // namespace talvenor::words
