/*
 * Extracts the visible text of UTF-8 HTML with libxml2's push parser and SAX callbacks. html_text
 * feeds the page in pieces of kPieceSize. The callbacks pass element starts, element ends and
 * character data on to an HtmlTextCollector. After each piece, the collector hands on any full
 * piece of text its TextOutlet holds. Skipped elements are tracked by depth so that everything
 * inside them is dropped, block elements end lines, and blanks collapse outside <pre>. finish
 * comes once, after the final chunk.
 */
#include "documents/html/html_text.hpp"

#include <libxml/HTMLparser.h>

#include <cstring>
#include <memory>
#include <new>

#include "base/ascii.hpp"
#include "documents/common/text_outlet.hpp"

namespace talvenor::documents {
namespace {

// Bytes of HTML given to the parser at a time; the interruption point is checked before each
// piece.
constexpr std::size_t kPieceSize = std::size_t{1} << 16;

// Elements whose contents are no text of the page.
// Word's pages keep their document properties in <xml> islands.
constexpr std::string_view kSkippedElements[] = {"head", "script",   "style", "template", "object",
                                                 "svg",  "noscript", "title", "xml"};
// Elements that end a line of text: blocks, list items, table cells and rows.
constexpr std::string_view kBlockElements[] = {
    "p",       "div",  "h1",       "h2",    "h3",      "h4",         "h5",     "h6",     "li",
    "dt",      "dd",   "tr",       "td",    "th",      "blockquote", "pre",    "table",  "ul",
    "ol",      "dl",   "hr",       "br",    "section", "article",    "header", "footer", "address",
    "caption", "form", "fieldset", "aside", "nav",     "figcaption", "main",
};

// A linear scan; names are compared without regard to ASCII case, as HTML tag names are.
template <std::size_t N>
bool listed(const std::string_view (&list)[N], std::string_view name) {
  for (const std::string_view entry : list) {
    if (base::equal_ignoring_ascii_case(entry, name)) return true;
  }
  return false;
}

std::string_view name_of(const xmlChar* name) {
  // A null name gives an empty view, which matches no listed element.
  return name ? std::string_view(reinterpret_cast<const char*>(name)) : std::string_view();
}

// Collects the text as the parser reports it: blanks collapse to one, outside <pre>. The text
// is handed on between the parser's calls, never from inside them, as nothing may be thrown
// through libxml2's frames.
class HtmlTextCollector {
 public:
  explicit HtmlTextCollector(const TextPieces& take) : text_(take) {}

  void start(std::string_view name) {
    // Inside a skipped element every start deepens the count, listed or not, so the matching ends
    // bring it back to zero: <script><b></b></script> goes 1, 2, 1, 0.
    if (skipped_depth_ > 0 || listed(kSkippedElements, name)) {
      ++skipped_depth_;
      return;
    }
    if (base::equal_ignoring_ascii_case(name, "pre")) ++preformatted_depth_;
    if (listed(kBlockElements, name)) end_line();
  }

  void end(std::string_view name) {
    if (skipped_depth_ > 0) {
      --skipped_depth_;
      return;
    }
    // The depth check keeps a stray </pre> from wrapping the count below zero.
    if (base::equal_ignoring_ascii_case(name, "pre") && preformatted_depth_ > 0) {
      --preformatted_depth_;
    }
    if (listed(kBlockElements, name)) end_line();
  }

  void characters(std::string_view text) {
    if (skipped_depth_ > 0) return;
    for (std::size_t at = 0; at < text.size(); ++at) {
      const char c = text[at];
      // U+00A0, the blank that does not break, which pages use to space words.
      const bool no_break_space = c == '\xC2' && at + 1 < text.size() && text[at + 1] == '\xA0';
      // Steps past the second byte so it is not read again as a character of its own.
      if (no_break_space) ++at;
      // Inside <pre>, newlines and tabs are kept as written; spaces still collapse.
      if (preformatted_depth_ > 0 && (c == '\n' || c == '\t')) {
        text_.text() += c;
        blank_pending_ = false;
      } else if (no_break_space || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
        // A blank becomes pending only after text on the same line, so blanks that begin a line,
        // or the output, are dropped.
        blank_pending_ = !text_.empty() && text_.last_byte() != '\n';
      } else {
        // The one space for a run of blanks is written only before the next visible byte, so
        // blanks at a line's end vanish.
        if (blank_pending_) text_.text() += ' ';
        blank_pending_ = false;
        text_.text() += c;
      }
    }
  }

  void hand_on_full_piece() { text_.hand_on_full_piece(); }
  void finish() {
    end_line();
    // Output that is nothing but one line end is cleared, so a page without text yields nothing.
    if (text_.size() == 1 && text_.text() == "\n") text_.text().clear();
    text_.finish();
  }

 private:
  // Drops any pending blank so no line begins with a space, and adds at most one line end, so
  // nested blocks such as <div><p> give one break.
  void end_line() {
    blank_pending_ = false;
    if (!text_.empty() && text_.last_byte() != '\n') text_.text() += '\n';
  }

  TextOutlet text_;
  std::size_t skipped_depth_ = 0;
  std::size_t preformatted_depth_ = 0;
  bool blank_pending_ = false;
};

// The context is the collector passed as user data to htmlCreatePushParserCtxt.
HtmlTextCollector& collector_of(void* context) { return *static_cast<HtmlTextCollector*>(context); }

void on_start(void* context, const xmlChar* name, const xmlChar**) {
  collector_of(context).start(name_of(name));
}
void on_end(void* context, const xmlChar* name) { collector_of(context).end(name_of(name)); }
void on_characters(void* context, const xmlChar* text, int length) {
  collector_of(context).characters(
      std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)));
}
// Script and style contents come as CDATA: they are skipped with their elements.
void on_cdata(void*, const xmlChar*, int) {}
// Parser warnings and errors are dropped; malformed HTML still yields what text was parsed.
void on_message(void*, const char*, ...) {}

struct ParserFree {
  void operator()(htmlParserCtxtPtr parser) const { htmlFreeParserCtxt(parser); }
};

}  // namespace

void html_text(std::string_view utf8_html, const TextPieces& take,
               const base::Interruption& interruption_point) {
  htmlSAXHandler handler;
  // Zeroing leaves every callback not set below null, so the parser reports nothing else.
  std::memset(&handler, 0, sizeof handler);
  handler.startElement = on_start;
  handler.endElement = on_end;
  handler.characters = on_characters;
  handler.cdataBlock = on_cdata;
  // Whitespace the parser calls ignorable still goes through the same blank collapsing.
  handler.ignorableWhitespace = on_characters;
  handler.warning = on_message;
  handler.error = on_message;
  HtmlTextCollector collector(take);
  const std::unique_ptr<htmlParserCtxt, ParserFree> parser(
      htmlCreatePushParserCtxt(&handler, &collector, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8));
  if (!parser) throw std::bad_alloc();
  // IGNORE_ENC keeps a charset declared in the page from overriding UTF-8, NOIMPLIED stops the
  // parser adding html and body elements, and NONET keeps it off the network.
  htmlCtxtUseOptions(parser.get(), HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                       HTML_PARSE_IGNORE_ENC | HTML_PARSE_NOIMPLIED);
  std::size_t at = 0;
  // A do-while, so empty input still sends one chunk of size 0, marked last, which lets the parser
  // finish.
  do {
    interruption_point();
    const std::size_t size = std::min(kPieceSize, utf8_html.size() - at);
    // The terminate flag is set only on the piece that reaches the end of the input.
    htmlParseChunk(parser.get(), utf8_html.data() + at, static_cast<int>(size),
                   at + size == utf8_html.size());
    // Text is handed on here, outside the parser's calls, so anything the outlet throws never
    // unwinds through libxml2.
    collector.hand_on_full_piece();
    at += size;
  } while (at < utf8_html.size());
  collector.finish();
}

}  // namespace talvenor::documents
