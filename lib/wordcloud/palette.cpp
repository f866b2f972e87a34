/*
 * Converts colours between 8-bit sRGB and the Oklab space, measures how far apart two colours look
 * and how far apart they stand in luminance, and builds the word palette. The palette is a
 * 256-entry table made once, on the first call to palette_entry, by sampling a ramp that blends
 * six control points in Oklab. Only the upper 72% of the ramp is sampled, and palette_colour maps
 * a fraction onto that table.
 */
#include "wordcloud/palette.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace talvenor::wordcloud {

namespace {

// The sRGB transfer curve, from an encoded channel in 0..1 to linear light; below the threshold it
// is a straight line, so the curve stays finite near zero.
double to_linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double from_linear(double c) {
  return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

}  // namespace

Oklab to_oklab(Rgb colour) {
  const double r = to_linear(colour.r / 255.0), g = to_linear(colour.g / 255.0),
               b = to_linear(colour.b / 255.0);
  const double l = std::cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  const double m = std::cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  const double s = std::cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  return {0.2104542553 * l + 0.7936177850 * m - 0.0040720468 * s,
          1.9779984951 * l - 2.4285922050 * m + 0.4505937099 * s,
          0.0259040371 * l + 0.7827717662 * m - 0.8086757660 * s};
}

double oklab_distance(const Oklab& x, const Oklab& y) {
  return std::sqrt((x.l - y.l) * (x.l - y.l) + (x.a - y.a) * (x.a - y.a) +
                   (x.b - y.b) * (x.b - y.b));
}

double contrast_ratio(Rgb x, Rgb y) {
  const auto luminance = [](Rgb c) {
    return 0.2126 * to_linear(c.r / 255.0) + 0.7152 * to_linear(c.g / 255.0) +
           0.0722 * to_linear(c.b / 255.0);
  };
  const double lx = luminance(x), ly = luminance(y);
  // Adding 0.05 keeps black from dividing by zero: white on black gives (1 + 0.05) / (0 + 0.05) =
  // 21.
  return (std::max(lx, ly) + 0.05) / (std::min(lx, ly) + 0.05);
}

namespace {

std::uint8_t to_byte(double linear) {
  // Oklab points between sRGB colours can fall outside the gamut, so each linear channel is
  // clamped to 0..1 before it is encoded.
  const double c = from_linear(std::clamp(linear, 0.0, 1.0));
  return static_cast<std::uint8_t>(std::lround(c * 255.0));
}

}  // namespace

Rgb from_oklab(const Oklab& lab) {
  const double l = std::pow(lab.l + 0.3963377774 * lab.a + 0.2158037573 * lab.b, 3);
  const double m = std::pow(lab.l - 0.1055613458 * lab.a - 0.0638541728 * lab.b, 3);
  const double s = std::pow(lab.l - 0.0894841775 * lab.a - 1.2914855480 * lab.b, 3);
  return {to_byte(4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s),
          to_byte(-1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s),
          to_byte(-0.0041960863 * l - 0.7034186147 * m + 1.7076147010 * s)};
}

namespace {

// The ramp's control points, darkest first; the first is the part left out.
constexpr std::array<Rgb, 6> control_points{
    {{52, 30, 110}, {45, 90, 170}, {30, 150, 170}, {60, 190, 120}, {170, 215, 60}, {250, 230, 60}}};
constexpr double darkest_used = 0.28;

Rgb ramp(double t) {
  const double position = t * (control_points.size() - 1);
  const auto segment =
      std::min<std::size_t>(static_cast<std::size_t>(position), control_points.size() - 2);
  const double f = position - static_cast<double>(segment);
  const Oklab a = to_oklab(control_points[segment]), b = to_oklab(control_points[segment + 1]);
  return from_oklab({a.l + (b.l - a.l) * f, a.a + (b.a - a.a) * f, a.b + (b.b - a.b) * f});
}

std::array<Rgb, palette_entries> make_table() {
  std::array<Rgb, palette_entries> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    // Entry 0 samples t = 0.28, position 1.4, and entry 255 samples t = 1.
    table[i] = ramp(darkest_used + (1.0 - darkest_used) * static_cast<double>(i) / 255.0);
  }
  return table;
}

}  // namespace

Rgb palette_entry(int index) {
  // Built on the first call only, and the language makes that initialisation thread-safe.
  static const std::array<Rgb, palette_entries> table = make_table();
  // Indexes out of range take the nearest end: -3 gives entry 0, 300 gives entry 255.
  return table[static_cast<std::size_t>(std::clamp(index, 0, palette_entries - 1))];
}

Rgb palette_colour(double t) {
  // For example, t = 0.5 gives 127.5, which rounds to entry 128.
  return palette_entry(static_cast<int>(std::lround(std::clamp(t, 0.0, 1.0) * 255.0)));
}

}  // namespace talvenor::wordcloud
