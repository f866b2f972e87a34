/*
 * Builds an output picture's file name from a document path by taking the name after the last
 * slash, cutting it at its last dot and adding a suffix.
 */
#include "wordcloud/output_name.hpp"

namespace talvenor::wordcloud {

std::string output_name(std::string_view document_path_utf8) {
  std::string_view name = document_path_utf8;
  if (const auto slash = name.rfind('/'); slash != std::string_view::npos) {
    name = name.substr(slash + 1);
  }
  // For example, "notes/a.b.txt" keeps "a.b" and gives "a.b_词云.jpg".
  const auto last_dot = name.rfind('.');
  const std::string_view stem =
      last_dot == std::string_view::npos ? std::string_view{} : name.substr(0, last_dot);
  return std::string(stem) + "_词云.jpg";
}

}  // namespace talvenor::wordcloud
