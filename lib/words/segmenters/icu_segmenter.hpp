#pragma once

#include <memory>

#include "base/interruption.hpp"
#include "words/segmenters/segmenter.hpp"

struct UBreakIterator;

namespace talvenor::words {

// Everything no other segmenter serves: ICU's word break iterator over the UTF-8 in place.
// Its words are the segments ICU tags as letters, kana or ideographs, and those it tags as
// numbers that hold a letter (MP3, x86).
class IcuSegmenter final : public Segmenter {
 public:
  explicit IcuSegmenter(const base::Interruption& clock);
  ~IcuSegmenter() override;
  void segment(std::string_view run, WordSink& sink) override;

 private:
  struct Closer {
    void operator()(UBreakIterator* iterator) const;
  };
  std::unique_ptr<UBreakIterator, Closer> iterator_;
  const base::Interruption& clock_;
};

}  // namespace talvenor::words
