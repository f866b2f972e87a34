/*
 * Caches the ink masks the placement search tests and the line boxes the line layout measures,
 * keyed by candidate, size and direction, and renders them through one shared rasteriser. The
 * search thread asks through mask and line_box, while the worker fills the same cache through
 * prepare. cache_lock_ guards the maps and is never held while rendering. A mask the worker is
 * making is waited for rather than made twice, and the worker's exception is rethrown on the
 * search's thread.
 */
#include "wordcloud/placing/rendered_words.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace talvenor::wordcloud {

namespace {

// What the search keeps rendered, beyond which it starts afresh.
constexpr std::size_t max_cached_bytes = std::size_t{64} * 1024 * 1024;

std::size_t bytes_of(const InkMask& mask) { return mask.runs.size() * sizeof(InkMask::Run); }

}  // namespace

RenderedWords::RenderedWords(const std::vector<Candidate>& candidates,
                             fonts::WordRasteriser& rasteriser, int max_extent, int margin)
    : candidates_(candidates),
      rasteriser_(rasteriser),
      max_extent_(max_extent),
      margin_(margin),
      upright_(candidates.size()),
      upright_shaped_(candidates.size(), false) {}

RenderedWords::Key RenderedWords::key(std::size_t candidate, int size, bool vertical) {
  // The candidate sits in the high 32 bits, with the size and then the direction below it:
  // candidate 3, size 40, vertical gives (3 << 32) | 81, which is 0x300000051.
  return (static_cast<Key>(candidate) << 32) | (static_cast<Key>(size) << 1) | (vertical ? 1 : 0);
}

void RenderedWords::make_room() {
  // Callers hold cache_lock_. Once the counted bytes pass 64 MiB everything is dropped, so masks
  // handed out earlier must not be used after this call.
  if (cached_bytes_ <= max_cached_bytes) return;
  masks_.clear();
  line_boxes_.clear();
  cached_bytes_ = 0;
}

// Shaped once, by whichever thread first needs it; kept shapes never change.
const fonts::FontRuns* RenderedWords::upright_runs(std::size_t candidate, Side side) {
  const auto shape = [&] { return upright_[candidate] ? &*upright_[candidate] : nullptr; };
  {
    const std::lock_guard<std::mutex> lock(cache_lock_);
    if (upright_shaped_[candidate]) return shape();
  }
  std::optional<fonts::FontRuns> shaped;
  {
    const SearchFirstMutex::Guard rasteriser(rasteriser_lock_, side);
    const Candidate& c = candidates_[candidate];
    shaped = rasteriser_.upright_runs(c.text, c.runs);
  }
  const std::lock_guard<std::mutex> lock(cache_lock_);
  // Shaping runs outside cache_lock_, so the other thread may shape the same word meanwhile. The
  // first result kept wins, and both threads see one shape. A word that cannot be set upright is
  // kept as no shape, so it is not shaped again.
  if (!upright_shaped_[candidate]) {
    upright_[candidate] = std::move(shaped);
    upright_shaped_[candidate] = true;
  }
  return shape();
}

Orientation RenderedWords::orientation(std::size_t candidate, bool vertical) {
  if (!vertical) return Orientation::horizontal;
  return upright_runs(candidate, Side::search) != nullptr ? Orientation::upright
                                                          : Orientation::rotated;
}

std::optional<fonts::WordBitmap> RenderedWords::render(std::size_t candidate, int size,
                                                       bool vertical) {
  return render_word(candidate, size, vertical, Side::search);
}

std::optional<fonts::WordBitmap> RenderedWords::render_word(std::size_t candidate, int size,
                                                            bool vertical, Side side) {
  const fonts::FontRuns* upright = vertical ? upright_runs(candidate, side) : nullptr;
  std::optional<fonts::WordBitmap> bitmap;
  {
    const SearchFirstMutex::Guard rasteriser(rasteriser_lock_, side);
    bitmap = rasteriser_.render(upright != nullptr ? *upright : candidates_[candidate].runs, size,
                                max_extent_);
  }
  // A word that draws no pixels is treated like one that cannot be rendered.
  if (!bitmap || bitmap->width == 0) return std::nullopt;
  // Without an upright shape, a vertical word is rendered horizontally and turned.
  if (vertical && upright == nullptr) return fonts::rotated_left(*bitmap);
  return bitmap;
}

std::optional<InkMask> RenderedWords::make_mask(std::size_t candidate, int size, bool vertical,
                                                Side side) {
  const auto bitmap = render_word(candidate, size, vertical, side);
  if (!bitmap) return std::nullopt;
  // The gap at a word's ends scales with its size, with a floor of 2: an end_gap of 0.1 gives 4 at
  // size 40, while at size 12 it rounds to 1 and is raised to 2.
  const int end_gap =
      std::max(2, static_cast<int>(std::lround(candidates_[candidate].end_gap * size)));
  return ink_mask(*bitmap, vertical, margin_, end_gap);
}

// Null when the word draws nothing; the cache's lock is held.
const InkMask* RenderedWords::found_mask(Key key) const {
  const auto known = masks_.find(key);
  // The key must be present; a kept nullopt means the word draws nothing.
  return known->second ? &*known->second : nullptr;
}

// Keeps a mask made, unless one was kept meanwhile; the cache's lock is held.
const InkMask* RenderedWords::kept_mask(Key key, std::optional<InkMask> made) {
  // emplace keeps an earlier entry, so both threads use the same mask and its bytes are counted
  // once.
  const auto [entry, added] = masks_.emplace(key, std::move(made));
  if (added && entry->second) cached_bytes_ += bytes_of(*entry->second);
  return found_mask(key);
}

const InkMask* RenderedWords::mask(std::size_t candidate, int size, bool vertical) {
  const Key wanted = key(candidate, size, vertical);
  {
    std::unique_lock<std::mutex> lock(cache_lock_);
    // Waits while the worker is making this very mask, then takes that mask instead of rendering
    // it again.
    made_.wait(lock, [&] { return being_made_ != wanted; });
    if (ahead_failure_) std::rethrow_exception(ahead_failure_);
    if (masks_.count(wanted) != 0) return found_mask(wanted);
  }
  auto made = make_mask(candidate, size, vertical, Side::search);
  const std::lock_guard<std::mutex> lock(cache_lock_);
  return kept_mask(wanted, std::move(made));
}

bool RenderedWords::prepare(std::size_t candidate, int size, bool vertical) {
  const Key wanted = key(candidate, size, vertical);
  {
    const std::lock_guard<std::mutex> lock(cache_lock_);
    if (ahead_failure_) return false;
    if (masks_.count(wanted) != 0) return true;
    being_made_ = wanted;
  }
  std::optional<InkMask> made;
  std::exception_ptr failure;
  try {
    made = make_mask(candidate, size, vertical, Side::worker);
  } catch (...) {
    failure = std::current_exception();  // for the search's thread, which meets it next
  }
  {
    const std::lock_guard<std::mutex> lock(cache_lock_);
    // Cleared on failure too, so a search waiting on this key still wakes.
    being_made_.reset();
    if (failure) {
      ahead_failure_ = failure;
    } else {
      kept_mask(wanted, std::move(made));
    }
  }
  made_.notify_all();
  // false stops the worker's loop; the stored failure reaches the search through mask.
  return !failure;
}

void RenderedWords::start_trial() {
  const std::lock_guard<std::mutex> lock(cache_lock_);
  make_room();
}

std::optional<LineBox> RenderedWords::line_box(std::size_t candidate, int size) {
  const Key wanted = key(candidate, size, false);
  {
    const std::lock_guard<std::mutex> lock(cache_lock_);
    // Line boxes also count towards the limit, so measuring many sizes can empty the cache here.
    make_room();
    const auto known = line_boxes_.find(wanted);
    if (known != line_boxes_.end()) return known->second;
  }
  const auto bitmap = render_word(candidate, size, false, Side::search);
  std::optional<LineBox> box;
  // A word that draws nothing is kept as nullopt too, so that size is not rendered again.
  if (bitmap) box = LineBox{bitmap->width, bitmap->height, bitmap->baseline};
  const std::lock_guard<std::mutex> lock(cache_lock_);
  line_boxes_.emplace(wanted, box);
  cached_bytes_ += sizeof(LineBox);
  return box;
}

}  // namespace talvenor::wordcloud
