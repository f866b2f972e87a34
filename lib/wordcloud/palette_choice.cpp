#include "wordcloud/palette_choice.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

#include "base/random.hpp"
#include "wordcloud/palette.hpp"

namespace talvenor::wordcloud {

namespace {

constexpr int small_size = 24;  // pixels: smaller words need more contrast
constexpr double small_contrast = 4.5;
constexpr double large_contrast = 3.0;

// Beside the palette's own ramp, lanes that follow it a little lighter, a little darker and a
// little greyer: where a word's neighbours have taken the ramp's colours near its own, one of
// these still parts it from them with the ramp's hues.
struct Lane {
  double lighter;
  double chroma;
};
constexpr std::array<Lane, 4> lanes{{{0, 1}, {0.09, 1}, {-0.09, 1}, {0, 0.45}}};

struct Entry {
  Rgb rgb;
  Oklab lab;
  double contrast = 0;  // against the background
};

constexpr std::size_t entry_count = lanes.size() * palette_entries;

// Lane by lane, the ramp's order within each. An entry is made when first asked for: most
// words take one of the first few entries they look at.
class Entries {
 public:
  const Entry& operator[](std::size_t index) {
    auto& entry = made_[index];
    if (!entry) entry = make(index);
    return *entry;
  }

 private:
  static Entry make(std::size_t index) {
    const Lane& lane = lanes[index / palette_entries];
    const Oklab ramp = to_oklab(palette_entry(static_cast<int>(index % palette_entries)));
    const Rgb rgb = from_oklab({ramp.l + lane.lighter, ramp.a * lane.chroma, ramp.b * lane.chroma});
    return {rgb, to_oklab(rgb), contrast_ratio(rgb, background_colour)};
  }

  std::array<std::optional<Entry>, entry_count> made_{};
};

// The least distance of entry `index` from the entries `taken`.
double nearest_taken(Entries& entries, std::size_t index, const std::vector<std::size_t>& taken) {
  double nearest = std::numeric_limits<double>::infinity();
  const Oklab lab = entries[index].lab;
  for (const std::size_t other : taken) {
    nearest = std::min(nearest, oklab_distance(lab, entries[other].lab));
  }
  return nearest;
}

// The entry nearest `drawn` on the ramp, then on the other lanes, with the contrast `needed`
// and far enough from every entry of `taken`; else the one with that contrast farthest from
// them.
std::size_t choose_entry(Entries& entries, int drawn, double needed,
                         const std::vector<std::size_t>& taken) {
  std::size_t farthest = palette_entries - 1;
  double farthest_distance = -1;
  for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
    for (int step = 0; step < 2 * palette_entries; ++step) {
      const int i = drawn + (step % 2 == 0 ? step / 2 : -(step / 2 + 1));
      if (i < 0 || i >= palette_entries) continue;
      const std::size_t index = lane * palette_entries + static_cast<std::size_t>(i);
      if (entries[index].contrast < needed) continue;
      const double distance = nearest_taken(entries, index, taken);
      if (distance >= neighbour_colour_distance) return index;
      if (distance > farthest_distance) {
        farthest_distance = distance;
        farthest = index;
      }
    }
  }
  return farthest;
}

// The words in the order they are coloured: each time, of the words left, the one with the
// fewest neighbours left is set aside to be coloured after them, so that each word meets few
// coloured neighbours.
std::vector<std::size_t> colouring_order(const std::vector<std::vector<std::size_t>>& near) {
  std::vector<std::size_t> left_degree;
  left_degree.reserve(near.size());
  for (const auto& neighbours : near) left_degree.push_back(neighbours.size());
  std::vector<bool> set_aside(near.size(), false);
  std::vector<std::size_t> order;
  for (std::size_t round = 0; round < near.size(); ++round) {
    std::size_t fewest = near.size();
    for (std::size_t i = 0; i < near.size(); ++i) {
      if (!set_aside[i] && (fewest == near.size() || left_degree[i] < left_degree[fewest])) {
        fewest = i;
      }
    }
    set_aside[fewest] = true;
    order.push_back(fewest);
    for (const std::size_t j : near[fewest]) --left_degree[j];
  }
  std::reverse(order.begin(), order.end());
  return order;
}

}  // namespace

double contrast_needed(int size) { return size < small_size ? small_contrast : large_contrast; }

bool near_each_other(const LaidOutWord& a, const LaidOutWord& b) {
  const int gap_x = std::max({0, b.x - (a.x + a.bitmap.width), a.x - (b.x + b.bitmap.width)});
  const int gap_y = std::max({0, b.y - (a.y + a.bitmap.height), a.y - (b.y + b.bitmap.height)});
  const auto squared = [](int value) { return static_cast<std::int64_t>(value) * value; };
  return squared(gap_x) + squared(gap_y) <= squared(std::min(a.size, b.size));
}

void colour_words(std::vector<LaidOutWord>& words, std::uint64_t seed) {
  base::Random random(seed ^ 0xC01D'C0DE'0000'0000ULL);
  std::vector<int> drawn;
  std::vector<std::vector<std::size_t>> near(words.size());
  for (std::size_t i = 0; i < words.size(); ++i) {
    drawn.push_back(static_cast<int>(std::lround(random.unit() * (palette_entries - 1))));
    for (std::size_t j = 0; j < i; ++j) {
      if (!near_each_other(words[i], words[j])) continue;
      near[i].push_back(j);
      near[j].push_back(i);
    }
  }
  Entries entries;
  std::vector<std::size_t> chosen(words.size(), entry_count);
  std::vector<std::size_t> taken;
  for (const std::size_t i : colouring_order(near)) {
    taken.clear();
    for (const std::size_t j : near[i]) {
      if (chosen[j] < entry_count) taken.push_back(chosen[j]);
    }
    chosen[i] = choose_entry(entries, drawn[i], contrast_needed(words[i].size), taken);
    words[i].colour = entries[chosen[i]].rgb;
  }
}

}  // namespace talvenor::wordcloud
