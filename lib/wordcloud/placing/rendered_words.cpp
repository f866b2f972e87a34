#include "wordcloud/placing/rendered_words.hpp"

#include <algorithm>
#include <cmath>

namespace talvenor::wordcloud {

namespace {

// What the search keeps rendered, beyond which it starts afresh.
constexpr std::size_t max_cached_bytes = std::size_t{64} * 1024 * 1024;

}  // namespace

RenderedWords::RenderedWords(const std::vector<Candidate>& candidates,
                             fonts::WordRasteriser& rasteriser, int max_extent, int margin)
    : candidates_(candidates), rasteriser_(rasteriser), max_extent_(max_extent), margin_(margin) {}

std::uint64_t RenderedWords::key(std::size_t candidate, int size, bool vertical) {
  return (static_cast<std::uint64_t>(candidate) << 32) | (static_cast<std::uint64_t>(size) << 1) |
         (vertical ? 1 : 0);
}

void RenderedWords::make_room() {
  if (cached_bytes_ <= max_cached_bytes) return;
  masks_.clear();
  line_bitmaps_.clear();
  cached_bytes_ = 0;
}

std::optional<fonts::WordBitmap> RenderedWords::render(std::size_t candidate, int size,
                                                       bool vertical) {
  const Candidate& c = candidates_[candidate];
  const bool upright = vertical && c.upright;
  auto bitmap = rasteriser_.render(upright ? *c.upright : c.runs, size, max_extent_);
  if (!bitmap || bitmap->width == 0) return std::nullopt;
  if (vertical && !upright) return fonts::rotated_left(*bitmap);
  return bitmap;
}

const InkMask* RenderedWords::mask(std::size_t candidate, int size, bool vertical) {
  const std::uint64_t wanted = key(candidate, size, vertical);
  if (const auto known = masks_.find(wanted); known != masks_.end()) {
    return known->second ? &*known->second : nullptr;
  }
  make_room();
  std::optional<InkMask> made;
  if (const auto bitmap = render(candidate, size, vertical)) {
    const int end_gap =
        std::max(2, static_cast<int>(std::lround(candidates_[candidate].end_gap * size)));
    made = ink_mask(*bitmap, vertical, margin_, end_gap);
    cached_bytes_ += made->runs.size() * sizeof(InkMask::Run);
  }
  const auto& kept = masks_.emplace(wanted, std::move(made)).first->second;
  return kept ? &*kept : nullptr;
}

const fonts::WordBitmap* RenderedWords::line_bitmap(std::size_t candidate, int size) {
  const std::uint64_t wanted = key(candidate, size, false);
  if (const auto known = line_bitmaps_.find(wanted); known != line_bitmaps_.end()) {
    return known->second ? &*known->second : nullptr;
  }
  make_room();
  auto made = render(candidate, size, false);
  if (made) cached_bytes_ += made->coverage.size();
  const auto& kept = line_bitmaps_.emplace(wanted, std::move(made)).first->second;
  return kept ? &*kept : nullptr;
}

}  // namespace talvenor::wordcloud
