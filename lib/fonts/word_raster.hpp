#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fonts/font_chain.hpp"
#include "fonts/vertical_orientation.hpp"

namespace talvenor::fonts {

// Antialiased coverage of a word's ink, cropped to the ink: 0 is no ink, 255 full ink.
struct WordBitmap {
  int width = 0;
  int height = 0;
  int baseline = 0;  // rows from the top down to the baseline of the word as set horizontally
  std::vector<std::uint8_t> coverage;  // width * height, rows top to bottom
};

// A word split into stretches drawn by one face each and shaped: its glyphs with their
// positions in ems, so that drawing it at any size only scales them. An upright word is set
// top to bottom: its glyphs stand one under the next around the column's middle.
struct FontRuns {
  struct Run {
    FontFace* face = nullptr;
    std::size_t offset = 0;  // in bytes of the word's UTF-8
    std::size_t length = 0;
  };
  struct Glyph {
    FontFace* face = nullptr;
    unsigned id = 0;
    // Where the glyph's origin goes, in ems: across from the word's start (an upright word:
    // from the column's middle) and upwards from the baseline (an upright word: from the top).
    double x = 0;
    double y = 0;
    // Drawn turned a quarter clockwise in an upright word's column: (x, y) is then where its
    // baseline starts.
    bool sideways = false;
  };
  std::vector<Run> runs;
  std::vector<Glyph> glyphs;
  double advance = 0;  // in ems: the length of the line, or of the column
  bool upright = false;
};

// Shapes words with HarfBuzz and renders them with FreeType, caching rendered glyphs by face,
// glyph and size.
class WordRasteriser {
 public:
  explicit WordRasteriser(FontChain& fonts);
  ~WordRasteriser();
  WordRasteriser(const WordRasteriser&) = delete;
  WordRasteriser& operator=(const WordRasteriser&) = delete;

  // Chooses a face for every character and shapes the word, or nullopt when some character
  // has no face.
  std::optional<FontRuns> font_runs(std::string_view word);

  // The word set top to bottom with its characters upright, in the faces `runs` chose, or
  // nullopt when it is better turned as a whole: none of its characters stands upright in
  // vertical text, or more than two in a row lie on their side (Latin letters, digits). One or
  // two such characters (T恤), and one without the vertical form it needs in the face (ー in a
  // font without a vertical long vowel mark), are turned inside the column.
  std::optional<FontRuns> upright_runs(std::string_view word, const FontRuns& runs);

  // The word's pen advance at `pixels` pixels, without rendering anything.
  static int advance(const FontRuns& runs, int pixels);

  // Renders the word at `pixels` pixels, or nullopt when its advance exceeds `max_extent`.
  std::optional<WordBitmap> render(const FontRuns& runs, int pixels, int max_extent);

  // Forgets the rendered glyphs (they are kept only while one picture is made).
  void clear_cache();

  // False once a call above has ended by an exception (a lack of memory, say): the faces it
  // was using may be left mid-way through a change, and these fonts are not to be used again.
  bool whole() const { return calls_under_way_ == 0; }

  struct Glyph {
    int left = 0;  // from the pen position to the bitmap's left edge
    int top = 0;   // from the baseline up to the bitmap's top edge
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
  };

 private:
  struct Placed {
    const Glyph* glyph;
    int x;
    int y;
  };
  std::optional<FontRuns> runs_of(std::string_view word);
  std::optional<FontRuns> upright_runs_of(std::string_view word, const FontRuns& runs);
  std::optional<WordBitmap> bitmap_of(const FontRuns& runs, int pixels, int max_extent);
  void shape(std::string_view word, FontRuns& runs);
  std::optional<VerticalForms> vertical_forms(std::string_view word);
  void shape_upright(std::string_view word, const FontRuns::Run& run, const VerticalForms& forms,
                     FontRuns& upright, double& pen);
  const Glyph& glyph(FontFace& face, unsigned glyph_id, int pixels);
  const Glyph& sideways_glyph(FontFace& face, unsigned glyph_id, int pixels);
  hb_font_t* vertical_font(FontFace& face);

  FontChain& fonts_;
  hb_buffer_t* buffer_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::unordered_map<const FontFace*, hb_font_t*> vertical_fonts_;
  std::size_t cached_bytes_ = 0;
  int calls_under_way_ = 0;
};

// The bitmap turned a quarter to the left, so the word reads from bottom to top.
WordBitmap rotated_left(const WordBitmap& bitmap);

}  // namespace talvenor::fonts
