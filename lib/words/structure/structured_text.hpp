#pragma once

#include <functional>
#include <string_view>

#include "base/interruption.hpp"
#include "words/structure/text_structure.hpp"

namespace talvenor::words {

// Hands `block` the text of `text` line by line as `filter` leaves it, in blocks of whole
// lines of about a mebibyte, so memory stays bounded whatever the text's size.
void for_each_text_block(std::string_view text, const StructureFilter& filter,
                         const base::Interruption& clock,
                         const std::function<void(std::string_view)>& block);

}  // namespace talvenor::words
