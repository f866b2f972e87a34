#pragma once

#include <string>
#include <string_view>

namespace talvenor::wordcloud {

// The picture's file name for a document: the document's stem followed by "_词云.jpg". The
// stem is the part after the last folder separator, cut at every "." with the last piece
// dropped and the rest joined again with ".": "/home/user/memo.2.notes.txt" gives
// "memo.2.notes_词云.jpg", "/home/user/summarytxt" gives "_词云.jpg".
std::string output_name(std::string_view document_path_utf8);

}  // namespace talvenor::wordcloud
