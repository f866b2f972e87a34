#pragma once

#include <hb.h>

#include "fonts/font_face.hpp"

namespace talvenor::fonts {

// A HarfBuzz font for setting `face` top to bottom, in font units like the face's own, that
// takes each glyph's vertical advance and origin from FreeType: glyph by glyph, where
// HarfBuzz's own would first read the face's whole outline table. The caller destroys it.
hb_font_t* create_vertical_font(FontFace& face);

// Where the glyph's ink lies vertically, in font units above the baseline; false when the
// glyph cannot be loaded.
bool ink_rows(FT_Face face, unsigned glyph, double& top, double& bottom);

}  // namespace talvenor::fonts
