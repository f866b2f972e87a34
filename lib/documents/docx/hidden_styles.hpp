#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "documents/docx/xml_stream_parser.hpp"

namespace talvenor::documents {

// Gathers, from a WordprocessingML styles part as it streams by, the character styles whose
// text is hidden (w:vanish in the style's run properties, or in a style it is based on).
class HiddenStyleCollector : public XmlContentHandler {
 public:
  void start_element(std::string_view name, const char** attributes) override;
  void end_element(std::string_view name) override;
  void characters(std::string_view) override {}

  // The identifiers of the hidden character styles.
  std::unordered_set<std::string> hidden_styles() const;

 private:
  struct Style {
    std::string based_on;
    std::optional<bool> hidden;  // unset: as the style it is based on
  };

  std::unordered_map<std::string, Style> styles_;
  Style* current_ = nullptr;  // inside a character style's w:style
  std::size_t run_properties_depth_ = 0;
};

}  // namespace talvenor::documents
