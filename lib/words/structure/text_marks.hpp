#pragma once

#include <string>
#include <string_view>

namespace talvenor::words {

// Appends to `out` the text of `line` without the marks in it that are no words: URLs,
// e-mail addresses, file and page names (TradeComment.aspx, club.jd.com), the placeholders
// chat exports write for what is not text ([图片], [Sticker]), and the marks of Aozora Bunko
// texts (《ruby》 readings in kana, the ｜ that starts a ruby's base, ［＃notes］). A mark
// between words leaves a space; a ruby or note inside a sentence leaves nothing.
void append_text(std::string_view line, std::string& out);

// Whether append_text would leave anything of `line` out.
bool holds_marks(std::string_view line);

}  // namespace talvenor::words
