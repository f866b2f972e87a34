#pragma once

#include <cstddef>
#include <string>

namespace talvenor::bench {

// Real prose from the committed samples in tests/data/corpus, its sentences shuffled and
// repeated with a fixed seed until the text reaches about `bytes` bytes of UTF-8 (it never
// cuts a sentence, so it may end a sentence past `bytes`). The same bytes on every call and
// every platform. Throws std::runtime_error when a sample cannot be read.
std::string english_text(std::size_t bytes);
std::string chinese_text(std::size_t bytes);
std::string russian_text(std::size_t bytes);

}  // namespace talvenor::bench
