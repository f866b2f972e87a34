#pragma once

#include "base/interruption.hpp"
#include "words/segmenters/segmenter.hpp"

namespace talvenor::words {

// Runs of ASCII text: the word-boundary rules of ICU restricted to ASCII, done directly on
// the bytes. It finds exactly the words ICU finds there.
class AsciiScanner final : public Segmenter {
 public:
  explicit AsciiScanner(const base::Interruption& clock) : clock_(clock) {}
  void segment(std::string_view run, WordSink& sink) override;

 private:
  const base::Interruption& clock_;
};

}  // namespace talvenor::words
