#pragma once

#include <expat.h>

#include <cstddef>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace talvenor::documents {

// Receives what an XmlStreamParser finds. Element and attribute names are the namespace URI
// and the local name with one blank between them ("uri local"), or the bare local name when
// the name has no namespace.
class XmlContentHandler {
 public:
  virtual ~XmlContentHandler() = default;
  // `attributes` holds name, value pairs and ends with a null pointer.
  virtual void start_element(std::string_view name, const char** attributes) = 0;
  virtual void end_element(std::string_view name) = 0;
  virtual void characters(std::string_view text) = 0;
};

// An expat parser with namespace processing that takes a document piece by piece. It refuses
// any DOCTYPE declaration, so no entity is ever declared or fetched, and elements nested
// deeper than a bound. Failures are DocumentProblems; an exception thrown by the handler is
// carried past expat and thrown again from feed() or finish().
class XmlStreamParser {
 public:
  explicit XmlStreamParser(XmlContentHandler& handler);

  void feed(std::string_view piece);
  void finish();

 private:
  static void XMLCALL on_start(void* self, const XML_Char* name, const XML_Char** attributes);
  static void XMLCALL on_end(void* self, const XML_Char* name);
  static void XMLCALL on_characters(void* self, const XML_Char* text, int length);
  static void XMLCALL on_doctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*,
                                 int);

  template <typename Call>
  void guarded(Call call);
  void stop(std::string reason);
  void parse(const char* data, std::size_t size, bool last);

  struct ParserFree {
    void operator()(XML_Parser parser) const { XML_ParserFree(parser); }
  };
  std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserFree> parser_;
  XmlContentHandler& handler_;
  std::size_t depth_ = 0;
  std::string refusal_;
  std::exception_ptr handler_failure_;
};

}  // namespace talvenor::documents
