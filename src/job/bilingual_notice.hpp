#pragma once

#include <string>
#include <string_view>

namespace talvenor {

// What the window shows for a failure whose sentence is `english` (failure_sentence's): the
// sentence in Chinese on one line, then in English on the next. When the picture was to go in
// the program's own folder (`in_program_folder`) and that folder may not be written to, each
// line goes on to say how to get a picture.
std::string bilingual_notice(std::string_view english, bool in_program_folder);

}  // namespace talvenor
