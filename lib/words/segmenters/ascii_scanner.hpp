#pragma once

#include "base/interruption.hpp"
#include "words/segmenters/segmenter.hpp"

namespace talvenor::words {

// Runs of ASCII text: the word-boundary rules of ICU restricted to ASCII, done directly on
// the bytes. It finds exactly the words ICU finds there.
class AsciiScanner final : public Segmenter {
 public:
  explicit AsciiScanner(base::InterruptionClock& clock) : clock_(clock) {}
  void segment(std::string_view run, WordSink& sink) override;

 private:
  base::InterruptionClock& clock_;
};

}  // namespace talvenor::words
