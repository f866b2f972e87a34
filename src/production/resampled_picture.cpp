/*
 * Resizes an RGB picture by area averaging, one axis at a time. covers() finds, for each target
 * index along an axis, the source pixels it overlaps and the weight of each; resampled applies
 * these across every row into a buffer of doubles, then down its columns, rounding only once at
 * the end.
 */
#include "production/resampled_picture.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <vector>

namespace talvenor {
namespace {

// The source pixels one target pixel covers along an axis, with the share each has in it.
struct Cover {
  int first = 0;
  std::vector<double> shares;
};

// For 3 source pixels into 2, step is 1.5: target 0 takes source 0 at 0.667 and source 1 at 0.333;
// target 1 takes source 1 at 0.333 and source 2 at 0.667. For 2 into 4, each target takes a single
// source pixel at share 1.
std::vector<Cover> covers(int from, int to) {
  const double step = static_cast<double>(from) / to;
  std::vector<Cover> result(static_cast<std::size_t>(to));
  for (int i = 0; i < to; ++i) {
    const double start = i * step;
    // Clamped so that rounding in i * step cannot reach past the last source pixel.
    const double end = std::min<double>(from, (i + 1) * step);
    Cover& cover = result[static_cast<std::size_t>(i)];
    // Keeps the first index inside the axis when start rounds up to `from`.
    cover.first = std::min(from - 1, static_cast<int>(start));
    for (int source = cover.first; source < from && source < end; ++source) {
      const double part = std::min<double>(end, source + 1) - std::max<double>(start, source);
      // Dividing by the covered length makes each cover's shares sum to 1.
      cover.shares.push_back(part / (end - start));
    }
  }
  return result;
}

// Offset of pixel (x, y)'s red byte in row-major 3-byte pixels; at(0, height, width) is the whole
// buffer's size.
std::size_t at(int x, int y, int width) {
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
          static_cast<std::size_t>(x)) *
         3;
}

}  // namespace

base::Image resampled(const base::Image& picture, int width, int height) {
  // A zero size would divide by zero in covers().
  if (width <= 0 || height <= 0 || picture.width <= 0 || picture.height <= 0) {
    throw std::invalid_argument("a picture can only be resampled between sizes above zero");
  }
  const std::vector<Cover> across = covers(picture.width, width);
  const std::vector<Cover> down = covers(picture.height, height);
  // Across first, into rows of the new width and the old height; then down.
  std::vector<double> rows(static_cast<std::size_t>(width) * picture.height * 3);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Cover& cover = across[static_cast<std::size_t>(x)];
      for (std::size_t k = 0; k < cover.shares.size(); ++k) {
        const std::size_t from = at(cover.first + static_cast<int>(k), y, picture.width);
        for (std::size_t c = 0; c < 3; ++c) {
          rows[at(x, y, width) + c] += cover.shares[k] * picture.rgb[from + c];
        }
      }
    }
  }
  base::Image result{width, height, std::vector<std::uint8_t>(at(0, height, width))};
  for (int y = 0; y < height; ++y) {
    const Cover& cover = down[static_cast<std::size_t>(y)];
    for (int x = 0; x < width; ++x) {
      for (std::size_t c = 0; c < 3; ++c) {
        double value = 0;
        for (std::size_t k = 0; k < cover.shares.size(); ++k) {
          value += cover.shares[k] * rows[at(x, cover.first + static_cast<int>(k), width) + c];
        }
        // Shares summing to 1 keep the value within 0 to 255 except for rounding, which the clamp
        // absorbs.
        result.rgb[at(x, y, width) + c] =
            static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
      }
    }
  }
  return result;
}

}  // namespace talvenor
