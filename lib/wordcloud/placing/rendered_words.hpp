#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "fonts/word_raster.hpp"
#include "wordcloud/orientation.hpp"
#include "wordcloud/placing/candidate.hpp"
#include "wordcloud/placing/ink_mask.hpp"
#include "wordcloud/placing/line_layout.hpp"
#include "wordcloud/placing/search_first_mutex.hpp"

namespace talvenor::wordcloud {

// The candidates rendered at the sizes they are tried at. The search keeps only their ink
// masks, each made once: a word's bitmap is rendered again for the picture once its place is
// known, so the search never holds the bitmaps of sizes it passed over. The search's thread
// and one thread making masks ahead of it (prepare) may use it at once: the rasteriser serves
// one of them at a time, the search first, and the search waits for a mask the other thread
// is making rather than making it too.
class RenderedWords {
 public:
  RenderedWords(const std::vector<Candidate>& candidates, fonts::WordRasteriser& rasteriser,
                int max_extent, int margin);

  // The word at `size` pixels, turned or set in a column when `vertical`, or nullopt when it
  // draws nothing or is longer than the extent.
  std::optional<fonts::WordBitmap> render(std::size_t candidate, int size, bool vertical);

  // How the word is set: horizontally, or when `vertical` upright in a column where every
  // character can stand so, else turned. Whether it can stand upright is found once, when
  // first asked: most words are never tried vertically.
  Orientation orientation(std::size_t candidate, bool vertical);

  // The pixels the word claims on the board, or null when it draws nothing. Valid until the
  // next start_trial(). Throws what making a mask ahead of need threw.
  const InkMask* mask(std::size_t candidate, int size, bool vertical);

  // Makes the mask ahead of need, on a thread other than the search's: false once making
  // one has failed, the failure kept for the search's next mask().
  bool prepare(std::size_t candidate, int size, bool vertical);

  // Lets go of the masks made so far when they hold more memory than the search may keep; no
  // mask may be in use.
  void start_trial();

  // The box of the word set horizontally, as lines of words try it at several sizes, or
  // nullopt when it draws nothing.
  std::optional<LineBox> line_box(std::size_t candidate, int size);

 private:
  using Side = SearchFirstMutex::Side;
  using Key = std::uint64_t;
  static Key key(std::size_t candidate, int size, bool vertical);
  const fonts::FontRuns* upright_runs(std::size_t candidate, Side side);
  std::optional<fonts::WordBitmap> render_word(std::size_t candidate, int size, bool vertical,
                                               Side side);
  std::optional<InkMask> make_mask(std::size_t candidate, int size, bool vertical, Side side);
  const InkMask* kept_mask(Key key, std::optional<InkMask> made);
  const InkMask* found_mask(Key key) const;
  void make_room();

  const std::vector<Candidate>& candidates_;
  fonts::WordRasteriser& rasteriser_;
  const int max_extent_;
  const int margin_;
  SearchFirstMutex rasteriser_lock_;
  std::mutex cache_lock_;         // over everything below
  std::condition_variable made_;  // the other thread's mask is made
  std::unordered_map<Key, std::optional<InkMask>> masks_;
  std::unordered_map<Key, std::optional<LineBox>> line_boxes_;
  std::size_t cached_bytes_ = 0;
  std::optional<Key> being_made_;                        // by the thread working ahead
  std::exception_ptr ahead_failure_;                     // what it met
  std::vector<std::optional<fonts::FontRuns>> upright_;  // per candidate, once shaped
  std::vector<bool> upright_shaped_;
};

}  // namespace talvenor::wordcloud
