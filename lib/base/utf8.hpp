#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace talvenor::base {

// Moves the well-formed UTF-8 sequences of [from, to) down to `out` (which is at most `from`),
// dropping every byte that is not part of one (stray continuation bytes, overlong forms,
// surrogates, cut-off sequences), and returns the new end of the output. When every byte is
// well-formed and `out` is `from`, nothing is copied.
// The length of the well-formed UTF-8 sequence (RFC 3629) at `at`, of which `available` bytes
// may be read, or 0 when none starts there.
std::size_t utf8_sequence_length(const unsigned char* at, std::size_t available);

char* keep_well_formed_utf8(const char* from, const char* to, char* out);

enum class Utf8Shape { kAscii, kMultiByte, kBroken };

// Whether `bytes` are all ASCII, strictly well-formed UTF-8 with at least one multi-byte
// sequence (no overlong forms, no surrogates, nothing above U+10FFFF), or neither.
Utf8Shape utf8_shape(std::string_view bytes);

// An end for a piece of `bytes` starting at `start` of about `wanted` bytes that does not fall
// inside a UTF-8 sequence, so that pieces cleaned one by one give the same text as the whole.
std::size_t utf8_piece_end(std::string_view bytes, std::size_t start, std::size_t wanted);

}  // namespace talvenor::base
