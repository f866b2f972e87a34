#include "wordcloud/placing/line_layout.hpp"

#include <algorithm>
#include <cmath>

namespace talvenor::wordcloud {

namespace {

// A word's ink measured against its baseline.
struct Box {
  int width = 0;
  int ascent = 0;   // rows of ink above the baseline
  int descent = 0;  // rows of ink below it
};

struct Line {
  std::vector<std::size_t> words;
  int width = 0;
  int ascent = 0;
  int descent = 0;
  int size = 0;  // of its largest word
};

// Space between the inks of two neighbouring words, and between two lines: about what a
// typesetter leaves between words and lines, so that words never read as one; words of
// scripts without spaces, whose characters stand nearly that far apart within a word, half
// an em.
int word_gap(int size, bool unspaced) {
  return std::max(4, static_cast<int>(std::lround((unspaced ? 0.5 : 0.3) * size)));
}
int line_gap(int size) { return std::max(4, static_cast<int>(std::lround(0.15 * size))); }

class LineSetter {
 public:
  LineSetter(const std::vector<LineWord>& words, const MeasureWord& measure,
             const LineSettings& settings, const base::Interruption& interruption_point)
      : words_(words),
        measure_(measure),
        settings_(settings),
        interruption_point_(interruption_point),
        padding_(std::min(settings.width, settings.height) / 40) {}

  std::optional<std::vector<LinePlacement>> run();

 private:
  int size_of(std::size_t word, int first_size) const {
    return std::max(settings_.min_size,
                    static_cast<int>(std::lround(first_size * words_[word].relative)));
  }
  int gap_between(std::size_t before, std::size_t after, int first_size) const {
    return word_gap(std::max(size_of(before, first_size), size_of(after, first_size)),
                    words_[before].unspaced && words_[after].unspaced);
  }
  std::optional<Box> measure(std::size_t word, int size);
  std::optional<Box> estimate(std::size_t word, int size);
  template <typename Boxes>
  std::optional<std::vector<Line>> break_lines(int first_size, const Boxes& box_of);
  std::optional<std::vector<Line>> break_lines(int first_size) {
    return break_lines(first_size,
                       [this](std::size_t word, int size) { return measure(word, size); });
  }
  void narrow_by_estimate(int& fits, int& misfits, std::optional<std::vector<Line>>& lines);
  static int block_height(const std::vector<Line>& lines);
  std::vector<LinePlacement> placements(const std::vector<Line>& lines, int first_size);

  const std::vector<LineWord>& words_;
  const MeasureWord& measure_;
  const LineSettings& settings_;
  const base::Interruption& interruption_point_;
  int padding_;
  std::vector<std::optional<Box>> reference_boxes_;  // each word's at reference_size
};

// The size whose measured inks are scaled to estimate the others': large enough that rounding
// to whole pixels barely shows once scaled.
constexpr int reference_size = 128;

std::optional<Box> LineSetter::measure(std::size_t word, int size) {
  interruption_point_();
  const auto box = measure_(word, size);
  if (!box || box->width == 0) return std::nullopt;
  return Box{box->width, box->baseline, box->height - box->baseline};
}

// A word's ink at `size` estimated from its ink at the reference size, measured once.
std::optional<Box> LineSetter::estimate(std::size_t word, int size) {
  if (reference_boxes_.empty()) {
    for (std::size_t i = 0; i < words_.size(); ++i) {
      reference_boxes_.push_back(measure(i, reference_size));
    }
  }
  const auto& reference = reference_boxes_[word];
  if (!reference) return std::nullopt;
  const auto scaled = [size](int pixels) {
    return static_cast<int>(std::lround(static_cast<double>(pixels) * size / reference_size));
  };
  return Box{scaled(reference->width), scaled(reference->ascent), scaled(reference->descent)};
}

// Fills each line with as many words as fit across, or nullopt when some word or the block
// of lines does not fit; the words' inks come from `box_of`.
template <typename Boxes>
std::optional<std::vector<Line>> LineSetter::break_lines(int first_size, const Boxes& box_of) {
  const int across = settings_.width - 2 * padding_;
  std::vector<Line> lines;
  for (std::size_t word = 0; word < words_.size(); ++word) {
    const int size = size_of(word, first_size);
    const auto box = box_of(word, size);
    if (!box || box->width > across) return std::nullopt;
    const int gap = word == 0 ? 0 : gap_between(word - 1, word, first_size);
    const bool starts_line = lines.empty() || lines.back().width + gap + box->width > across;
    if (starts_line) {
      // Ink can end above the baseline or start below it: the line's extent is its words'.
      lines.push_back({{}, 0, box->ascent, box->descent, size});
    } else {
      lines.back().width += gap;
    }
    Line& line = lines.back();
    line.words.push_back(word);
    line.width += box->width;
    line.ascent = std::max(line.ascent, box->ascent);
    line.descent = std::max(line.descent, box->descent);
    line.size = std::max(line.size, size);
  }
  if (block_height(lines) > settings_.height - 2 * padding_) return std::nullopt;
  return lines;
}

int LineSetter::block_height(const std::vector<Line>& lines) {
  int height = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    height += lines[i].ascent + lines[i].descent;
    if (i > 0) height += line_gap(std::max(lines[i - 1].size, lines[i].size));
  }
  return height;
}

std::vector<LinePlacement> LineSetter::placements(const std::vector<Line>& lines, int first_size) {
  std::vector<LinePlacement> placed;
  int top = (settings_.height - block_height(lines)) / 2;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line& line = lines[i];
    if (i > 0) top += line_gap(std::max(lines[i - 1].size, line.size));
    const int baseline = top + line.ascent;
    int x = (settings_.width - line.width) / 2;
    for (std::size_t k = 0; k < line.words.size(); ++k) {
      const std::size_t word = line.words[k];
      const int size = size_of(word, first_size);
      const Box box = *measure(word, size);
      if (k > 0) x += gap_between(line.words[k - 1], word, first_size);
      placed.push_back({word, size, x, baseline - box.ascent});
      x += box.width;
    }
    top += line.ascent + line.descent;
  }
  return placed;
}

std::optional<std::vector<LinePlacement>> LineSetter::run() {
  if (words_.empty()) return std::vector<LinePlacement>{};
  int fits = settings_.min_size;
  auto lines = break_lines(fits);
  if (!lines) return std::nullopt;
  // The largest first size that fits; the fit narrows as sizes grow, so halving finds it.
  int misfits = std::max(settings_.largest_size, fits) + 1;
  narrow_by_estimate(fits, misfits, lines);
  while (misfits - fits > 1) {
    const int middle = fits + (misfits - fits) / 2;
    auto trial = break_lines(middle);
    if (trial) {
      fits = middle;
      lines = std::move(trial);
    } else {
      misfits = middle;
    }
  }
  return placements(*lines, fits);
}

// Halving with inks estimated from the reference size costs no rendering; the size it finds
// and the one above it are then tried with measured inks. Where the estimate was right, as it
// mostly is, those two tries settle the size that halving with measured inks would find, in a
// third of the measurements; where it was not, halving goes on between the sizes they settled.
void LineSetter::narrow_by_estimate(int& fits, int& misfits,
                                    std::optional<std::vector<Line>>& lines) {
  const auto estimated = [this](std::size_t word, int size) { return estimate(word, size); };
  int low = fits;
  int high = misfits;
  while (high - low > 1) {
    const int middle = low + (high - low) / 2;
    if (break_lines(middle, estimated)) {
      low = middle;
    } else {
      high = middle;
    }
  }
  for (const int size : {low, low + 1}) {
    if (size <= fits || size >= misfits) continue;
    auto trial = break_lines(size);
    if (!trial) {
      misfits = size;
      return;
    }
    fits = size;
    lines = std::move(trial);
  }
}

}  // namespace

std::optional<std::vector<LinePlacement>> set_in_lines(
    const std::vector<LineWord>& words, const MeasureWord& measure, const LineSettings& settings,
    const base::Interruption& interruption_point) {
  LineSetter setter(words, measure, settings, interruption_point);
  return setter.run();
}

}  // namespace talvenor::wordcloud
