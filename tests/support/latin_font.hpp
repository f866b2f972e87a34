#pragma once

#include <filesystem>
#include <stdexcept>

#include "fonts/catalog/font_catalog.hpp"

namespace talvenor::testing {

// A Latin, Greek, Cyrillic, Hebrew and Arabic font without a single Chinese character.
inline std::filesystem::path latin_font() {
  const auto found = fonts::installed_fonts_of_family("DejaVu Sans");
  if (found.empty()) throw std::runtime_error("DejaVu Sans is not installed");
  return found.front().path;
}

}  // namespace talvenor::testing
