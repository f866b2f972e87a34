#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "fonts/word_raster.hpp"
#include "wordcloud/orientation.hpp"
#include "wordcloud/placing/candidate.hpp"
#include "wordcloud/placing/ink_mask.hpp"
#include "wordcloud/placing/line_layout.hpp"

namespace talvenor::wordcloud {

// The candidates rendered at the sizes they are tried at. The search keeps only their ink
// masks, each made once: a word's bitmap is rendered again for the picture once its place is
// known, so the search never holds the bitmaps of sizes it passed over.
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
  // next call.
  const InkMask* mask(std::size_t candidate, int size, bool vertical);

  // The box of the word set horizontally, as lines of words try it at several sizes, or
  // nullopt when it draws nothing.
  std::optional<LineBox> line_box(std::size_t candidate, int size);

 private:
  static std::uint64_t key(std::size_t candidate, int size, bool vertical);
  const fonts::FontRuns* upright_runs(std::size_t candidate);
  void make_room();
  template <typename T, typename Make, typename Bytes>
  const T* kept(std::unordered_map<std::uint64_t, std::optional<T>>& cache, std::uint64_t key,
                const Make& make, const Bytes& bytes);

  const std::vector<Candidate>& candidates_;
  fonts::WordRasteriser& rasteriser_;
  const int max_extent_;
  const int margin_;
  std::unordered_map<std::uint64_t, std::optional<InkMask>> masks_;
  std::unordered_map<std::uint64_t, std::optional<LineBox>> line_boxes_;
  std::size_t cached_bytes_ = 0;
  std::vector<std::optional<fonts::FontRuns>> upright_;  // per candidate, once shaped
  std::vector<bool> upright_shaped_;
};

}  // namespace talvenor::wordcloud
