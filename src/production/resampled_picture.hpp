#pragma once

#include "base/image.hpp"

namespace talvenor {

// `picture` drawn anew at `width` x `height` (both above zero): each new pixel is the average
// of the part of the picture it covers, so a smaller copy keeps thin strokes as lighter ones
// and a larger one keeps edges sharp.
base::Image resampled(const base::Image& picture, int width, int height);

}  // namespace talvenor
