#include "wordcloud/placing/trial.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace talvenor::wordcloud {

namespace {

// How far a word that finds no room at its size may shrink, and by which steps.
constexpr double smallest_share = 0.75;
constexpr double shrink_step = 0.9;

// One trial's words going onto its board.
struct Placing {
  const std::vector<Candidate>& candidates;
  RenderedWords& words;
  OccupancyBoard& board;
  Point centre;
  const base::Interruption& interruption_point;

  std::optional<Placement> place(std::size_t index, int size) {
    const bool preferred = candidates[index].vertical;
    for (const bool vertical : {preferred, !preferred}) {
      const InkMask* mask = words.mask(index, size, vertical);
      if (mask == nullptr) continue;
      const Point target{centre.x - mask->width / 2, centre.y - mask->height / 2};
      const auto at = board.nearest_free(*mask, target, interruption_point);
      if (!at) continue;
      board.place(*mask, at->x, at->y);
      return Placement{index, size, *at, vertical};
    }
    return std::nullopt;
  }

  // A word that finds no room at its size takes the largest smaller size that finds room,
  // down to `smallest_share` of its size; every later word is then no larger, so sizes still
  // fall with counts. Most misfits of a scale are a few of the last words, which this places
  // with little change instead of shrinking every word.
  std::optional<Placement> place_shrinking(std::size_t index, int size, int min_size, int& cap) {
    const int smallest = std::max(min_size, static_cast<int>(std::ceil(smallest_share * size)));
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
};

}  // namespace

TrialPlacer::TrialPlacer(const std::vector<Candidate>& candidates, RenderedWords& words,
                         const TrialSettings& settings)
    : candidates_(candidates),
      words_(words),
      settings_(settings),
      board_(settings.width, settings.height) {}

int TrialPlacer::size_at(const Candidate& candidate, double scale) const {
  return std::max(settings_.min_size, static_cast<int>(std::lround(scale * candidate.relative)));
}

Trial TrialPlacer::place_all(double scale, bool stop_at_first_misfit,
                             const base::Interruption& interruption_point) {
  board_.clear();
  Placing placing{candidates_, words_, board_, settings_.centre, interruption_point};
  Trial trial;
  int cap = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    interruption_point();
    const int size = size_at(candidates_[i], scale);
    const auto placement = placing.place_shrinking(i, size, settings_.min_size, cap);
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

}  // namespace talvenor::wordcloud
