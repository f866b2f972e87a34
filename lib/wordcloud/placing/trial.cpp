#include "wordcloud/placing/trial.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <utility>

namespace talvenor::wordcloud {

namespace {

// How far a word that finds no room at its size may shrink, and by which steps.
constexpr double smallest_share = 0.75;
constexpr double shrink_step = 0.9;

// The word's ink box with its mask's top-left corner at `at`.
WordBox box_at(const Candidate& candidate, int size, Orientation orientation, const InkMask& mask,
               Point at) {
  WordBox box;
  box.left = at.x + mask.offset_x;
  box.top = at.y + mask.offset_y;
  box.right = at.x + mask.width - mask.offset_x;
  box.bottom = at.y + mask.height - mask.offset_y;
  box.size = size;
  box.orientation = orientation;
  box.unspaced = candidate.unspaced;
  box.characters = box.orientation == Orientation::upright ? candidate.characters : 1;
  return box;
}

WordBox moved(WordBox box, int dx, int dy) {
  box.left += dx;
  box.right += dx;
  box.top += dy;
  box.bottom += dy;
  return box;
}

// The positions around the box's (dx = dy = 0) at which it fails to keep its room from
// `other`: each rule holds outside one span of positions along a row and one along a column,
// so the edges are found by halving.
Area refused_area(const WordBox& box, const WordBox& other) {
  const auto refused = [&](int dx, int dy) { return !keep_room(moved(box, dx, dy), other); };
  const auto edge = [](int inside, int outside, const auto& refused_at) {
    while (std::abs(outside - inside) > 1) {
      const int middle = inside + (outside - inside) / 2;
      (refused_at(middle) ? inside : outside) = middle;
    }
    return inside;
  };
  // This far off, the two are more than half an em apart.
  const int far_x = (box.right - box.left) + (other.right - other.left) + box.size + 2;
  const int far_y = (box.bottom - box.top) + (other.bottom - other.top) + box.size + 2;
  const auto along_row = [&](int dx) { return refused(dx, 0); };
  const auto along_column = [&](int dy) { return refused(0, dy); };
  return {edge(0, -far_x, along_row), edge(0, -far_y, along_column), edge(0, far_x, along_row),
          edge(0, far_y, along_column)};
}

// One trial's words going onto its board.
struct Placing {
  const std::vector<Candidate>& candidates;
  RenderedWords& words;
  OccupancyBoard& board;
  ReadingRoom& room;
  Point centre;
  const base::Interruption& interruption_point;
  MasksAhead* ahead;     // told what the word being placed may ask for next, when there is one
  bool crowded = false;  // some word found no room in the direction it prefers

  std::optional<Placement> place(std::size_t index, int size) {
    const bool preferred = candidates[index].vertical;
    for (const bool vertical : {preferred, !preferred}) {
      const InkMask* mask = words.mask(index, size, vertical);
      if (mask == nullptr) continue;
      const WordBox shape =
          box_at(candidates[index], size, words.orientation(index, vertical), *mask, {0, 0});
      const Refusal refused = [&](Point at) -> std::optional<Area> {
        const WordBox box = moved(shape, at.x, at.y);
        const WordBox* other = room.conflict(box);
        if (other == nullptr) return std::nullopt;
        const Area area = refused_area(box, *other);
        return Area{at.x + area.left, at.y + area.top, at.x + area.right, at.y + area.bottom};
      };
      const Point target{centre.x - mask->width / 2, centre.y - mask->height / 2};
      const auto at = board.nearest_free(*mask, target, interruption_point, refused);
      if (!at) {
        crowded = true;
        continue;
      }
      board.place(*mask, at->x, at->y);
      room.add(moved(shape, at->x, at->y));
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
    const bool preferred = candidates[index].vertical;
    while (true) {
      const int smaller = std::max(smallest, static_cast<int>(tried * shrink_step));
      // Until the board is crowded, words go where they prefer: their other masks would be
      // rendered for nothing.
      if (ahead != nullptr && crowded) {
        std::vector<MaskKey> maybe{{index, tried, !preferred}};
        if (smaller < tried) {
          maybe.push_back({index, smaller, preferred});
          maybe.push_back({index, smaller, !preferred});
        }
        ahead->hint(std::move(maybe));
      }
      auto placement = place(index, tried);
      if (placement) {
        cap = tried;
        return placement;
      }
      if (smaller >= tried) return std::nullopt;
      tried = smaller;
    }
  }
};

}  // namespace

TrialPlacer::TrialPlacer(const std::vector<Candidate>& candidates, RenderedWords& words,
                         const TrialSettings& settings, MasksAhead* ahead)
    : candidates_(candidates),
      words_(words),
      settings_(settings),
      ahead_(ahead),
      board_(settings.width, settings.height),
      room_(settings.width, settings.height) {}

int TrialPlacer::size_at(const Candidate& candidate, double scale) const {
  return std::max(settings_.min_size, static_cast<int>(std::lround(scale * candidate.relative)));
}

// The masks of the words from `from` on, at their sizes no larger than `cap`, as the trial
// will ask for them.
void TrialPlacer::render_ahead(double scale, std::size_t from, int cap) {
  if (ahead_ == nullptr) return;
  std::vector<MaskKey> wanted;
  wanted.reserve(candidates_.size() - from);
  for (std::size_t i = from; i < candidates_.size(); ++i) {
    wanted.push_back({i, std::min(size_at(candidates_[i], scale), cap), candidates_[i].vertical});
  }
  ahead_->render(std::move(wanted));
}

Trial TrialPlacer::place_all(double scale, bool stop_at_first_misfit,
                             const base::Interruption& interruption_point) {
  board_.clear();
  room_.clear();
  words_.start_trial();
  render_ahead(scale, 0, std::numeric_limits<int>::max());
  Placing placing{candidates_, words_, board_, room_, settings_.centre, interruption_point, ahead_};
  Trial trial;
  int cap = std::numeric_limits<int>::max();
  for (std::size_t i = 0; i < candidates_.size(); ++i) {
    interruption_point();
    const int size = size_at(candidates_[i], scale);
    const int cap_before = cap;
    const auto placement = placing.place_shrinking(i, size, settings_.min_size, cap);
    if (cap != cap_before) render_ahead(scale, i + 1, cap);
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
