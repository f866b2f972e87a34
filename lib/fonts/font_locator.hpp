#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fonts/catalog/font_catalog.hpp"
#include "fonts/file_stamp.hpp"
#include "fonts/font_face.hpp"

namespace talvenor::fonts {

// Opens the first usable font of those a font named `font_file` may be, in the order tried: the
// name itself (an absolute path, or relative to the working directory), beside the executable,
// the system's font folders (by file name); then the installed stand-ins: a Kai-style CJK font
// (AR PL UKai), a CJK sans (WenQuanYi Micro Hei, Noto Sans CJK), DejaVu Sans. On Windows the
// system's font folders are %WINDIR%\Fonts and the user's, with the registry's list, and the
// stand-ins are the faces Windows ships: KaiTi, SimSun, Microsoft YaHei, then Segoe UI, Arial,
// Tahoma. When none is usable, it opens any installed face, in the order the system prefers
// them as stand-ins. A font that exists but is broken is passed over, so a
// damaged font file still leaves the user a picture; its reason is added to `problems`.
// Throws FontError when no font is usable at all. `passed_over`, when given, receives what each
// candidate tried was (missing, broken, or the one opened), so that a later look can tell that
// one of them has since appeared or changed.
std::unique_ptr<FontFace> open_first_usable(const FreeTypeLibrary& library,
                                            std::string_view font_file,
                                            std::vector<std::string>& problems,
                                            std::vector<FileStamp>* passed_over = nullptr);

// Called on the lookup's own thread as every open_first_usable() starts, so that a test can
// count the lookups or hold one back. None by default.
void set_font_lookup_hook(std::function<void()> hook);

}  // namespace talvenor::fonts
