#pragma once

#include <stdexcept>

namespace talvenor::jpeg {

// what() is one plain sentence naming the file by its file name, e.g.
// "Could not write talk_词云.jpg: permission denied."
class JpegError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace talvenor::jpeg
