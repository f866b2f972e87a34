// The built-in Chinese dictionary: its bytes come from chinese_dictionary_bytes.S.

#include <span>

#include "words/segmenters/chinese_dictionary.hpp"

// These symbols bound the embedded bytes, so the span runs from the first to the end.
extern "C" const unsigned char talvenor_chinese_dictionary[];
extern "C" const unsigned char talvenor_chinese_dictionary_end[];

namespace talvenor::words {

std::span<const unsigned char> ChineseDictionary::built_in_data() {
  return {talvenor_chinese_dictionary, talvenor_chinese_dictionary_end};
}

const ChineseDictionary& ChineseDictionary::built_in() {
  // Built once, on the first call. If the constructor throws, the next call tries again.
  static const ChineseDictionary dictionary(built_in_data());
  return dictionary;
}

}  // namespace talvenor::words
