#include "wordcloud/layout.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <thread>

#include "base/random.hpp"
#include "wordcloud/palette_choice.hpp"
#include "wordcloud/placing/candidate.hpp"
#include "wordcloud/placing/line_layout.hpp"
#include "wordcloud/placing/masks_ahead.hpp"
#include "wordcloud/placing/reading_room.hpp"
#include "wordcloud/placing/rendered_words.hpp"
#include "wordcloud/placing/trial.hpp"
#include "wordcloud/scale_walk.hpp"
#include "words/word_limits.hpp"

namespace talvenor::wordcloud {

namespace {

// Scales of the words' area estimate to the canvas at which the search starts.
constexpr double first_fill = 1.05;
// The share of the words' estimated area a failed trial must have placed to say how large a
// scale would fit.
constexpr double least_filled_share = 0.5;
// Room kept clear before and after a word, in ems, so that two words never read as one.
constexpr double narrow_end_gap = 1.0 / 7;
constexpr double wide_end_gap = 0.2;
constexpr int reference_size = 100;
// Fewer words are rendered as fast as a thread starts.
constexpr std::size_t least_words_ahead = 40;

// Whether the word begins or ends with a glyph as wide as an em, as Chinese characters and kana
// are: they sit nearly as far apart within a word as a narrow gap would set two words.
bool has_full_width_end(const fonts::FontRuns& runs) {
  const auto& glyphs = runs.glyphs;
  if (glyphs.empty()) return false;
  const double first = glyphs.size() > 1 ? glyphs[1].x - glyphs[0].x : runs.advance;
  const double last = runs.advance - glyphs.back().x;
  return std::max(first, last) >= 0.8;
}

// The word's advance in ems.
double ems_across(const Candidate& candidate) {
  return std::max(1.0, candidate.reference_advance) / reference_size;
}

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
        interruption_point_(interruption_point) {}

  Layout run();

 private:
  void prepare_candidates(Layout& layout);
  double largest_scale() const;
  double first_scale(double largest) const;
  double estimated_area(std::size_t words, double scale) const;
  double reach(const Trial& failed, double scale) const;
  bool set_in_lines(Layout& layout, RenderedWords& rendered);
  void take_placements(const Trial& trial, RenderedWords& rendered, Layout& layout) const;
  void interruption_point() const { interruption_point_(); }

  const std::vector<words::WordCount>& words_;
  fonts::WordRasteriser& rasteriser_;
  const LayoutSettings& settings_;
  const base::Interruption& interruption_point_;
  Point centre_;
  std::vector<Candidate> candidates_;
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
    candidate.text = text;
    candidate.unspaced = unspaced_script(text);
    candidate.characters = character_count(text);
    candidate.runs = std::move(*runs);
    candidates_.push_back(std::move(candidate));
  }
}

// The scale at which the most frequent word spans most of the canvas.
double LayoutSearch::largest_scale() const {
  const Candidate& top = candidates_.front();
  const double across = ems_across(top);
  const double side = top.vertical ? settings_.height : settings_.width;
  return std::max<double>(settings_.min_size,
                          std::min(0.95 * side / across, 0.6 * settings_.height));
}

// The scale at which the words' boxes, estimated from their advances, cover a set part of the
// canvas: a first guess close to the largest scale that fits.
double LayoutSearch::first_scale(double largest) const {
  double area_at_one = 0;
  for (const auto& c : candidates_) area_at_one += ems_across(c) * c.relative * c.relative;
  const double wanted = first_fill * settings_.width * settings_.height;
  return std::clamp(std::sqrt(wanted / std::max(area_at_one, 1e-9)),
                    static_cast<double>(settings_.min_size), largest);
}

// The area the first `words` candidates' boxes take at `scale`, estimated from their advances.
double LayoutSearch::estimated_area(std::size_t words, double scale) const {
  double area = 0;
  for (std::size_t i = 0; i < words; ++i) {
    const double size = std::max<double>(settings_.min_size, scale * candidates_[i].relative);
    area += ems_across(candidates_[i]) * size * size;
  }
  return area;
}

// The scale at which every word, by its estimated area, takes the room that the words a trial
// placed before its first misfit took at `scale`: about the largest scale that fits, when the
// canvas ran out of room. A trial that failed before placing most of the words' area failed
// for a word's shape rather than for room, and tells nothing of the scale (0).
double LayoutSearch::reach(const Trial& failed, double scale) const {
  const double filled = estimated_area(failed.placements.size(), scale);
  if (filled < least_filled_share * estimated_area(candidates_.size(), scale)) return 0;
  double low = settings_.min_size, high = scale;
  if (estimated_area(candidates_.size(), low) >= filled) return low;
  for (int step = 0; step < 30; ++step) {
    const double middle = (low + high) / 2;
    (estimated_area(candidates_.size(), middle) > filled ? high : low) = middle;
  }
  return low;
}

bool LayoutSearch::set_in_lines(Layout& layout, RenderedWords& rendered) {
  std::vector<LineWord> line_words;
  for (const auto& c : candidates_) line_words.push_back({c.relative, c.unspaced});
  const MeasureWord measure = [&rendered](std::size_t index, int size) {
    return rendered.line_box(index, size);
  };
  const LineSettings lines{settings_.width, settings_.height, settings_.min_size,
                           static_cast<int>(0.6 * settings_.height)};
  const auto placed = wordcloud::set_in_lines(line_words, measure, lines, interruption_point_);
  if (!placed) return false;
  for (const auto& p : *placed) {
    layout.placed.push_back({candidates_[p.word].word,
                             p.size,
                             p.x,
                             p.y,
                             false,
                             Orientation::horizontal,
                             *rendered.render(p.word, p.size, false),
                             {}});
  }
  layout.scale = placed->front().size / candidates_.front().relative;
  return true;
}

void LayoutSearch::take_placements(const Trial& trial, RenderedWords& rendered,
                                   Layout& layout) const {
  for (const auto& p : trial.placements) {
    const InkMask& mask = *rendered.mask(p.candidate, p.size, p.vertical);
    const Point ink{p.at.x + mask.offset_x, p.at.y + mask.offset_y};
    const Candidate& c = candidates_[p.candidate];
    const Orientation orientation = rendered.orientation(p.candidate, p.vertical);
    layout.placed.push_back({c.word,
                             p.size,
                             ink.x,
                             ink.y,
                             p.vertical,
                             orientation,
                             *rendered.render(p.candidate, p.size, p.vertical),
                             {}});
  }
  centre_on_canvas(layout.placed, settings_.width, settings_.height);
  for (const std::size_t i : trial.unplaced) {
    layout.dropped.push_back({candidates_[i].word, DroppedWord::Reason::no_room});
  }
}

Layout LayoutSearch::run() {
  Layout layout;
  prepare_candidates(layout);
  if (candidates_.empty()) return layout;
  RenderedWords rendered(candidates_, rasteriser_, std::max(settings_.width, settings_.height),
                         settings_.margin);
  if (candidates_.size() <= settings_.few_words && set_in_lines(layout, rendered)) return layout;

  std::optional<MasksAhead> ahead;
  if (settings_.render_ahead && candidates_.size() >= least_words_ahead &&
      std::thread::hardware_concurrency() > 1) {
    ahead.emplace(rendered);
  }
  TrialPlacer placer(candidates_, rendered,
                     {settings_.width, settings_.height, settings_.min_size, centre_},
                     ahead ? &*ahead : nullptr);
  const double largest = largest_scale();
  ScaleWalk walk(first_scale(largest), largest, settings_.min_size);
  std::optional<Trial> best;
  while (const auto scale = walk.next()) {
    Trial trial = placer.place_all(*scale, true, interruption_point_);
    ++layout.trials;
    walk.record(trial.complete, trial.complete ? 0 : reach(trial, *scale));
    if (trial.complete) best = std::move(trial);
  }
  layout.scale = walk.fits();
  if (!best) {
    // Not even the smallest scale takes every word: place what fits there and report the rest.
    layout.scale = settings_.min_size;
    best = placer.place_all(layout.scale, false, interruption_point_);
  }
  take_placements(*best, rendered, layout);
  std::sort(layout.dropped.begin(), layout.dropped.end(),
            [](const DroppedWord& a, const DroppedWord& b) { return a.word < b.word; });
  return layout;
}

}  // namespace

Layout lay_out(const std::vector<words::WordCount>& words, fonts::WordRasteriser& rasteriser,
               const LayoutSettings& settings, const base::Interruption& interruption_point) {
  LayoutSearch search(words, rasteriser, settings, interruption_point);
  Layout layout = search.run();
  colour_words(layout.placed, settings.seed);
  return layout;
}

}  // namespace talvenor::wordcloud
