#include "documents/word97/piece_table.hpp"

#include <algorithm>

#include "base/little_endian.hpp"
#include "documents/common/document_problem.hpp"

namespace talvenor::documents {
namespace {

constexpr unsigned char kPropertyModifiers = 0x01;  // a Prc, skipped
constexpr unsigned char kPieceDescriptors = 0x02;   // the Pcdt
constexpr std::size_t kCharacterPositionSize = 4;
constexpr std::size_t kDescriptorSize = 8;
constexpr std::uint32_t kCompressedFlag = 0x40000000;
constexpr std::uint32_t kOffsetMask = 0x3FFFFFFF;

constexpr const char* kBrokenTable = "it is damaged (its piece table is broken)";

// The PlcPcd inside `clx`: (n + 1) character positions, then n piece descriptors.
std::string_view piece_descriptors(std::string_view clx) {
  std::size_t at = 0;
  while (at < clx.size()) {
    const auto type = static_cast<unsigned char>(clx[at]);
    if (type == kPropertyModifiers) {
      require(clx.size() - at >= 3, kBrokenTable);
      at += 3 + base::little_endian_16(clx.data() + at + 1);
      continue;
    }
    require(type == kPieceDescriptors && clx.size() - at >= 5, kBrokenTable);
    const std::uint32_t size = base::little_endian_32(clx.data() + at + 1);
    require(size <= clx.size() - at - 5, kBrokenTable);
    return clx.substr(at + 5, size);
  }
  throw DocumentProblem(kBrokenTable);
}

WordPiece piece_at(std::string_view descriptor, bool word6) {
  const std::uint32_t fc = base::little_endian_32(descriptor.data() + 2);
  WordPiece piece;
  if (word6) {
    piece.compressed = true;
    piece.byte_offset = fc;
    return piece;
  }
  piece.compressed = (fc & kCompressedFlag) != 0;
  const std::uint64_t start = fc & kOffsetMask;
  piece.byte_offset = piece.compressed ? start / 2 : start;
  return piece;
}

void require_story_fits(CharacterRange story, std::uint64_t stream_size) {
  require(story.first <= story.end && story.end <= stream_size,
          "it is damaged (it claims more characters than it holds)");
}

void require_piece_fits(const WordPiece& piece, std::uint64_t stream_size) {
  const std::uint64_t bytes = std::uint64_t{piece.characters} * (piece.compressed ? 1 : 2);
  require(piece.byte_offset <= stream_size && bytes <= stream_size - piece.byte_offset,
          "it is damaged (its piece table points outside its text)");
}

}  // namespace

std::vector<WordPiece> contiguous_word_pieces(CharacterRange story, std::uint64_t first_byte,
                                              std::uint64_t stream_size) {
  require_story_fits(story, stream_size);
  if (story.first == story.end) return {};
  const WordPiece piece{first_byte + story.first,
                        static_cast<std::uint32_t>(story.end - story.first), true};
  require_piece_fits(piece, stream_size);
  return {piece};
}

std::vector<WordPiece> read_word_piece_table(std::string_view clx, CharacterRange story,
                                             std::uint64_t stream_size, bool word6) {
  require_story_fits(story, stream_size);
  if (story.first == story.end) return {};
  const std::string_view plc = piece_descriptors(clx);
  const std::size_t entry = kCharacterPositionSize + kDescriptorSize;
  require(
      plc.size() >= kCharacterPositionSize && (plc.size() - kCharacterPositionSize) % entry == 0,
      kBrokenTable);
  const std::size_t count = (plc.size() - kCharacterPositionSize) / entry;
  const char* positions = plc.data();
  const std::string_view descriptors = plc.substr((count + 1) * kCharacterPositionSize);

  std::vector<WordPiece> pieces;
  std::uint64_t previous_end = 0;
  for (std::size_t i = 0; i < count && previous_end < story.end; ++i) {
    const std::uint64_t first = base::little_endian_32(positions + i * kCharacterPositionSize);
    const std::uint64_t end = base::little_endian_32(positions + (i + 1) * kCharacterPositionSize);
    require(first <= end && first >= previous_end, kBrokenTable);
    previous_end = end;
    const std::uint64_t kept_first = std::max(first, story.first);
    const std::uint64_t kept_end = std::min(end, story.end);
    if (kept_end <= kept_first) continue;
    WordPiece piece = piece_at(descriptors.substr(i * kDescriptorSize, kDescriptorSize), word6);
    piece.byte_offset += (kept_first - first) * (piece.compressed ? 1 : 2);
    piece.characters = static_cast<std::uint32_t>(kept_end - kept_first);
    require_piece_fits(piece, stream_size);
    pieces.push_back(piece);
  }
  return pieces;
}

}  // namespace talvenor::documents
