/*
 * Decodes bytes from an encoding named by the detector into UTF-8, either whole through
 * decode_text or a piece at a time to a callback through decode_pieces. Both pick one of three
 * routes by name: UTF-8 or ASCII is cleaned of malformed sequences, the two table encodings go
 * through append_table_decoded, and anything else goes through ICU with a skip callback. ICU
 * conversion runs through StreamDecoder, whose UTF-16 pivot buffer carries a character cut between
 * pieces over to the next call. In piece mode, PieceHandOver holds back an unfinished trailing
 * UTF-8 character and strips a leading byte-order mark before text reaches the callback.
 */
#include "documents/plain/text_decoding.hpp"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <algorithm>
#include <array>
#include <memory>

#include "base/ascii.hpp"
#include "base/utf8.hpp"
#include "documents/common/document_problem.hpp"
#include "documents/plain/single_byte_tables.hpp"

namespace talvenor::documents {
namespace {

// The amount of input, 1 MiB, handled between two calls of the interruption point.
constexpr std::size_t kInputPiece = std::size_t{1} << 20;
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

struct ConverterCloser {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// ASCII bytes are already UTF-8, so both names take the in-place UTF-8 route. Case is ignored, so
// "utf-8" matches too.
bool is_utf8_compatible(std::string_view name) {
  return base::equal_ignoring_ascii_case(name, "UTF-8") ||
         base::equal_ignoring_ascii_case(name, "ASCII");
}

// A byte-order mark decodes to U+FEFF, which UTF-8 writes as these three bytes. So this one check
// covers text decoded from any source encoding.
void drop_byte_order_mark(std::string& text) {
  if (text.starts_with(kUtf8ByteOrderMark)) text.erase(0, kUtf8ByteOrderMark.size());
}

// A capacity that the text will seldom outgrow, so that it is seldom copied while it grows:
// single-byte letters mostly become two UTF-8 bytes, double-byte ones and UTF-16 code units
// at most three, while UTF-32 stays about the same. Pages reserved but never written cost
// no memory.
std::size_t expected_text_size(std::size_t byte_count, const UConverter* source) {
  // For example, 1,000 bytes come out as 1,000 reserved for a converter whose smallest character
  // is 4 bytes. They come out as 2,000 when every character is 1 byte, and as 1,500 otherwise
  // (double-byte and UTF-16 sources).
  if (ucnv_getMinCharSize(source) >= 4) return byte_count;
  if (ucnv_getMaxCharSize(source) == 1) return byte_count * 2;
  return byte_count + byte_count / 2;
}

// Cleans the bytes where they lie: the text never outgrows them.
std::string decode_utf8(std::string bytes, const base::Interruption& interruption_point) {
  // Reading starts past a byte-order mark while writing starts at the front, so the kept text is
  // shifted left over the mark.
  const std::size_t start = bytes.starts_with(kUtf8ByteOrderMark) ? kUtf8ByteOrderMark.size() : 0;
  char* out = bytes.data();
  for (std::size_t from = start; from < bytes.size();) {
    interruption_point();
    // base::utf8_piece_end sets the end of each piece, given the start and kInputPiece. The
    // interruption point then falls between pieces.
    const std::size_t to = base::utf8_piece_end(bytes, from, kInputPiece);
    out = base::keep_well_formed_utf8(bytes.data() + from, bytes.data() + to, out);
    from = to;
  }
  // The distance the write cursor has moved is the length of the kept text.
  bytes.resize(static_cast<std::size_t>(out - bytes.data()));
  return bytes;
}

std::string decode_by_table(std::string_view bytes, std::string_view name,
                            const base::Interruption& interruption_point) {
  std::string text;
  // Each byte becomes one character, so twice the byte count is a starting capacity; the string
  // still grows past it if needed.
  text.reserve(bytes.size() * 2);
  for (std::size_t start = 0; start < bytes.size(); start += kInputPiece) {
    interruption_point();
    append_table_decoded(bytes.substr(start, kInputPiece), name, text);
  }
  return text;
}

// Returns null rather than throwing, so each caller chooses its own error. A warning status such
// as the ambiguous alias one does not count as failure.
Converter open_converter(const std::string& name) {
  UErrorCode status = U_ZERO_ERROR;  // U_AMBIGUOUS_ALIAS_WARNING is success
  Converter converter(ucnv_open(name.c_str(), &status));
  if (U_FAILURE(status) || !converter) return nullptr;
  return converter;
}

// Maps the detector's name to ICU's name before opening the converter. The skip callback makes the
// converter drop undecodable bytes instead of failing on them.
Converter open_dropping_converter(std::string_view detector_name) {
  Converter converter = open_converter(icu_converter_name(detector_name));
  if (!converter) {
    throw DocumentProblem("its character encoding, " + std::string(detector_name) +
                          ", cannot be decoded");
  }
  UErrorCode status = U_ZERO_ERROR;
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_SKIP, nullptr, nullptr, nullptr, &status);
  if (U_FAILURE(status)) throw DocumentProblem("its text could not be decoded");
  return converter;
}

// Streams bytes through ICU from the source encoding into UTF-8, one bounded buffer at a time,
// so no UTF-16 copy of the whole text is ever held.
class StreamDecoder {
 public:
  // Only the UTF-8 target converter is owned here; `source` is borrowed from the caller and must
  // outlive the decoder.
  StreamDecoder(UConverter* source, std::string& text)
      : source_(source), utf8_(open_converter("UTF-8")), text_(text) {
    if (!utf8_) throw DocumentProblem("its text could not be decoded");
  }

  // ucnv_convertEx goes from source to UTF-16 pivot to UTF-8. When the 64 KiB output fills, it
  // returns U_BUFFER_OVERFLOW_ERROR with the cursors advanced, so the output is appended and the
  // call repeated. `last` makes the final call flush whatever the converters still hold.
  void decode(std::string_view piece, bool last) {
    const char* from = piece.data();
    const char* const from_end = from + piece.size();
    UErrorCode status;
    do {
      status = U_ZERO_ERROR;
      char* to = output_.data();
      ucnv_convertEx(utf8_.get(), source_, &to, to + output_.size(), &from, from_end, pivot_.data(),
                     &pivot_source_, &pivot_target_, pivot_.data() + pivot_.size(), first_, last,
                     &status);
      // The reset flag is true only on the very first call. Later calls must keep the pivot
      // contents and converter state that an earlier piece left behind.
      first_ = false;
      text_.append(output_.data(), static_cast<std::size_t>(to - output_.data()));
    } while (status == U_BUFFER_OVERFLOW_ERROR);
    // Undecodable bytes are skipped by the callback, so any failure that remains here is some
    // other conversion error.
    if (U_FAILURE(status)) throw DocumentProblem("its text could not be decoded");
  }

 private:
  UConverter* source_;
  Converter utf8_;
  std::string& text_;
  // The UTF-16 pivot buffer and its two cursors. They persist between decode calls because
  // ucnv_convertEx resumes from them when it is not told to reset.
  std::array<UChar, 4096> pivot_{};
  UChar* pivot_source_ = pivot_.data();
  UChar* pivot_target_ = pivot_.data();
  std::array<char, 1 << 16> output_{};
  bool first_ = true;
};

// The decoder sits on the heap because its buffers take some 72 KiB. The do-while makes at least
// one call even for empty input, so that call still carries last = true.
std::string decode_with_icu(std::string_view bytes, std::string_view name,
                            const base::Interruption& interruption_point) {
  Converter source = open_dropping_converter(name);
  std::string text;
  text.reserve(expected_text_size(bytes.size(), source.get()));
  auto decoder = std::make_unique<StreamDecoder>(source.get(), text);
  std::size_t start = 0;
  do {
    interruption_point();
    const std::size_t length = std::min(kInputPiece, bytes.size() - start);
    decoder->decode(bytes.substr(start, length), start + length == bytes.size());
    start += length;
  } while (start < bytes.size());
  drop_byte_order_mark(text);
  return text;
}

// Hands on the text decoded so far but the end of a character the decoder has not finished
// writing, which stays for the next piece; a leading byte-order mark is dropped.
class PieceHandOver {
 public:
  explicit PieceHandOver(const TextPiece& take) : take_(take) {}

  // When `last` is false, `end` stops before an unfinished character. On the first hand-over,
  // fewer than three bytes cannot yet show whether a mark is there, so nothing is handed on.
  // Erasing up to max(start, end) removes the mark even when nothing is taken, so it is never
  // handed on later.
  void hand_on(std::string& text, bool last) {
    std::size_t end = last ? text.size() : whole_characters_end(text);
    std::size_t start = 0;
    if (first_ && end > 0) {
      if (text.size() < kUtf8ByteOrderMark.size() && !last) return;  // too soon to tell
      if (std::string_view(text).starts_with(kUtf8ByteOrderMark)) start = kUtf8ByteOrderMark.size();
      first_ = false;
    }
    if (end > start) take_(std::string_view(text).substr(start, end - start));
    text.erase(0, std::max(start, end));
  }

 private:
  // Where the last character whose every byte is in `text` ends.
  static std::size_t whole_characters_end(std::string_view text) {
    // This scans back over at most four bytes to the last lead byte. For text ending E4 B8, the
    // lead E4 needs 3 bytes but only 2 are present, so the end is size − 2. For text ending C3 A9,
    // the 2-byte character is complete, so the end is the full size.
    for (std::size_t back = 1; back <= 4 && back <= text.size(); ++back) {
      const auto byte = static_cast<unsigned char>(text[text.size() - back]);
      if ((byte & 0xC0) == 0x80) continue;
      const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
      return length <= back ? text.size() : text.size() - back;
    }
    return text.size();
  }

  // Held by reference: the caller's TextPiece must outlive this object.
  const TextPiece& take_;
  bool first_ = true;
};

// Pieces end between UTF-8 sequences, so each one is cleaned on its own. The buffer is sized to
// the piece, then cut to the bytes keep_well_formed_utf8 wrote. The hand-over then mostly strips
// the leading mark.
void decode_utf8_pieces(const ByteSource& bytes, const TextPiece& take) {
  std::string text;
  PieceHandOver hand_over(take);
  bytes.read(PieceEnds::between_utf8_sequences, [&](std::string_view piece) {
    text.resize(piece.size());
    char* const end =
        base::keep_well_formed_utf8(piece.data(), piece.data() + piece.size(), text.data());
    text.resize(static_cast<std::size_t>(end - text.data()));
    hand_over.hand_on(text, false);
    return true;
  });
  hand_over.hand_on(text, true);
}

// Every byte is a whole character, so pieces may end anywhere and each decoded piece is handed on
// at once.
void decode_table_pieces(const ByteSource& bytes, std::string_view name, const TextPiece& take) {
  std::string text;
  bytes.read(PieceEnds::anywhere, [&](std::string_view piece) {
    text.clear();
    append_table_decoded(piece, name, text);
    take(text);
    return true;
  });
}

// `done` counts the bytes read so far, and the last flag is set once it reaches the size the
// source reported. Text left over from the converter or the hand-over is flushed at the end.
void decode_icu_pieces(const ByteSource& bytes, std::string_view name, const TextPiece& take) {
  Converter source = open_dropping_converter(name);
  std::string text;
  PieceHandOver hand_over(take);
  auto decoder = std::make_unique<StreamDecoder>(source.get(), text);
  std::uint64_t done = 0;
  bytes.read(PieceEnds::anywhere, [&](std::string_view piece) {
    done += piece.size();
    decoder->decode(piece, done >= bytes.size());
    hand_over.hand_on(text, false);
    return true;
  });
  if (done < bytes.size()) decoder->decode({}, true);  // the file shrank while it was read
  hand_over.hand_on(text, true);
}

}  // namespace

// Only "UHC" is renamed, to ICU's "windows-949"; every other name goes to ICU unchanged.
std::string icu_converter_name(std::string_view detector_name) {
  if (base::equal_ignoring_ascii_case(detector_name, "UHC")) return "windows-949";
  return std::string(detector_name);
}

std::string well_formed_utf8_text(std::string bytes) {
  drop_byte_order_mark(bytes);
  return bytes;
}

// The order of checks matters: UTF-8 and ASCII first, then the table encodings, and ICU for
// everything else.
std::string decode_text(std::string bytes, std::string_view encoding_name,
                        const base::Interruption& interruption_point) {
  if (is_utf8_compatible(encoding_name)) return decode_utf8(std::move(bytes), interruption_point);
  if (is_table_encoding(encoding_name)) {
    return decode_by_table(bytes, encoding_name, interruption_point);
  }
  return decode_with_icu(bytes, encoding_name, interruption_point);
}

}  // namespace talvenor::documents

namespace talvenor::documents {

// Chooses a route by the same rules as decode_text, so whole and piecewise decoding agree on which
// decoder runs.
void decode_pieces(const ByteSource& bytes, std::string_view encoding_name, const TextPiece& take) {
  if (is_utf8_compatible(encoding_name)) {
    decode_utf8_pieces(bytes, take);
  } else if (is_table_encoding(encoding_name)) {
    decode_table_pieces(bytes, encoding_name, take);
  } else {
    decode_icu_pieces(bytes, encoding_name, take);
  }
}

}  // namespace talvenor::documents
