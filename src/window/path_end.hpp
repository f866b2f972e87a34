#pragma once

#include <string>

#include "tk/font.hpp"

namespace talvenor {

// `path` as it fits in `width` pixels of `font`: whole when it fits, else its longest end that
// fits with "…" before it, so the file name and the folders nearest it show. Cut only between
// characters (UTF-8).
std::string path_end_that_fits(tk::Interpreter& interp, const tk::Obj& font,
                               const std::string& path, int width);

}  // namespace talvenor
