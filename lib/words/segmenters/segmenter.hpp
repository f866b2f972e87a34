#pragma once

#include <string_view>

namespace talvenor::words {

// Receives the words a segmenter finds, in order. A word is valid only during the call.
class WordSink {
 public:
  virtual void word(std::string_view word) = 0;

 protected:
  ~WordSink() = default;
};

// Finds the words of a run of text in the scripts it serves: the ASCII scanner, ICU, the
// Chinese dictionary or Japanese morphology.
class Segmenter {
 public:
  virtual ~Segmenter() = default;
  virtual void segment(std::string_view run, WordSink& sink) = 0;
};

}  // namespace talvenor::words
