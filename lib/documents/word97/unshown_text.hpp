#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "base/interruption.hpp"
#include "documents/word97/compound_file.hpp"
#include "documents/word97/piece_table.hpp"

namespace talvenor::documents {

// Bytes [first, end) of the WordDocument stream.
struct ByteRange {
  std::uint64_t first = 0;
  std::uint64_t end = 0;
};

// Where a Word 97-2003 document stores characters that it does not show: text deleted under
// tracked changes and hidden text, as the character properties of its runs say.
class UnshownText {
 public:
  UnshownText() = default;
  // Reads the runs' properties from the pages that the PlcBteChpx `runs_index` (from the
  // table stream) points to in `word_document`; `hidden_styles` says, by style index, which
  // character styles hide their text. A Word 6 or 95 document (`word6`) numbers its pages in
  // 16 bits and its modifiers in one byte. Throws DocumentProblem for a page outside the
  // stream or a broken page.
  UnshownText(const CompoundStream& word_document, std::string_view runs_index,
              std::vector<bool> hidden_styles, bool word6,
              const base::Interruption& interruption_point);

  // Calls `shown(first, count)` for each stretch of `piece`'s characters that is shown, in
  // order; `first` counts from the start of the piece.
  void for_each_shown_stretch(
      const WordPiece& piece,
      const std::function<void(std::uint64_t first, std::uint64_t count)>& shown) const;

 private:
  void add_page(std::string_view page);
  bool leaves_text_unshown(std::string_view modifiers) const;

  std::vector<bool> hidden_styles_;
  bool word6_ = false;

  std::vector<ByteRange> ranges_;  // sorted and apart once built
};

}  // namespace talvenor::documents
