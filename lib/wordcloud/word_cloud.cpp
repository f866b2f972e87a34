/*
 * Turns a text, or a word counter's tally, into a picture: words are counted through a filter that
 * drops any no font draws, laid out and drawn, and the picture, placed and dropped words and stage
 * times are kept for the getters. Fonts are opened in the constructor or by an opener that the
 * first fonts() call waits for; an opening failure is kept and thrown again at every later call.
 * The caller's interruption point is wrapped so that a stop it raises sets stopped_, which decides
 * which failure a failed count reports.
 */
#include "wordcloud/word_cloud.hpp"

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>

#include "base/ascii.hpp"
#include "jpeg/codec.hpp"
#include "jpeg/file_failure.hpp"
#include "jpeg/jpeg_error.hpp"
#include "jpeg/jpeg_file.hpp"
#include "platform/utf8_path.hpp"
#include "wordcloud/font_opening.hpp"
#include "wordcloud/kept_fonts.hpp"
#include "wordcloud/layout.hpp"
#include "wordcloud/picture.hpp"
#include "wordcloud/undrawable_words_error.hpp"

namespace talvenor::wordcloud {

namespace {

constexpr std::size_t max_words = 200;

using Clock = std::chrono::steady_clock;

double milliseconds_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Whether every word was left out because no installed font draws it.
bool none_drawable(const Layout& layout) {
  return layout.placed.empty() && !layout.dropped.empty() &&
         std::all_of(layout.dropped.begin(), layout.dropped.end(), [](const DroppedWord& word) {
           return word.reason == DroppedWord::Reason::no_font;
         });
}

bool names_jpeg(const std::filesystem::path& path) {
  const std::string ending = base::ascii_lowercase(platform::path_to_utf8(path.extension()));
  return ending == ".jpg" || ending == ".jpeg";
}

// A font file rewritten while the picture was made may have given wrong glyphs or none.
void throw_if_a_font_changed(const fonts::FontChain& chain) {
  const fonts::FontFace* changed = chain.changed_face();
  if (changed == nullptr) return;
  throw fonts::FontError(platform::path_to_utf8(changed->path().filename()) +
                         " changed while it was being read: draw the picture again.");
}

}  // namespace

WordCloud::WordCloud(std::string_view font_file, int width, int height,
                     base::Interruption interruption_point, FontOpening opening)
    : width_(width),
      height_(height),
      caller_point_(std::move(interruption_point)),
      interruption_point_([this] { call_interruption_point(); }) {
  // Sizes are checked before any font is opened, so a bad size opens nothing and throws
  // invalid_argument.
  if (width <= 0 || height <= 0 || width > jpeg::max_side || height > jpeg::max_side) {
    throw std::invalid_argument("A word cloud must be between 1 and " +
                                std::to_string(jpeg::max_side) + " pixels on each side.");
  }
  // At once opens the fonts on this thread; otherwise opening starts now and fonts() waits for it
  // on first use.
  if (opening == FontOpening::at_once) {
    fonts_ = open_fonts(std::string(font_file));
    return;
  }
  opening_ = std::make_unique<OpeningFonts>(std::string(font_file));
}

// Fonts still opening are left to their thread (~OpeningFonts). Opened ones are kept whatever
// ended the cloud, unless a call that was using them ended by an exception.
WordCloud::~WordCloud() {
  if (fonts_ && fonts_->rasteriser.whole()) keep_fonts(std::move(fonts_));
}

void WordCloud::call_interruption_point() const {
  try {
    caller_point_();
  } catch (...) {
    // Recorded before rethrowing, so generate_words can tell a stop from a failure of its own.
    stopped_ = true;
    throw;
  }
}

WordCloud::Fonts& WordCloud::fonts() const {
  if (fonts_) return *fonts_;
  // Checked before the wait: opening_ is reset after the first wait, so a later call must not
  // reach it.
  if (opening_failure_) std::rethrow_exception(opening_failure_);
  auto opened = opening_->wait(interruption_point_);
  opening_.reset();
  if (opened.failure) {
    opening_failure_ = opened.failure;  // thrown again at every later call
    std::rethrow_exception(opening_failure_);
  }
  fonts_ = std::move(opened.fonts);
  return *fonts_;
}

void WordCloud::generate(std::string_view text) {
  generate_words([&](const words::WordFilter& drawable) {
    return words::count_words(text, max_words, interruption_point_, drawable);
  });
}

void WordCloud::generate(words::WordCounter& counter) {
  generate_words(
      [&](const words::WordFilter& drawable) { return counter.finish(max_words, drawable); });
}

void WordCloud::generate_words(const CountWords& count) {
  // Cleared per run, so a stop from an earlier run does not change which failure this one reports.
  stopped_ = false;
  StageTimes timings;
  auto start = Clock::now();
  // Words no installed font draws give their places to the next ones.
  std::vector<std::string> undrawable;
  const auto drawable = [&](std::string_view word) {
    // The first call here may wait for fonts still opening, or throw their failure out of the
    // count.
    if (fonts().rasteriser.font_runs(word)) return true;
    // Capped at max_words names; further undrawable words are still filtered out but not listed.
    if (undrawable.size() < max_words) undrawable.emplace_back(word);
    return false;
  };
  std::vector<words::WordCount> counted;
  try {
    counted = count(drawable);
  } catch (...) {
    if (!stopped_) fonts();  // a font failure comes before the text's own, a stop before both
    throw;
  }
  // Thrown whenever the count yields no words, before any layout is tried.
  if (counted.empty()) throw UndrawableWordsError();
  timings.words = milliseconds_since(start);

  start = Clock::now();
  LayoutSettings settings;
  settings.width = width_;
  settings.height = height_;
  Layout layout;
  try {
    layout = lay_out(counted, fonts().rasteriser, settings, interruption_point_);
  } catch (...) {
    // The rasteriser's cache is cleared on failure as on success, so glyphs cached for this layout
    // are not kept after it.
    fonts().rasteriser.clear_cache();
    throw;
  }
  fonts().rasteriser.clear_cache();
  // Checked after layout and before drawing, so no picture is made from a font that changed under
  // it.
  throw_if_a_font_changed(fonts().chain);
  if (none_drawable(layout)) throw UndrawableWordsError();
  timings.layout = milliseconds_since(start);

  start = Clock::now();
  base::Image picture = draw_picture(layout, width_, height_);
  std::vector<PlacedWord> placed;
  for (const auto& word : layout.placed) {
    const auto& source = counted[word.word];
    placed.push_back({source.text, source.count, word.size, word.x, word.y, word.vertical,
                      word.orientation, word.bitmap.width, word.bitmap.height, word.colour});
  }
  // Words no font draws come first, then those the layout left out.
  std::vector<std::string> dropped = std::move(undrawable);
  for (const auto& word : layout.dropped) dropped.push_back(counted[word.word].text);
  timings.draw = milliseconds_since(start);

  // Results are replaced only here, after every step has succeeded, so a failed run leaves the
  // previous run's results in place.
  picture_ = std::move(picture);
  words_ = std::move(placed);
  dropped_ = std::move(dropped);
  timings_ = timings;
}

void WordCloud::to_file(const std::filesystem::path& path) const {
  if (!names_jpeg(path)) {
    throw jpeg::JpegError(
        jpeg::file_failure("write", path, "only JPEG pictures (.jpg or .jpeg) can be written"));
  }
  jpeg::write_file(path, picture(), interruption_point_);
}

const base::Image& WordCloud::picture() const {
  // With no picture yet, an empty layout is drawn at the cloud's size and kept, so later calls
  // return the same image.
  if (picture_.rgb.empty()) picture_ = draw_picture(Layout{}, width_, height_);
  return picture_;
}
const std::vector<PlacedWord>& WordCloud::words() const { return words_; }
const std::vector<std::string>& WordCloud::dropped() const { return dropped_; }
// Both may wait for fonts still opening or throw the opening's failure.
const std::filesystem::path& WordCloud::font_path() const { return fonts().chain.primary().path(); }
const std::vector<std::string>& WordCloud::font_problems() const { return fonts().problems; }
const StageTimes& WordCloud::timings() const { return timings_; }

}  // namespace talvenor::wordcloud
