/*
 * Runs the bulk UTF-8 work over utf8_sequence_length: each loop jumps past plain ASCII with
 * ascii_end and then checks one multi-byte sequence. The same walk compacts a text in place,
 * counts it, or finds a cut point that splits no sequence.
 */
#include "base/utf8.hpp"

#include <cstring>

#include "base/ascii.hpp"

namespace talvenor::base {
namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

char* keep_well_formed_utf8(const char* from, const char* to, char* out) {
  const auto* data = reinterpret_cast<const unsigned char*>(from);
  const auto size = static_cast<std::size_t>(to - from);
  std::size_t kept_from = 0;  // start of the well-formed run not yet moved
  std::size_t i = 0;
  // Moves the run from kept_from up to end into place. memmove is used because output and input
  // overlap. The copy is skipped while nothing has been dropped, since out still equals the input
  // position then.
  const auto keep_run = [&](std::size_t end) {
    const std::size_t length = end - kept_from;
    if (out != from + kept_from) std::memmove(out, from + kept_from, length);
    out += length;
  };
  while (i < size) {
    i = ascii_end(std::string_view(from, size), i);
    if (i == size) break;
    const std::size_t length = utf8_sequence_length(data + i, size - i);
    if (length > 0) {
      i += length;
      continue;
    }
    // On a bad byte the run before it is flushed and the next run starts just past it, so each
    // stray byte is dropped alone: "a\x80b" becomes "ab".
    keep_run(i);
    kept_from = ++i;
  }
  // Flushes the final run, which is the whole input when no byte was dropped.
  keep_run(size);
  return out;
}

void count_utf8(std::string_view bytes, std::size_t enough_stray_bytes, Utf8Census& census) {
  const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
  for (std::size_t i = 0; i < bytes.size();) {
    i = ascii_end(bytes, i);
    if (i == bytes.size()) break;
    const std::size_t length = utf8_sequence_length(data + i, bytes.size() - i);
    if (length == 0) {
      // The limit applies to the total held in census across calls, so counting ends at the first
      // stray byte beyond it.
      if (++census.stray_bytes > enough_stray_bytes) return;
      ++i;
    } else {
      ++census.multi_byte_sequences;
      i += length;
    }
  }
}

std::size_t utf8_piece_end(std::string_view bytes, std::size_t start, std::size_t wanted) {
  if (bytes.size() - start <= wanted) return bytes.size();
  // A sequence is at most four bytes long: when none of the last four bytes before the cut
  // starts one, nothing well-formed can cross it.
  const std::size_t end = start + wanted;
  // With start 0 and wanted 10: if bytes[10] is a continuation byte and bytes[9] is a lead byte,
  // the piece ends at 9, and the sequence starting there goes whole into the next piece.
  for (std::size_t back = 0; back < 4 && end - back > start; ++back) {
    if (!is_continuation(static_cast<unsigned char>(bytes[end - back]))) return end - back;
  }
  return end;
}

}  // namespace talvenor::base
