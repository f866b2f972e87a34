#pragma once

#include <cstdint>

namespace talvenor::wordcloud {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
};

// The canvas colour: a deep navy, dark enough that every palette colour stands out on it.
inline constexpr Rgb background_colour{13, 17, 38};

// A colour of a perceptually uniform ramp (blue through teal and green to yellow, its points
// evenly spaced in the Oklab space), `t` from 0 to 1. The ramp's darkest part is left out, so
// every colour reads well on the background.
Rgb palette_colour(double t);

}  // namespace talvenor::wordcloud
