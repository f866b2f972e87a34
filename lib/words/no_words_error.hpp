#pragma once

#include <stdexcept>

namespace talvenor::words {

// Thrown when a text holds no word worth drawing. The library does not know the text's file;
// the job names it in the sentence it shows (job/failure_sentence.hpp).
class NoWordsError : public std::runtime_error {
 public:
  NoWordsError() : std::runtime_error("The text holds no words to draw.") {}
};

}  // namespace talvenor::words
