// Built when MeCab is not available: Japanese is left to ICU.

#include "words/segmenters/japanese_morphology.hpp"

namespace talvenor::words {

std::unique_ptr<JapaneseMorphology> open_japanese_morphology(
    const std::optional<std::filesystem::path>&) {
  return nullptr;
}

}  // namespace talvenor::words
