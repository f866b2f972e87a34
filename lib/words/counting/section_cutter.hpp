#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "words/structure/text_structure.hpp"

namespace talvenor::words {

// Gathers a text that comes in pieces into the sections that for_each_text_block gives the
// whole text: its lines as the text's structure leaves them (surveyed from its first lines,
// once they have come), in sections of whole lines of about `section_bytes`. A line with no end
// in sight is handed on in parts of at most about a mebibyte, cut where no word is, so memory
// stays bounded whatever the text.
//
// Until the kept text holds a letter, the lines are also held as they came: a text that is all
// structure (header lines, addresses) is then handed on unfiltered, as count_words counts it,
// at its end or once the held lines reach eight sections, whichever comes first.
class SectionCutter {
 public:
  using Take = std::function<void(std::string&&)>;

  SectionCutter(std::size_t section_bytes, Take take);

  // The next piece of the text, cut anywhere between two characters.
  void add(std::string_view piece);
  // Hands on what is left as the last section, if anything.
  void finish();

 private:
  bool ready_for_survey() const;
  void take_lines(bool last);
  void keep(std::string_view line, bool ended);
  void hold(std::string_view line, bool ended, std::size_t kept_from);
  void hand_on_unfiltered();

  std::size_t section_bytes_;
  Take take_;
  std::string pending_;  // the start of the line at hand, and before the survey all the text
  std::optional<StructureFilter> filter_;
  std::string kept_;
  bool holding_ = true;  // no letter kept yet
  bool unfiltered_ = false;
  std::string held_;  // the lines as they came, while holding
};

}  // namespace talvenor::words
