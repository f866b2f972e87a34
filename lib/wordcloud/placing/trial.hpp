#pragma once

#include <cstddef>
#include <vector>

#include "base/interruption.hpp"
#include "wordcloud/placing/candidate.hpp"
#include "wordcloud/placing/masks_ahead.hpp"
#include "wordcloud/placing/occupancy_board.hpp"
#include "wordcloud/placing/reading_room.hpp"
#include "wordcloud/placing/rendered_words.hpp"

namespace talvenor::wordcloud {

struct Placement {
  std::size_t candidate = 0;
  int size = 0;
  Point at;  // top-left corner of the mask
  bool vertical = false;
};

struct Trial {
  bool complete = true;  // every word placed, at its own size or a little smaller
  std::vector<Placement> placements;
  std::vector<std::size_t> unplaced;  // candidate indices
};

struct TrialSettings {
  int width = 0;
  int height = 0;
  int min_size = 0;  // font pixels
  Point centre;      // where every word is placed as near as it can be
};

// Places the candidates, most frequent first, on its board for one scale of their sizes: each
// where its ink mask meets no other and it keeps its reading room from the words near it.
class TrialPlacer {
 public:
  // With `ahead`, each trial has the masks it will ask for rendered ahead of it there.
  TrialPlacer(const std::vector<Candidate>& candidates, RenderedWords& words,
              const TrialSettings& settings, MasksAhead* ahead = nullptr);

  // The candidate's font size at `scale`.
  int size_at(const Candidate& candidate, double scale) const;

  // Places every word at its size for `scale`, or a little smaller where it finds no room at
  // that size; with `stop_at_first_misfit` the trial ends at the first word placed nowhere.
  Trial place_all(double scale, bool stop_at_first_misfit,
                  const base::Interruption& interruption_point);

 private:
  void render_ahead(double scale, std::size_t from, int cap);

  const std::vector<Candidate>& candidates_;
  RenderedWords& words_;
  const TrialSettings settings_;
  MasksAhead* ahead_;
  OccupancyBoard board_;
  ReadingRoom room_;
};

}  // namespace talvenor::wordcloud
