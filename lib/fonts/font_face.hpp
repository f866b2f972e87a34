#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include "fonts/file_stamp.hpp"
#include "fonts/font_error.hpp"

namespace talvenor::fonts {

// One FreeType library instance. Faces opened from it belong to one thread at a time.
class FreeTypeLibrary {
 public:
  FreeTypeLibrary();
  ~FreeTypeLibrary();
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

  FT_Library get() const { return library_; }

 private:
  FT_Library library_ = nullptr;
};

// One scalable face of a font file, with its HarfBuzz font. The file is read through a stream
// as FreeType needs it, so a large collection costs no more memory than the parts in use; it
// is held open only from one release_file() to the next read.
class FontFace {
 public:
  // Opens face `index` of `path` and checks that it can draw. Throws FontError naming the file
  // when it is missing, a directory, not a font, damaged or without a Unicode character map.
  FontFace(const FreeTypeLibrary& library, const std::filesystem::path& path, int index);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::filesystem::path& path() const { return path_; }
  int index() const { return index_; }
  std::string family() const;

  // Closes the file until it is next read: the face may be kept while the file is renamed,
  // replaced or deleted. Read again after such a change, it reads as damaged.
  void release_file();
  // Whether the file has changed since the face was opened (one status call), or was found
  // changed as it was read.
  bool file_changed() const;

  // Whether the face holds a real, loadable outline for `code_point` (not .notdef, not empty).
  bool can_draw(char32_t code_point);

  // Whether the face draws `code_point` as wide as a Chinese character, as CJK fonts draw
  // their Greek and Cyrillic letters: set in a row, such letters look like separate words.
  bool draws_full_width(char32_t code_point) const;

  // Sets the pixel size used for rendering; cheap when it does not change.
  void set_pixel_size(int pixels);

  FT_Face ft_face() const { return face_; }
  hb_font_t* hb_font() const { return hb_font_; }  // scaled in font units
  int units_per_em() const { return face_->units_per_EM; }

  struct Stream;

 private:
  bool draws_some_character();

  std::filesystem::path path_;
  int index_ = 0;
  std::unique_ptr<Stream> stream_;
  FT_Face face_ = nullptr;
  hb_font_t* hb_font_ = nullptr;
  int pixel_size_ = 0;
  std::unordered_map<char32_t, bool> drawable_;
};

}  // namespace talvenor::fonts
