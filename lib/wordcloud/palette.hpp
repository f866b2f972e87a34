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

// A colour in the Oklab space, where distances follow how different colours look.
struct Oklab {
  double l = 0;
  double a = 0;
  double b = 0;
};

Oklab to_oklab(Rgb colour);
Rgb from_oklab(const Oklab& colour);  // the nearest colour of the sRGB gamut
double oklab_distance(const Oklab& x, const Oklab& y);

// How far apart two colours stand in lightness: the ratio of their relative luminances, each
// plus 0.05, from 1 (alike) to 21 (black on white).
double contrast_ratio(Rgb x, Rgb y);

// The palette's colours, darkest first: palette_colour(t) is entry round(255 t).
inline constexpr int palette_entries = 256;
Rgb palette_entry(int index);

// A colour of a perceptually uniform ramp (blue through teal and green to yellow, its points
// evenly spaced in the Oklab space), `t` from 0 to 1. The ramp's darkest part is left out, so
// every colour reads well on the background.
Rgb palette_colour(double t);

}  // namespace talvenor::wordcloud
