#pragma once

#include <string_view>
#include <vector>

namespace talvenor::documents {

// For each style of a Word 97-2003 style sheet (the STSH, from the table stream), by its index,
// whether the character style hides its text (sprmCFVanish in its own character properties or
// in those of a style it is based on). A style sheet that is cut short or broken gives what
// was read before the break: hidden styles are a refinement, not worth refusing a document for.
std::vector<bool> hidden_character_styles(std::string_view style_sheet);

}  // namespace talvenor::documents
