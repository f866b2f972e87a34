/*
 * Wraps expat so that handlers can be C++ objects that throw. The static callbacks recover the
 * parser from expat's user data and track nesting depth. They forward to the handler through
 * guarded, which catches any exception, stores it and stops expat. Refusals from stop, for excess
 * depth or a DOCTYPE, are stored the same way. When XML_Parse then fails, parse throws the stored
 * handler exception first, then the refusal, then expat's own error.
 */
#include "documents/docx/xml_stream_parser.hpp"

#include <new>

#include "documents/common/document_problem.hpp"

namespace talvenor::documents {
namespace {

// With a blank separator, expat reports namespaced names as "uri local".
constexpr XML_Char kNamespaceSeparator = ' ';
// Far deeper than any word processor nests, far shallower than a hostile file might.
constexpr std::size_t kMaxDepth = 10000;

}  // namespace

XmlStreamParser::XmlStreamParser(XmlContentHandler& handler)
    : parser_(XML_ParserCreateNS(nullptr, kNamespaceSeparator)), handler_(handler) {
  if (!parser_) throw std::bad_alloc();
  XML_Parser parser = parser_.get();
  XML_SetUserData(parser, this);
  XML_SetElementHandler(parser, on_start, on_end);
  XML_SetCharacterDataHandler(parser, on_characters);
  // The refusal stops parsing at the DOCTYPE itself.
  XML_SetStartDoctypeDeclHandler(parser, on_doctype);
  XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

void XmlStreamParser::feed(std::string_view piece) { parse(piece.data(), piece.size(), false); }

void XmlStreamParser::finish() { parse(nullptr, 0, true); }

void XmlStreamParser::parse(const char* data, std::size_t size, bool last) {
  const XML_Status status =
      XML_Parse(parser_.get(), data, static_cast<int>(size), last ? XML_TRUE : XML_FALSE);
  if (status == XML_STATUS_OK) return;
  // A stopped parser fails with expat's abort error, so the stored cause is thrown instead of that
  // error.
  if (handler_failure_) std::rethrow_exception(handler_failure_);
  if (!refusal_.empty()) throw DocumentProblem(refusal_);
  const XML_Error error = XML_GetErrorCode(parser_.get());
  // Running out of memory surfaces as bad_alloc, not as a damaged document.
  if (error == XML_ERROR_NO_MEMORY) throw std::bad_alloc();
  throw DocumentProblem("it is damaged (its XML is broken at line " +
                        std::to_string(XML_GetCurrentLineNumber(parser_.get())) + ": " +
                        XML_ErrorString(error) + ")");
}

template <typename Call>
void XmlStreamParser::guarded(Call call) {
  // expat may still call a handler or two after it was told to stop.
  if (handler_failure_ || !refusal_.empty()) return;
  // Exceptions must not unwind through expat's C frames: keep the first and stop.
  try {
    call();
  } catch (...) {
    handler_failure_ = std::current_exception();
    // XML_FALSE makes the stop final rather than resumable.
    XML_StopParser(parser_.get(), XML_FALSE);
  }
}

void XmlStreamParser::stop(std::string reason) {
  // Only the first reason is kept.
  if (!refusal_.empty()) return;
  refusal_ = std::move(reason);
  XML_StopParser(parser_.get(), XML_FALSE);
}

void XMLCALL XmlStreamParser::on_start(void* self, const XML_Char* name,
                                       const XML_Char** attributes) {
  auto& parser = *static_cast<XmlStreamParser*>(self);
  // Depth is counted before the handler runs, so the element that opens level 10001 stops the
  // parse and never reaches the handler.
  if (++parser.depth_ > kMaxDepth) {
    parser.stop("it is damaged (its XML is nested too deeply)");
    return;
  }
  parser.guarded([&] { parser.handler_.start_element(name, attributes); });
}

void XMLCALL XmlStreamParser::on_end(void* self, const XML_Char* name) {
  auto& parser = *static_cast<XmlStreamParser*>(self);
  --parser.depth_;
  parser.guarded([&] { parser.handler_.end_element(name); });
}

void XMLCALL XmlStreamParser::on_characters(void* self, const XML_Char* text, int length) {
  auto& parser = *static_cast<XmlStreamParser*>(self);
  parser.guarded([&] {
    parser.handler_.characters(std::string_view(text, static_cast<std::size_t>(length)));
  });
}

void XMLCALL XmlStreamParser::on_doctype(void* self, const XML_Char*, const XML_Char*,
                                         const XML_Char*, int) {
  // A DOCTYPE is refused as soon as its declaration begins.
  static_cast<XmlStreamParser*>(self)->stop(
      "it is damaged or hostile (its XML has a DOCTYPE declaration, which DOCX never uses)");
}

}  // namespace talvenor::documents
