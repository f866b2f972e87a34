#include "documents/plain/byte_source.hpp"

#include <algorithm>

#include "base/utf8.hpp"
#include "documents/common/document_problem.hpp"
#include "documents/common/input_file.hpp"

namespace talvenor::documents {
namespace {

constexpr std::size_t kPiece = std::size_t{1} << 20;  // even, so no UTF-16 code unit is cut
constexpr std::size_t kStart = std::size_t{64} << 10;

// Where a piece of `bytes` from `from` ends: after kPiece bytes, or near there where no UTF-8
// sequence is cut.
std::size_t piece_end(std::string_view bytes, std::size_t from, PieceEnds ends) {
  const std::size_t wanted = std::min(kPiece, bytes.size() - from);
  if (ends == PieceEnds::anywhere) return from + wanted;
  return base::utf8_piece_end(bytes, from, wanted);
}

}  // namespace

std::string_view BytesInMemory::start() const { return bytes_.substr(0, kStart); }

void BytesInMemory::read(PieceEnds ends, const BytePiece& take) const {
  for (std::size_t from = 0; from < bytes_.size();) {
    interrupt();
    const std::size_t to = piece_end(bytes_, from, ends);
    if (!take(bytes_.substr(from, to - from))) return;
    from = to;
  }
}

BytesOfFile::BytesOfFile(const std::filesystem::path& path, base::Interruption interruption_point)
    : ByteSource(std::move(interruption_point)), path_(path) {
  std::ifstream in = open_input_file(path_);
  size_ = input_file_size(in);
  start_.resize(static_cast<std::size_t>(std::min<std::uint64_t>(size_, kStart)));
  in.read(start_.data(), static_cast<std::streamsize>(start_.size()));
  start_.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) throw DocumentProblem("it could not be read");
}

// The bytes come through a buffer of a piece and the few bytes of a sequence that the piece
// before cut, which begin the next.
void BytesOfFile::read(PieceEnds ends, const BytePiece& take) const {
  std::ifstream in = open_input_file(path_);
  std::string buffer;
  buffer.reserve(kPiece + 4);
  for (;;) {
    interrupt();
    const std::size_t kept = buffer.size();
    buffer.resize(kPiece);
    in.read(buffer.data() + kept, static_cast<std::streamsize>(kPiece - kept));
    buffer.resize(kept + static_cast<std::size_t>(in.gcount()));
    if (in.bad()) throw DocumentProblem("it could not be read to the end");
    const bool last = !in;
    if (buffer.empty()) return;
    // Of a piece cut inside a sequence, the cut sequence waits for the rest of its bytes.
    std::size_t end = buffer.size();
    if (!last && ends == PieceEnds::between_utf8_sequences && end > 4) {
      end = base::utf8_piece_end(buffer, 0, end - 4);
    }
    if (!take(std::string_view(buffer).substr(0, end)) || last) return;
    buffer.erase(0, end);
  }
}

}  // namespace talvenor::documents
