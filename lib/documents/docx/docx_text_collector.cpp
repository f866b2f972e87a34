/*
 * Turns the visible text of a WordprocessingML part into plain text while the parser reports each
 * element. Every element is classified by namespace and local name, and the collector keeps only
 * counters and flags. skipped_depth_ swallows whole subtrees, text_depth_ lets characters through
 * only inside w:t, and run_is_hidden_ drops the text of hidden runs. Paragraph starts write the
 * line break between paragraphs. Every append is first checked against text_budget_ by
 * make_room_for.
 */
#include "documents/docx/docx_text_collector.hpp"

#include "documents/common/document_problem.hpp"
#include "documents/docx/docx_budget.hpp"
#include "documents/docx/word_names.hpp"

namespace talvenor::documents {
namespace {

// The markup-compatibility namespace; only its Fallback element changes what is read.
constexpr std::string_view kMarkupCompatibility =
    "http://schemas.openxmlformats.org/markup-compatibility/2006";

enum class Element {
  kOther,
  kParagraph,
  kRun,
  kRunProperties,
  kHidden,
  kCharacterStyle,
  kText,
  kTab,
  kBreak,
  kHyphen,
  kParagraphProperties,
  kSkipped
};

struct WordElement {
  std::string_view local;
  Element element;
};

// Looked up by local name only after word_local_name has accepted the namespace, so a same-named
// element of any other namespace stays kOther.
constexpr WordElement kWordElements[] = {
    {"p", Element::kParagraph},
    {"r", Element::kRun},
    {"rPr", Element::kRunProperties},
    {"vanish", Element::kHidden},
    {"rStyle", Element::kCharacterStyle},
    {"t", Element::kText},
    {"tab", Element::kTab},
    {"br", Element::kBreak},
    {"cr", Element::kBreak},
    {"noBreakHyphen", Element::kHyphen},     // w:softHyphen shows only where a line breaks
    {"pPr", Element::kParagraphProperties},  // skipped but for a drop cap's frame
    {"moveFrom", Element::kSkipped},         // moved text shows again at w:moveTo
    {"rt", Element::kSkipped},               // a ruby's reading, above its base
    {"rPrChange", Element::kSkipped},        // properties before a tracked change
    // Word 2003 XML keeps these in the body, where DOCX keeps them in parts of their own.
    {"hdr", Element::kSkipped},
    {"ftr", Element::kSkipped},
    {"footnote", Element::kSkipped},
    {"endnote", Element::kSkipped},
};

// Whether a w:framePr makes its paragraph a drop cap: the first letters of the paragraph after
// it, set large beside it.
bool is_drop_cap_frame(std::string_view name, const char** attributes) {
  // It is checked only at skipped_depth_ 1 inside w:pPr, so only a direct child of the paragraph
  // properties counts.
  if (word_local_name(name) != "framePr") return false;
  const std::string_view drop_cap = word_attribute(attributes, "dropCap");
  return drop_cap == "drop" || drop_cap == "margin";
}

// Example: "mc-uri Fallback" gives kSkipped, while AlternateContent and Choice give kOther, so the
// alternative content is read once, from its Choice. A name without a blank gets an empty local
// name and matches no table entry.
Element classify(std::string_view name) {
  const std::size_t blank = name.rfind(' ');
  if (blank != std::string_view::npos && name.substr(0, blank) == kMarkupCompatibility) {
    return name.substr(blank + 1) == "Fallback" ? Element::kSkipped : Element::kOther;
  }
  const std::string_view local = word_local_name(name);
  for (const WordElement& known : kWordElements) {
    if (known.local == local) return known.element;
  }
  return Element::kOther;
}

}  // namespace

void DocxTextCollector::start_element(std::string_view name, const char** attributes) {
  // Inside a skipped subtree, each start only deepens the count, and end_element unwinds it.
  if (skipped_depth_ > 0) {
    if (skipped_depth_ == 1 && in_paragraph_properties_ && is_drop_cap_frame(name, attributes)) {
      paragraph_is_drop_cap_ = true;
    }
    ++skipped_depth_;
    return;
  }
  switch (classify(name)) {
    case Element::kParagraph:
      start_paragraph();
      break;
    case Element::kRun:
      // Each run starts visible, so a hidden run's state never reaches the next run.
      run_is_hidden_ = false;
      break;
    case Element::kRunProperties:
      ++run_properties_depth_;
      break;
    case Element::kHidden:
      // w:vanish counts only within run properties. A later w:val can switch it off again.
      if (run_properties_depth_ > 0) run_is_hidden_ = is_switched_on(attributes);
      break;
    case Element::kCharacterStyle:
      // Style identifiers are compared exactly against the set gathered from the styles.
      if (run_properties_depth_ > 0 &&
          hidden_styles_.contains(std::string(word_attribute(attributes, "val")))) {
        run_is_hidden_ = true;
      }
      break;
    case Element::kText:
      ++text_depth_;
      break;
    case Element::kTab:
      append_visible("\t");
      break;
    case Element::kBreak:
      append_visible("\n");
      break;
    case Element::kHyphen:
      append_visible("-");
      break;
    // The paragraph properties are skipped whole. The flag lets their direct w:framePr child still
    // mark a drop cap.
    case Element::kParagraphProperties:
      in_paragraph_properties_ = true;
      skipped_depth_ = 1;
      break;
    case Element::kSkipped:
      skipped_depth_ = 1;
      break;
    case Element::kOther:
      break;
  }
}

void DocxTextCollector::end_element(std::string_view name) {
  if (skipped_depth_ > 0) {
    // The flag clears whenever the outermost skipped element closes, whether or not it was w:pPr.
    if (--skipped_depth_ == 0) in_paragraph_properties_ = false;
    return;
  }
  switch (classify(name)) {
    case Element::kParagraph:
      end_paragraph();
      break;
    case Element::kRun:
      run_is_hidden_ = false;
      break;
    case Element::kRunProperties:
      // The check keeps an unmatched end from wrapping the unsigned counter.
      if (run_properties_depth_ > 0) --run_properties_depth_;
      break;
    case Element::kText:
      if (text_depth_ > 0) --text_depth_;
      break;
    default:
      break;
  }
}

void DocxTextCollector::characters(std::string_view text) {
  // Characters outside w:t, such as whitespace between elements, are dropped.
  if (skipped_depth_ == 0 && text_depth_ > 0) append_visible(text);
}

void DocxTextCollector::start_paragraph() {
  // Example: paragraphs "A" and "B" give "A\nB", and the first paragraph adds no break. After a
  // drop-cap paragraph "W", the next paragraph "ord" gives "Word".
  if (any_paragraph_ && !joins_previous_paragraph_) {
    make_room_for(1);  // a document of empty paragraphs is all line breaks
    outlet_.append("\n");
  }
  any_paragraph_ = true;
  break_before_text_ = false;
  joins_previous_paragraph_ = false;
  paragraph_is_drop_cap_ = false;
  // Paragraphs inside text boxes raise the depth above one.
  ++paragraph_depth_;
}

void DocxTextCollector::end_paragraph() {
  if (paragraph_depth_ > 0) --paragraph_depth_;
  // When an inner paragraph ends, the outer paragraph's next visible text starts on a new line. At
  // depth zero nothing is deferred, because the next start_paragraph writes the break.
  break_before_text_ = paragraph_depth_ > 0;
  // The drop cap flag is handed to the next start_paragraph, which then writes no break.
  joins_previous_paragraph_ = paragraph_is_drop_cap_;
  paragraph_is_drop_cap_ = false;
}

void DocxTextCollector::make_room_for(std::size_t bytes) const {
  // Subtracting avoids overflow in size + bytes and relies on the size staying within the budget.
  // Example: budget 10, size 8: asking for 3 bytes gives 3 > 2 and throws.
  if (bytes > text_budget_ - outlet_.size()) {
    throw DocumentProblem("its text is longer than " + size_in_words(text_budget_) +
                          ", more than can be read");
  }
}

void DocxTextCollector::append_visible(std::string_view text) {
  // A hidden run drops its tabs, breaks and hyphens as well as its text.
  if (run_is_hidden_) return;
  // The extra byte covers the line break that may precede the text, whether or not one is written.
  make_room_for(text.size() + 1);
  if (break_before_text_) {
    outlet_.text() += '\n';
    break_before_text_ = false;
  }
  outlet_.append(text);
}

}  // namespace talvenor::documents
