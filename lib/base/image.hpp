#pragma once

#include <cstdint>
#include <vector>

namespace talvenor::base {

// An RGB picture: 3 bytes a pixel, rows from top to bottom, no padding.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

}  // namespace talvenor::base
