/*
 * Renders the layout: fills an RGB canvas, three bytes per pixel in row-major order, with the
 * background colour, then blends each placed word's coverage bitmap into it in its own colour.
 * Words are painted in layout order, so a later word blends over an earlier one wherever they
 * overlap.
 */
#include "wordcloud/picture.hpp"

#include "platform/fresh_memory.hpp"
#include "wordcloud/palette.hpp"

namespace talvenor::wordcloud {

namespace {

std::uint8_t blend(std::uint8_t under, std::uint8_t over, unsigned alpha) {
  // Adding 127 rounds to the nearest value: alpha 255 gives `over` and alpha 0 gives `under`
  // exactly.
  return static_cast<std::uint8_t>((under * (255 - alpha) + over * alpha + 127) / 255);
}

void paint(base::Image& image, const LaidOutWord& word, Rgb colour) {
  const fonts::WordBitmap& bitmap = word.bitmap;
  for (int row = 0; row < bitmap.height; ++row) {
    const int y = word.y + row;
    // Rows and columns that fall off the canvas are skipped, so a word that lies partly outside is
    // clipped.
    if (y < 0 || y >= image.height) continue;
    for (int col = 0; col < bitmap.width; ++col) {
      const int x = word.x + col;
      const unsigned alpha = bitmap.coverage[static_cast<std::size_t>(row) * bitmap.width + col];
      if (alpha == 0 || x < 0 || x >= image.width) continue;
      std::uint8_t* pixel = &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
      pixel[0] = blend(pixel[0], colour.r, alpha);
      pixel[1] = blend(pixel[1], colour.g, alpha);
      pixel[2] = blend(pixel[2], colour.b, alpha);
    }
  }
}

}  // namespace

base::Image draw_picture(const Layout& layout, int width, int height) {
  base::Image image{width, height, {}};
  // Row by row from one painted row: each byte is written once, never zeroed first.
  std::vector<std::uint8_t> row;
  row.reserve(static_cast<std::size_t>(width) * 3);
  for (int x = 0; x < width; ++x) {
    row.insert(row.end(), {background_colour.r, background_colour.g, background_colour.b});
  }
  image.rgb.reserve(row.size() * static_cast<std::size_t>(height));
  platform::commit_before_writing(image.rgb.data(), image.rgb.capacity());
  // Every insert stays within the reserved capacity, so the buffer never moves from the address
  // committed above.
  for (int y = 0; y < height; ++y) image.rgb.insert(image.rgb.end(), row.begin(), row.end());
  for (const auto& word : layout.placed) paint(image, word, word.colour);
  return image;
}

}  // namespace talvenor::wordcloud
