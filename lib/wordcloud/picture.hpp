#pragma once

#include <cstdint>

#include "base/image.hpp"
#include "wordcloud/layout.hpp"

namespace talvenor::wordcloud {

// Paints the laid-out words onto the background, each in a palette colour drawn from a
// generator seeded with `seed`, blending its antialiased coverage into the canvas.
base::Image draw_picture(const Layout& layout, int width, int height, std::uint64_t seed);

}  // namespace talvenor::wordcloud
