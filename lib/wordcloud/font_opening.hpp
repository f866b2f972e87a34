#pragma once

#include <exception>
#include <memory>
#include <string>

#include "base/interruption.hpp"
#include "wordcloud/word_cloud.hpp"

namespace talvenor::wordcloud {

// A cloud's fonts found and opened on a thread of their own. The thread never waits for its
// cloud, nor the cloud for the thread but in wait(): fonts a cloud no longer wants, because it
// ended first, are kept for a later cloud once they are ready.
class OpeningFonts {
 public:
  explicit OpeningFonts(std::string font_file);
  ~OpeningFonts();
  OpeningFonts(const OpeningFonts&) = delete;
  OpeningFonts& operator=(const OpeningFonts&) = delete;

  struct Opened {
    std::unique_ptr<WordCloud::Fonts> fonts;
    std::exception_ptr failure;  // why no usable font exists, when none does
  };

  // Waits until the fonts are ready, calling `interruption_point` every few milliseconds;
  // what it throws passes through, and the fonts stay for a later wait() or a later cloud.
  // Once only: the fonts are the caller's then.
  Opened wait(const base::Interruption& interruption_point);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

// Fonts for a cloud that opens them at once: as take_fonts(), once any opening of the same font
// that a cloud left behind has ended and kept what it opened.
std::unique_ptr<WordCloud::Fonts> open_fonts(const std::string& font_file);

}  // namespace talvenor::wordcloud
