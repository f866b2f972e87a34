#pragma once

#include <cstddef>
#include <string_view>

namespace talvenor::words {

// The label that starts `line` (without its line break): a few words before a colon, as in
// "作者：李白" or "Author: Li Bai". Empty when the line starts with none.
std::string_view line_label(std::string_view line);

// How many bytes of `line` a label takes with its colon and the blanks after it, when
// `label` is the line's label.
std::size_t label_length(std::string_view line, std::string_view label);

// How many bytes a heading that only numbers takes at the start of `line`: 第三回, 第一章,
// 其二, 卷三 (alone, or closing a title: 其二》). None (0) when the line starts otherwise.
std::size_t numbering_length(std::string_view line);

}  // namespace talvenor::words
