/*
 * Maps a code point's Unicode Vertical_Orientation property, read through ICU, to the three ways a
 * column of vertical text sets a character.
 */
#include "fonts/vertical_orientation.hpp"

#include <unicode/uchar.h>

namespace talvenor::fonts {

VerticalForm vertical_form(char32_t code_point) {
  switch (u_getIntPropertyValue(static_cast<UChar32>(code_point), UCHAR_VERTICAL_ORIENTATION)) {
    case U_VO_UPRIGHT:
    case U_VO_TRANSFORMED_UPRIGHT:
      return VerticalForm::upright;
    case U_VO_TRANSFORMED_ROTATED:
      return VerticalForm::upright_when_alternate;
    // Rotated (R) characters lie sideways.
    default:
      return VerticalForm::sideways;
  }
}

}  // namespace talvenor::fonts
