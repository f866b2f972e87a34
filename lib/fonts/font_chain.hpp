#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fonts/catalog/font_catalog.hpp"
#include "fonts/font_face.hpp"

namespace talvenor::fonts {

// The chosen face and the installed faces that stand in for it, character by character, so
// that a character the chosen face lacks is still drawn rather than shown as a box.
class FontChain {
 public:
  FontChain(const FreeTypeLibrary& library, std::unique_ptr<FontFace> primary);

  FontFace& primary() { return *primary_; }

  // The first face that draws every character of `cluster` (one user-perceived character: a
  // base and its marks), or nullptr when no installed face does. Greek and Cyrillic letters
  // that the primary face draws as wide as a Chinese character come from a face with
  // proportional letters where one is installed.
  FontFace* face_for(std::u32string_view cluster);

  // Closes the files of every face opened so far until they are next read.
  void release_files();
  // The first face opened so far whose file has changed since it was opened, or nullptr.
  const FontFace* changed_face() const;

  // A small number naming a face of this chain, for caches keyed by face.
  std::size_t id_of(const FontFace* face) const;

 private:
  FontFace* fallback(std::size_t i);

  const FreeTypeLibrary& library_;
  std::unique_ptr<FontFace> primary_;
  std::unique_ptr<FallbackFonts> fallbacks_;  // listed on the first character the primary lacks
  std::vector<std::unique_ptr<FontFace>> opened_;  // by fallback index; null: not opened yet
  std::vector<bool> unusable_;
  std::unordered_map<std::u32string, FontFace*> chosen_;
  std::unordered_map<const FontFace*, std::size_t> ids_;  // fallback faces opened so far
};

// Characters that draw nothing and that shaping handles itself (joiners, variation selectors,
// directional marks, the byte-order mark): no face needs a glyph for them.
bool is_default_ignorable(char32_t code_point);

// Marks that combine with the character before them (non-spacing, spacing, enclosing).
bool is_combining_mark(char32_t code_point);

}  // namespace talvenor::fonts
