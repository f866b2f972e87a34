#pragma once

#include <cstdint>
#include <span>

namespace talvenor::words {

// The simplified form of each traditional Chinese character (們 → 们, 東 → 东), read where its
// compiled form lies (see dictionary/compile_simplified_forms.py): the dictionary and the model
// of unknown words know simplified text, and a traditional one is looked up in that form.
class SimplifiedForms {
 public:
  static const SimplifiedForms& built_in();
  static std::span<const unsigned char> built_in_data();

  // Throws std::runtime_error when `data` is not a compiled table.
  explicit SimplifiedForms(std::span<const unsigned char> data);

  // The simplified form of `c`, or `c` where it has none other.
  char32_t of(char32_t c) const;

 private:
  const unsigned char* forms_ = nullptr;
  std::uint32_t first_ = 0;
  std::uint32_t count_ = 0;
};

}  // namespace talvenor::words
