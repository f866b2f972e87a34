/*
 * Chooses the face that draws each cluster of characters. The primary face is used when it draws
 * every character well; otherwise the first fallback, in the system's preferred order, that both
 * lists and draws the cluster; failing both, the primary face if it draws the cluster at all.
 * Choices are cached by cluster, and fallbacks are opened only when first needed and then kept or
 * marked unusable. Each opened face gets a numeric id, and file release and change checks cover
 * only the primary face and the opened fallbacks.
 */
#include "fonts/font_chain.hpp"

#include <algorithm>

namespace talvenor::fonts {

namespace {

// Default-ignorable characters need not be drawn, so a face lacking them still passes.
bool draws_all(FontFace& face, std::u32string_view cluster) {
  return std::all_of(cluster.begin(), cluster.end(), [&face](char32_t code_point) {
    return is_default_ignorable(code_point) || face.can_draw(code_point);
  });
}

// The Greek and Coptic, Cyrillic and Cyrillic Supplement blocks, U+0370 through U+052F.
bool is_greek_or_cyrillic(char32_t c) { return c >= 0x0370 && c <= 0x052F; }

// Whether the face draws the cluster well: every character, and Greek and Cyrillic letters in
// their proportional forms rather than as wide as a Chinese character.
bool draws_well(FontFace& face, std::u32string_view cluster) {
  return draws_all(face, cluster) &&
         std::none_of(cluster.begin(), cluster.end(), [&face](char32_t code_point) {
           return is_greek_or_cyrillic(code_point) && face.draws_full_width(code_point);
         });
}

}  // namespace

// Uses HarfBuzz's default Unicode functions; nonspacing, spacing and enclosing marks all count as
// combining.
bool is_combining_mark(char32_t code_point) {
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), code_point)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
      return true;
    default:
      return false;
  }
}

// Code points Unicode lists as default-ignorable, such as the soft hyphen, zero-width space and
// variation selectors; they are skipped in coverage checks.
bool is_default_ignorable(char32_t c) {
  return c == 0x00AD || c == 0x034F || c == 0x061C || (c >= 0x115F && c <= 0x1160) ||
         (c >= 0x17B4 && c <= 0x17B5) || (c >= 0x180B && c <= 0x180F) ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x206F) || c == 0x3164 || (c >= 0xFE00 && c <= 0xFE0F) ||
         c == 0xFEFF || c == 0xFFA0 || (c >= 0x1BCA0 && c <= 0x1BCA3) ||
         (c >= 0x1D173 && c <= 0x1D17A) || (c >= 0xE0000 && c <= 0xE0FFF);
}

FontChain::FontChain(const FreeTypeLibrary& library, std::unique_ptr<FontFace> primary)
    : library_(library), primary_(std::move(primary)) {}

// Each cluster is decided once per chain and its result cached under the cluster's text.
FontFace* FontChain::face_for(std::u32string_view cluster) {
  const std::u32string key(cluster);
  const auto known = chosen_.find(key);
  if (known != chosen_.end()) return known->second;
  FontFace* chosen = nullptr;
  if (draws_well(*primary_, cluster)) {
    chosen = primary_.get();
  } else {
    // The fallback list is built only for the first cluster the primary face cannot draw well.
    // opened_ and unusable_ are sized to match it, so index i means the same font in all three.
    if (!fallbacks_) {
      fallbacks_ = std::make_unique<FallbackFonts>(primary_->family());
      opened_.resize(fallbacks_->size());
      unusable_.resize(fallbacks_->size());
    }
    for (std::size_t i = 0; i < fallbacks_->size() && chosen == nullptr; ++i) {
      // The catalogue's coverage needs no open face, so it filters candidates before one is
      // opened; draws_well then checks with the face itself.
      const bool listed = std::all_of(cluster.begin(), cluster.end(), [&](char32_t c) {
        return is_default_ignorable(c) || fallbacks_->covers(i, c);
      });
      if (!listed) continue;
      FontFace* face = fallback(i);
      if (face != nullptr && draws_well(*face, cluster)) chosen = face;
    }
    // Full-width letters are still better than none.
    if (chosen == nullptr && draws_all(*primary_, cluster)) chosen = primary_.get();
  }
  // A null result is cached too, meaning no face draws this cluster.
  chosen_.emplace(key, chosen);
  return chosen;
}

// Fallbacks never opened hold no file and are skipped.
void FontChain::release_files() {
  primary_->release_file();
  for (const auto& face : opened_) {
    if (face) face->release_file();
  }
}

// The primary face is checked first, then the opened fallbacks by index; the first changed one is
// returned.
const FontFace* FontChain::changed_face() const {
  if (primary_->file_changed()) return primary_.get();
  for (const auto& face : opened_) {
    if (face && face->file_changed()) return face.get();
  }
  return nullptr;
}

// Id 0 is the primary face and fallback i is i+1; an unknown face gets opened_.size()+1, one past
// every id handed out.
std::size_t FontChain::id_of(const FontFace* face) const {
  if (face == primary_.get()) return 0;
  const auto known = ids_.find(face);
  return known != ids_.end() ? known->second : opened_.size() + 1;
}

FontFace* FontChain::fallback(std::size_t i) {
  // Needs fallbacks_ built and i below its size; each index is opened at most once.
  if (unusable_[i]) return nullptr;
  if (!opened_[i]) {
    const auto& location = fallbacks_->location(i);
    try {
      opened_[i] = std::make_unique<FontFace>(library_, location.path, location.index);
      ids_.emplace(opened_[i].get(), i + 1);
    } catch (const FontError&) {
      unusable_[i] =
          true;  // a broken installed font is passed over, like one lacking the character
      return nullptr;
    }
  }
  return opened_[i].get();
}

}  // namespace talvenor::fonts
