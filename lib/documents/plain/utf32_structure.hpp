#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/interruption.hpp"

namespace talvenor::documents {

// Gathers, block by block, whether bytes without a byte-order mark have the structure of
// UTF-32 text in either byte order: a whole number of code units, each a Unicode scalar value,
// hardly any of them NUL, a control character other than tabs, line ends and form feeds, or
// beyond the planes that text is written in.
class Utf32Structure {
 public:
  // Takes the next bytes; a code unit may be cut between two blocks.
  void feed(std::string_view bytes);

  // "UTF-32LE" or "UTF-32BE" when the bytes fed so far have that structure (where both
  // orders do, the one with fewer unlikely code units), or the empty string.
  std::string form() const;

 private:
  struct Order {
    std::size_t unlikely = 0;
    bool broken = false;
  };
  void add(const unsigned char* unit);

  std::array<unsigned char, 4> partial_{};
  std::size_t partial_size_ = 0;
  std::uint64_t units_ = 0;
  Order little_, big_;
};

// The form Utf32Structure finds in `bytes`, fed in pieces with `interruption_point` called
// between them.
std::string utf32_by_structure(std::string_view bytes,
                               const base::Interruption& interruption_point);

}  // namespace talvenor::documents
