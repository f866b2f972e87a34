#include "window/path_end.hpp"

#include <cstddef>
#include <vector>

#include "base/utf8.hpp"

namespace talvenor {
namespace {

constexpr const char* kEllipsis = "…";

// Byte offsets where a character of `text` starts, and its end.
std::vector<std::size_t> character_starts(const std::string& text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); i += base::code_point_at(text, i).length) {
    starts.push_back(i);
  }
  starts.push_back(text.size());
  return starts;
}

}  // namespace

std::string path_end_that_fits(tk::Interpreter& interp, const tk::Obj& font,
                               const std::string& path, int width) {
  if (tk::text_width(interp, font, path) <= width) return path;
  const std::vector<std::size_t> starts = character_starts(path);
  const auto shown = [&](std::size_t start) { return kEllipsis + path.substr(start); };
  // The first start whose end fits: ends only grow narrower as the start moves right.
  std::size_t low = 1;
  std::size_t high = starts.size() - 1;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (tk::text_width(interp, font, shown(starts[middle])) <= width) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  return shown(starts[low]);
}

}  // namespace talvenor
