#pragma once

#include <cstdint>

#include "base/image.hpp"

namespace talvenor::jpeg {

// Smooth colour gradients with a bright block: something JPEG keeps close to the original.
inline base::Image synthetic_image(int width, int height, int shade = 0) {
  base::Image image{width, height, {}};
  image.rgb.reserve(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool in_block = x > width / 4 && x < width / 2 && y > height / 4 && y < height / 2;
      image.rgb.push_back(static_cast<std::uint8_t>(in_block ? 240 : (x * 255) / width));
      image.rgb.push_back(static_cast<std::uint8_t>(in_block ? 200 : (y * 255) / height));
      image.rgb.push_back(static_cast<std::uint8_t>((shade + x + y) % 256));
    }
  }
  return image;
}

}  // namespace talvenor::jpeg
