#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "documents/common/text_outlet.hpp"
#include "documents/docx/docx_budget.hpp"
#include "documents/docx/xml_stream_parser.hpp"

namespace talvenor::documents {

// Makes the plain text of a WordprocessingML main part as it streams by, handing it to `take`
// in pieces as it comes (TextOutlet): every w:p in
// document order (in tables, hyperlinks and text boxes too) with a line break between two
// paragraphs; w:t text, w:tab as "\t", w:br and w:cr as "\n", w:noBreakHyphen as "-" (a
// w:softHyphen shows only where a line breaks, so it is nothing). Deleted text (w:delText) and
// field instructions (w:instrText) are not w:t, so they are left out; paragraph properties,
// the old place of moved text (w:moveFrom), ruby readings (w:rt) and the fallback copy of
// markup-compatibility content are skipped whole, and so are runs hidden by w:vanish, directly
// or through their character style. A drop cap (a paragraph framed by w:framePr w:dropCap)
// joins the paragraph it begins without a line break. The
// line breaks between paragraphs count towards the text budget like any text. Elements are
// matched by namespace URI, transitional or strict, never by prefix. Keeps only counters, so
// any nesting depth costs no stack.
class DocxTextCollector : public XmlContentHandler {
 public:
  // `hidden_styles`: the character styles whose runs are hidden, by their identifiers. The
  // text may hold `text_budget` bytes (the DOCX text budget unless a test asks for less).
  explicit DocxTextCollector(const TextPieces& take,
                             std::unordered_set<std::string> hidden_styles = {},
                             std::uint64_t text_budget = kDocxTextBudget)
      : outlet_(take), hidden_styles_(std::move(hidden_styles)), text_budget_(text_budget) {}

  void start_element(std::string_view name, const char** attributes) override;
  void end_element(std::string_view name) override;
  void characters(std::string_view text) override;

  // Hands on the rest of the text; call it once the part has been parsed to its end.
  void finish() { outlet_.finish(); }

 private:
  void start_paragraph();
  void end_paragraph();
  void make_room_for(std::size_t bytes) const;
  void append_visible(std::string_view text);

  TextOutlet outlet_;
  std::unordered_set<std::string> hidden_styles_;
  std::uint64_t text_budget_;
  std::size_t skipped_depth_ = 0;    // > 0 inside an element skipped whole
  std::size_t paragraph_depth_ = 0;  // text boxes put paragraphs inside paragraphs
  std::size_t text_depth_ = 0;       // > 0 inside w:t
  std::size_t run_properties_depth_ = 0;
  bool run_is_hidden_ = false;
  bool any_paragraph_ = false;
  bool break_before_text_ = false;  // back in an outer paragraph after an inner one ended
  bool in_paragraph_properties_ = false;
  bool paragraph_is_drop_cap_ = false;     // its w:framePr sets it as a drop cap
  bool joins_previous_paragraph_ = false;  // the next paragraph begins with the drop cap
};

}  // namespace talvenor::documents
