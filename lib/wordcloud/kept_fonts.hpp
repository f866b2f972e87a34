#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/file_stamp.hpp"
#include "fonts/font_chain.hpp"
#include "fonts/word_raster.hpp"
#include "wordcloud/word_cloud.hpp"

namespace talvenor::wordcloud {

// The opened fonts of one cloud: a FreeType library of its own, the chosen face and its
// stand-ins, the rasteriser. FreeType faces serve one thread at a time, so a cloud has its
// fonts to itself while it lives.
struct WordCloud::Fonts {
  std::filesystem::path named;        // the font asked for, as found from the working directory
  std::uint64_t generation;           // of the installed fonts they were found among
  std::vector<std::string> problems;  // why fonts found before the one used were passed over
  std::vector<fonts::FileStamp> looked_at;  // the files tried until the one used
  fonts::FreeTypeLibrary library;
  fonts::FontChain chain;
  fonts::WordRasteriser rasteriser{chain};

  explicit Fonts(std::string_view font_file);

  // Whether a new lookup would find these same fonts: no font tried has appeared or changed,
  // none of the faces' files has changed, the installed fonts are as they were.
  bool current(std::uint64_t installed_generation) const;
};

// The fonts of clouds that have ended, kept for the process with their files closed: a later
// cloud asking for the same font takes them over, so it pays no font lookup, no opening of
// faces and no reading of font data already read, only a few file checks that find them still
// current. Clouds at work at the same time each get fonts of their own.
std::unique_ptr<WordCloud::Fonts> take_fonts(std::string_view font_file);
// Keeps `fonts` for a later cloud.
void keep_fonts(std::unique_ptr<WordCloud::Fonts> fonts);

}  // namespace talvenor::wordcloud
