#include "wordcloud/layout.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>

#include "base/random.hpp"
#include "wordcloud/placing/ink_mask.hpp"
#include "wordcloud/placing/line_layout.hpp"
#include "wordcloud/placing/occupancy_board.hpp"
#include "words/word_limits.hpp"

namespace talvenor::wordcloud {

namespace {

// Scales of the words' area estimate to the canvas at which the search starts.
constexpr double first_fill = 1.05;
constexpr double scale_step = 1.1;
// Room kept clear before and after a word, in ems, so that two words never read as one.
constexpr double narrow_end_gap = 1.0 / 7;
constexpr double wide_end_gap = 0.2;
// How far a word that finds no room at its size may shrink, and by which steps.
constexpr double smallest_share = 0.75;
constexpr double shrink_step = 0.9;
constexpr int reference_size = 100;
// Rendered words kept while the scale is searched, beyond which the cache starts afresh.
constexpr std::size_t max_cached_pixels = std::size_t{64} * 1024 * 1024;

struct Candidate {
  std::size_t word = 0;
  fonts::FontRuns runs;
  double relative = 1;  // font size relative to the most frequent word
  double reference_advance = 0;
  double end_gap = 0;  // in ems: room kept clear before and after the word
  bool vertical = false;
  std::optional<fonts::FontRuns> upright;  // the word in a column, where it can stand upright
};

// Whether the word begins or ends with a glyph as wide as an em, as Chinese characters and kana
// are: they sit nearly as far apart within a word as a narrow gap would set two words.
bool has_full_width_end(const fonts::FontRuns& runs) {
  const auto& glyphs = runs.glyphs;
  if (glyphs.empty()) return false;
  const double first = glyphs.size() > 1 ? glyphs[1].x - glyphs[0].x : runs.advance;
  const double last = runs.advance - glyphs.back().x;
  return std::max(first, last) >= 0.8;
}

struct Rendered {
  fonts::WordBitmap bitmap;
  std::optional<InkMask> mask;  // made when the word is first tried on the board
};

struct Placement {
  std::size_t candidate;
  int size;
  Point at;  // top-left corner of the mask
  bool vertical;
};

struct Trial {
  bool complete = true;  // every word placed, at its own size or a little smaller
  std::vector<Placement> placements;
  std::vector<std::size_t> unplaced;  // candidate indices
};

// Moves the words together so that their ink's bounding box sits in the middle of the canvas.
void centre_on_canvas(std::vector<LaidOutWord>& words, int width, int height) {
  if (words.empty()) return;
  int left = width, top = height, right = 0, bottom = 0;
  for (const auto& word : words) {
    left = std::min(left, word.x);
    top = std::min(top, word.y);
    right = std::max(right, word.x + word.bitmap.width);
    bottom = std::max(bottom, word.y + word.bitmap.height);
  }
  const int dx = (width - (right - left)) / 2 - left;
  const int dy = (height - (bottom - top)) / 2 - top;
  for (auto& word : words) {
    word.x += dx;
    word.y += dy;
  }
}

class LayoutSearch {
 public:
  LayoutSearch(const std::vector<words::WordCount>& words, fonts::WordRasteriser& rasteriser,
               const LayoutSettings& settings, const base::Interruption& interruption_point)
      : words_(words),
        rasteriser_(rasteriser),
        settings_(settings),
        interruption_point_(interruption_point),
        board_(settings.width, settings.height) {}

  Layout run();

 private:
  void prepare_candidates(Layout& layout);
  double largest_scale() const;
  double first_scale(double largest) const;
  int size_at(const Candidate& candidate, double scale) const;
  Trial place_all(double scale, bool stop_at_first_misfit);
  bool set_in_lines(Layout& layout);
  std::optional<Placement> place(std::size_t index, int size);
  std::optional<Placement> place_shrinking(std::size_t index, int size, int& cap);
  Rendered* rendered(std::size_t index, int size, bool vertical);
  const Rendered* rendered_with_mask(std::size_t index, int size, bool vertical);
  void interruption_point() const { interruption_point_(); }

  const std::vector<words::WordCount>& words_;
  fonts::WordRasteriser& rasteriser_;
  const LayoutSettings& settings_;
  const base::Interruption& interruption_point_;
  OccupancyBoard board_;
  Point centre_;
  std::vector<Candidate> candidates_;
  std::unordered_map<std::uint64_t, std::unique_ptr<Rendered>> cache_;
  std::size_t cached_pixels_ = 0;
};

void LayoutSearch::prepare_candidates(Layout& layout) {
  base::Random random(settings_.seed);
  const int jitter_x = settings_.width / 20, jitter_y = settings_.height / 20;
  centre_ = {settings_.width / 2 + static_cast<int>(random.below(2 * jitter_x + 1)) - jitter_x,
             settings_.height / 2 + static_cast<int>(random.below(2 * jitter_y + 1)) - jitter_y};
  const double top_count = words_.empty() ? 1.0 : static_cast<double>(words_.front().count);
  for (std::size_t i = 0; i < words_.size(); ++i) {
    interruption_point();
    const bool vertical = i > 0 && random.below(settings_.vertical_one_in) == 0;
    const std::string& text = words_[i].text;
    if (text.size() > words::max_word_bytes) {
      layout.dropped.push_back({i, DroppedWord::Reason::no_room});
      continue;
    }
    auto runs = rasteriser_.font_runs(text);
    if (!runs) {
      layout.dropped.push_back({i, DroppedWord::Reason::no_font});
      continue;
    }
    if (fonts::WordRasteriser::advance(*runs, settings_.min_size) + 2 * settings_.margin >
        std::max(settings_.width, settings_.height)) {
      layout.dropped.push_back({i, DroppedWord::Reason::no_room});  // too long at any size
      continue;
    }
    Candidate candidate;
    candidate.word = i;
    candidate.relative = std::sqrt(static_cast<double>(words_[i].count) / top_count);
    candidate.reference_advance = fonts::WordRasteriser::advance(*runs, reference_size);
    candidate.end_gap = has_full_width_end(*runs) ? wide_end_gap : narrow_end_gap;
    candidate.vertical = vertical;
    candidate.upright = rasteriser_.upright_runs(text, *runs);
    candidate.runs = std::move(*runs);
    candidates_.push_back(std::move(candidate));
  }
}

// The scale at which the most frequent word spans most of the canvas.
double LayoutSearch::largest_scale() const {
  const Candidate& top = candidates_.front();
  const double across = std::max(1.0, top.reference_advance) / reference_size;
  const double side = top.vertical ? settings_.height : settings_.width;
  return std::max<double>(settings_.min_size,
                          std::min(0.95 * side / across, 0.6 * settings_.height));
}

// The scale at which the words' boxes, estimated from their advances, cover a set part of the
// canvas: a first guess close to the largest scale that fits.
double LayoutSearch::first_scale(double largest) const {
  double area_at_one = 0;
  for (const auto& c : candidates_) {
    const double across = std::max(1.0, c.reference_advance) / reference_size;
    area_at_one += across * c.relative * c.relative;
  }
  const double wanted = first_fill * settings_.width * settings_.height;
  return std::clamp(std::sqrt(wanted / std::max(area_at_one, 1e-9)),
                    static_cast<double>(settings_.min_size), largest);
}

int LayoutSearch::size_at(const Candidate& candidate, double scale) const {
  return std::max(settings_.min_size, static_cast<int>(std::lround(scale * candidate.relative)));
}

Rendered* LayoutSearch::rendered(std::size_t index, int size, bool vertical) {
  const std::uint64_t key = (static_cast<std::uint64_t>(index) << 32) |
                            (static_cast<std::uint64_t>(size) << 1) | (vertical ? 1 : 0);
  const auto known = cache_.find(key);
  if (known != cache_.end()) return known->second.get();
  if (cached_pixels_ > max_cached_pixels) {
    cache_.clear();
    cached_pixels_ = 0;
  }
  const Candidate& c = candidates_[index];
  const int extent = std::max(settings_.width, settings_.height);
  const bool upright = vertical && c.upright;
  auto bitmap = rasteriser_.render(upright ? *c.upright : c.runs, size, extent);
  std::unique_ptr<Rendered> result;
  if (bitmap && bitmap->width > 0) {
    result = std::make_unique<Rendered>();
    result->bitmap = vertical && !upright ? fonts::rotated_left(*bitmap) : std::move(*bitmap);
    cached_pixels_ += result->bitmap.coverage.size();
  }
  return cache_.emplace(key, std::move(result)).first->second.get();
}

// Words set in lines need only their bitmaps; the board needs the ink mask besides.
const Rendered* LayoutSearch::rendered_with_mask(std::size_t index, int size, bool vertical) {
  Rendered* word = rendered(index, size, vertical);
  if (word != nullptr && !word->mask) {
    const int end_gap =
        std::max(2, static_cast<int>(std::lround(candidates_[index].end_gap * size)));
    word->mask = ink_mask(word->bitmap, vertical, settings_.margin, end_gap);
    cached_pixels_ += word->mask->runs.size() * sizeof(InkMask::Run);
  }
  return word;
}

std::optional<Placement> LayoutSearch::place(std::size_t index, int size) {
  const bool preferred = candidates_[index].vertical;
  for (const bool vertical : {preferred, !preferred}) {
    const Rendered* word = rendered_with_mask(index, size, vertical);
    if (word == nullptr) continue;
    const InkMask& mask = *word->mask;
    const Point target{centre_.x - mask.width / 2, centre_.y - mask.height / 2};
    const auto at = board_.nearest_free(mask, target, interruption_point_);
    if (!at) continue;
    board_.place(mask, at->x, at->y);
    return Placement{index, size, *at, vertical};
  }
  return std::nullopt;
}

// A word that finds no room at its size takes the largest smaller size that finds room,
// down to `smallest_share` of its size; every later word is then no larger, so sizes still
// fall with counts. Most misfits of a scale are a few of the last words, which this places
// with little change instead of shrinking every word.
std::optional<Placement> LayoutSearch::place_shrinking(std::size_t index, int size, int& cap) {
  const int smallest =
      std::max(settings_.min_size, static_cast<int>(std::ceil(smallest_share * size)));
  int tried = std::min(size, cap);
  while (true) {
    auto placement = place(index, tried);
    if (placement) {
      cap = tried;
      return placement;
    }
    const int smaller = std::max(smallest, static_cast<int>(tried * shrink_step));
    if (smaller >= tried) return std::nullopt;
    tried = smaller;
  }
}

Trial LayoutSearch::place_all(double scale, bool stop_at_first_misfit) {
  board_.clear();
  Trial trial;
  int cap = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    interruption_point();
    const auto placement = place_shrinking(i, size_at(candidates_[i], scale), cap);
    if (placement) {
      trial.placements.push_back(*placement);
      continue;
    }
    trial.complete = false;
    trial.unplaced.push_back(i);
    if (stop_at_first_misfit) break;
  }
  return trial;
}

bool LayoutSearch::set_in_lines(Layout& layout) {
  std::vector<double> relative_sizes;
  for (const auto& c : candidates_) relative_sizes.push_back(c.relative);
  const RenderWord render = [this](std::size_t index, int size) -> const fonts::WordBitmap* {
    const Rendered* word = rendered(index, size, false);
    return word != nullptr ? &word->bitmap : nullptr;
  };
  const LineSettings lines{settings_.width, settings_.height, settings_.min_size,
                           static_cast<int>(0.6 * settings_.height)};
  const auto placed = wordcloud::set_in_lines(relative_sizes, render, lines, interruption_point_);
  if (!placed) return false;
  for (const auto& p : *placed) {
    const Rendered* word = rendered(p.word, p.size, false);
    layout.placed.push_back(
        {candidates_[p.word].word, p.size, p.x, p.y, false, Orientation::horizontal, word->bitmap});
  }
  layout.scale = placed->front().size / candidates_.front().relative;
  return true;
}

Layout LayoutSearch::run() {
  Layout layout;
  prepare_candidates(layout);
  if (candidates_.empty()) return layout;
  if (candidates_.size() <= settings_.few_words && set_in_lines(layout)) return layout;

  // Walk from the first guess by a fixed step until one scale fits and the next does not, then
  // try once more between the two.
  const double largest = largest_scale();
  double scale = first_scale(largest);
  double fits = 0, misfits = 0;  // the largest scale known to fit, the smallest known not to
  std::optional<Trial> best;
  auto attempt = [&](double trial_scale) {
    ++layout.trials;
    Trial trial = place_all(trial_scale, true);
    if (!trial.complete) {
      misfits = trial_scale;
      return false;
    }
    fits = trial_scale;
    best = std::move(trial);
    return true;
  };
  if (attempt(scale)) {
    while (fits < largest && attempt(std::min(fits * scale_step, largest))) {
    }
    if (misfits > 0) attempt(std::sqrt(fits * misfits));
  } else {
    while (misfits > settings_.min_size &&
           !attempt(std::max(misfits / scale_step, static_cast<double>(settings_.min_size)))) {
    }
    if (fits > 0) attempt(std::sqrt(fits * misfits));
  }
  if (!best) {
    // Not even the smallest scale takes every word: place what fits there and report the rest.
    fits = settings_.min_size;
    best = place_all(fits, false);
  }

  layout.scale = fits;
  for (const auto& p : best->placements) {
    const Rendered* word = rendered_with_mask(p.candidate, p.size, p.vertical);
    const Candidate& c = candidates_[p.candidate];
    const Orientation orientation = !p.vertical ? Orientation::horizontal
                                    : c.upright ? Orientation::upright
                                                : Orientation::rotated;
    layout.placed.push_back({c.word, p.size, p.at.x + word->mask->offset_x,
                             p.at.y + word->mask->offset_y, p.vertical, orientation, word->bitmap});
  }
  centre_on_canvas(layout.placed, settings_.width, settings_.height);
  for (const std::size_t i : best->unplaced) {
    layout.dropped.push_back({candidates_[i].word, DroppedWord::Reason::no_room});
  }
  std::sort(layout.dropped.begin(), layout.dropped.end(),
            [](const DroppedWord& a, const DroppedWord& b) { return a.word < b.word; });
  return layout;
}

}  // namespace

Layout lay_out(const std::vector<words::WordCount>& words, fonts::WordRasteriser& rasteriser,
               const LayoutSettings& settings, const base::Interruption& interruption_point) {
  LayoutSearch search(words, rasteriser, settings, interruption_point);
  return search.run();
}

}  // namespace talvenor::wordcloud
