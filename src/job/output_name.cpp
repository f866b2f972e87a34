/*
 * Builds the picture's file name from the last component of a document path, keeping everything
 * before that component's final dot.
 */
#include "job/output_name.hpp"

#include "platform/utf8_path.hpp"

namespace talvenor::wordcloud {

std::string output_name(std::string_view document_path_utf8) {
  const std::string_view name = platform::file_name_part(document_path_utf8);
  const auto last_dot = name.rfind('.');
  // A name that starts with its only dot, such as ".txt", also gives an empty stem and so just the
  // suffix.
  const std::string_view stem =
      last_dot == std::string_view::npos ? std::string_view{} : name.substr(0, last_dot);
  return std::string(stem) + "_词云.jpg";
}

}  // namespace talvenor::wordcloud
