#pragma once

#include <stdexcept>

namespace talvenor::fonts {

// A font file that cannot be used, or no usable font at all. what() is a plain sentence
// naming the file.
class FontError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace talvenor::fonts
