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
    : candidates_(candidates),
      rasteriser_(rasteriser),
      max_extent_(max_extent),
      margin_(margin),
      upright_(candidates.size()),
      upright_shaped_(candidates.size(), false) {}

std::uint64_t RenderedWords::key(std::size_t candidate, int size, bool vertical) {
  return (static_cast<std::uint64_t>(candidate) << 32) | (static_cast<std::uint64_t>(size) << 1) |
         (vertical ? 1 : 0);
}

void RenderedWords::make_room() {
  if (cached_bytes_ <= max_cached_bytes) return;
  masks_.clear();
  line_boxes_.clear();
  cached_bytes_ = 0;
}

const fonts::FontRuns* RenderedWords::upright_runs(std::size_t candidate) {
  if (!upright_shaped_[candidate]) {
    const Candidate& c = candidates_[candidate];
    upright_[candidate] = rasteriser_.upright_runs(c.text, c.runs);
    upright_shaped_[candidate] = true;
  }
  return upright_[candidate] ? &*upright_[candidate] : nullptr;
}

Orientation RenderedWords::orientation(std::size_t candidate, bool vertical) {
  if (!vertical) return Orientation::horizontal;
  return upright_runs(candidate) != nullptr ? Orientation::upright : Orientation::rotated;
}

std::optional<fonts::WordBitmap> RenderedWords::render(std::size_t candidate, int size,
                                                       bool vertical) {
  const fonts::FontRuns* upright = vertical ? upright_runs(candidate) : nullptr;
  auto bitmap = rasteriser_.render(upright != nullptr ? *upright : candidates_[candidate].runs,
                                   size, max_extent_);
  if (!bitmap || bitmap->width == 0) return std::nullopt;
  if (vertical && upright == nullptr) return fonts::rotated_left(*bitmap);
  return bitmap;
}

// The entry of `cache` under `key`, made by `make` (and counted by `bytes`) when it is not
// there; null when the word draws nothing.
template <typename T, typename Make, typename Bytes>
const T* RenderedWords::kept(std::unordered_map<std::uint64_t, std::optional<T>>& cache,
                             std::uint64_t key, const Make& make, const Bytes& bytes) {
  auto known = cache.find(key);
  if (known == cache.end()) {
    make_room();
    std::optional<T> made = make();
    if (made) cached_bytes_ += bytes(*made);
    known = cache.emplace(key, std::move(made)).first;
  }
  return known->second ? &*known->second : nullptr;
}

const InkMask* RenderedWords::mask(std::size_t candidate, int size, bool vertical) {
  const auto make = [&]() -> std::optional<InkMask> {
    const auto bitmap = render(candidate, size, vertical);
    if (!bitmap) return std::nullopt;
    const int end_gap =
        std::max(2, static_cast<int>(std::lround(candidates_[candidate].end_gap * size)));
    return ink_mask(*bitmap, vertical, margin_, end_gap);
  };
  return kept(masks_, key(candidate, size, vertical), make,
              [](const InkMask& mask) { return mask.runs.size() * sizeof(InkMask::Run); });
}

std::optional<LineBox> RenderedWords::line_box(std::size_t candidate, int size) {
  const auto make = [&]() -> std::optional<LineBox> {
    const auto bitmap = render(candidate, size, false);
    if (!bitmap) return std::nullopt;
    return LineBox{bitmap->width, bitmap->height, bitmap->baseline};
  };
  const LineBox* box = kept(line_boxes_, key(candidate, size, false), make,
                            [](const LineBox&) { return sizeof(LineBox); });
  return box != nullptr ? std::optional(*box) : std::nullopt;
}

}  // namespace talvenor::wordcloud
