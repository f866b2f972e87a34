/*
 * Gives HarfBuzz a face's vertical metrics by making a sub-font of its HarfBuzz font whose
 * vertical advance and origin callbacks read FreeType's vertical layout data, and measures a
 * glyph's ink top and bottom for the column setting. One immutable set of callbacks serves every
 * face, which is passed to them as font data.
 */
#include "fonts/vertical_metrics.hpp"

#include FT_ADVANCES_H

namespace talvenor::fonts {

namespace {

// Unscaled, so results are in font units, matching the HarfBuzz font's default scale.
constexpr FT_Int32 unscaled_vertical =
    FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_VERTICAL_LAYOUT;

hb_position_t vertical_advance(hb_font_t*, void* face, hb_codepoint_t glyph, void*) {
  FT_Fixed advance = 0;
  if (FT_Get_Advance(static_cast<FT_Face>(face), glyph, unscaled_vertical, &advance) != 0) {
    return 0;
  }
  // FreeType's vertical advance is positive; HarfBuzz expects a negative y advance for
  // top-to-bottom text.
  return static_cast<hb_position_t>(-advance);  // downwards
}

// The glyph's horizontal origin seen from its vertical one (FreeType's vertical bearings grow
// downwards).
hb_bool_t vertical_origin(hb_font_t*, void* face, hb_codepoint_t glyph, hb_position_t* x,
                          hb_position_t* y, void*) {
  const auto ft = static_cast<FT_Face>(face);
  if (FT_Load_Glyph(ft, glyph, unscaled_vertical) != 0) return false;
  const FT_Glyph_Metrics& metrics = ft->glyph->metrics;
  *x = static_cast<hb_position_t>(metrics.horiBearingX - metrics.vertBearingX);
  *y = static_cast<hb_position_t>(metrics.horiBearingY + metrics.vertBearingY);
  return true;
}

hb_font_funcs_t* vertical_funcs() {
  static hb_font_funcs_t* const funcs = [] {
    hb_font_funcs_t* made = hb_font_funcs_create();
    hb_font_funcs_set_glyph_v_advance_func(made, vertical_advance, nullptr, nullptr);
    hb_font_funcs_set_glyph_v_origin_func(made, vertical_origin, nullptr, nullptr);
    hb_font_funcs_make_immutable(made);
    return made;
  }();
  return funcs;
}

}  // namespace

hb_font_t* create_vertical_font(FontFace& face) {
  // The sub-font keeps the parent's scale and its other callbacks.
  hb_font_t* font = hb_font_create_sub_font(face.hb_font());
  hb_font_set_funcs(font, vertical_funcs(), face.ft_face(), nullptr);
  return font;
}

bool ink_rows(FT_Face face, unsigned glyph, double& top, double& bottom) {
  if (FT_Load_Glyph(face, glyph, unscaled_vertical) != 0) return false;
  const FT_Glyph_Metrics& metrics = face->glyph->metrics;
  top = static_cast<double>(metrics.horiBearingY);
  // Y grows upwards: a top of 800 and a height of 900 give a bottom of -100.
  bottom = top - static_cast<double>(metrics.height);
  return true;
}

}  // namespace talvenor::fonts
