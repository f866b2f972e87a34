#pragma once

#include "base/image.hpp"
#include "wordcloud/layout.hpp"

namespace talvenor::wordcloud {

// Paints the laid-out words onto the background, each in its colour, blending its antialiased
// coverage into the canvas.
base::Image draw_picture(const Layout& layout, int width, int height);

}  // namespace talvenor::wordcloud
