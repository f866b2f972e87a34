#pragma once

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/interruption.hpp"

#include "base/image.hpp"
#include "fonts/font_error.hpp"
#include "wordcloud/orientation.hpp"
#include "wordcloud/palette.hpp"
#include "wordcloud/undrawable_words_error.hpp"
#include "words/no_words_error.hpp"
#include "words/word_counter.hpp"

namespace talvenor::wordcloud {

// A word as drawn: its font size in pixels, its ink's box on the canvas and its colour.
struct PlacedWord {
  std::string text;
  std::int64_t count = 0;
  int size = 0;
  int x = 0;
  int y = 0;
  bool vertical = false;  // upright or rotated
  Orientation orientation = Orientation::horizontal;
  int width = 0;
  int height = 0;
  Rgb colour;
};

// How long the stages of the last generate() took, in milliseconds.
struct StageTimes {
  double words = 0;
  double layout = 0;
  double draw = 0;
};

// When a cloud's fonts are found and opened: before its constructor returns, or on a thread of
// their own while the caller goes on (reading the document, say) and the text's words are
// counted, waited for when first needed.
enum class FontOpening { at_once, beside };

class OpeningFonts;

// Makes the word-cloud picture of a text.
//
// The font named `font_file` is looked for as given (relative names in the working directory),
// beside the executable and in the system's font folders; when it is missing, the first
// installed of AR PL UKai, WenQuanYi Micro Hei, Noto Sans CJK and DejaVu Sans stands in. A font
// file that exists but is broken is passed over the same way (font_problems() tells why), so
// the user still gets a picture. Characters the font lacks are drawn from other installed fonts.
//
// `interruption_point` is called between words and inside long searches, every few
// milliseconds of work, and while the fonts opened `beside` are waited for; whatever it throws
// passes through, leaving the object as it was. A cloud never waits for its fonts as it ends:
// fonts still opening are kept for a later cloud once they are ready.
class WordCloud {
 public:
  // Throws fonts::FontError when no usable font exists at all: opening them `beside`, the
  // first call that needs them throws it (generate, font_path, font_problems), and a text's
  // own failure comes after it.
  WordCloud(std::string_view font_file, int width, int height,
            base::Interruption interruption_point = {}, FontOpening opening = FontOpening::at_once);
  ~WordCloud();
  WordCloud(const WordCloud&) = delete;
  WordCloud& operator=(const WordCloud&) = delete;

  // Counts the words of a UTF-8 text, lays them out and draws the picture. Throws
  // words::NoWordsError when the text holds no words, and UndrawableWordsError when no installed
  // font draws any of them; words that some font draws are kept and only the others left out.
  void generate(std::string_view text);
  // The same for a text whose words `counter` has been given; this finishes its count.
  void generate(words::WordCounter& counter);

  // Writes the picture in the format its file name's ending names: ".jpg" or ".jpeg" (in any
  // case) for JPEG. The file appears complete or not at all. Throws jpeg::JpegError for
  // another ending and when writing fails.
  void to_file(const std::filesystem::path& path) const;

  // The picture of the last generate(); before the first, the empty canvas.
  const base::Image& picture() const;
  const std::vector<PlacedWord>& words() const;
  // Words of the text that were left out: no installed font draws them, or they fit nowhere.
  const std::vector<std::string>& dropped() const;
  const std::filesystem::path& font_path() const;
  // Why font files found before the one used could not be used.
  const std::vector<std::string>& font_problems() const;
  const StageTimes& timings() const;

  struct Fonts;

 private:
  Fonts& fonts() const;
  using CountWords = std::function<std::vector<words::WordCount>(const words::WordFilter&)>;
  void generate_words(const CountWords& count);
  void call_interruption_point() const;

  int width_;
  int height_;
  base::Interruption caller_point_;
  base::Interruption interruption_point_;  // the caller's, noting in stopped_ that it threw
  mutable bool stopped_ = false;
  mutable std::unique_ptr<OpeningFonts> opening_;
  mutable std::exception_ptr opening_failure_;
  mutable std::unique_ptr<Fonts> fonts_;
  mutable base::Image picture_;  // drawn when first asked for, before any generate()
  std::vector<PlacedWord> words_;
  std::vector<std::string> dropped_;
  StageTimes timings_;
};

}  // namespace talvenor::wordcloud
