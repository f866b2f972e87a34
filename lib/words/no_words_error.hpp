#pragma once

#include <stdexcept>

namespace talvenor::words {

// Thrown when a text holds no word worth drawing.
class NoWordsError : public std::runtime_error {
 public:
  NoWordsError() : std::runtime_error("the text holds no words to draw") {}
};

}  // namespace talvenor::words
