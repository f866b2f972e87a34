#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "base/interruption.hpp"

namespace talvenor::documents {

// Where the pieces of a byte source may end: after any byte, or never inside a well-formed
// UTF-8 sequence (so that pieces cleaned one by one give the same text as the whole).
enum class PieceEnds { anywhere, between_utf8_sequences };

// Receives the next piece of bytes; false stops the reading there.
using BytePiece = std::function<bool(std::string_view)>;

// The bytes of a plain text, read from their start in pieces of about a mebibyte as often as
// a pass over them needs, with the interruption point called before each piece.
class ByteSource {
 public:
  explicit ByteSource(base::Interruption interruption_point)
      : interruption_point_(std::move(interruption_point)) {}
  virtual ~ByteSource() = default;
  // Calls the interruption point, for long work on one piece.
  void interrupt() const { interruption_point_(); }
  virtual std::uint64_t size() const = 0;
  // The first few KiB (all of a short text).
  virtual std::string_view start() const = 0;
  // The bytes in order. Pieces that may end anywhere are all of one even size but the last.
  virtual void read(PieceEnds ends, const BytePiece& take) const = 0;

 private:
  base::Interruption interruption_point_;
};

// Bytes held in memory.
class BytesInMemory final : public ByteSource {
 public:
  BytesInMemory(std::string_view bytes, base::Interruption interruption_point)
      : ByteSource(std::move(interruption_point)), bytes_(bytes) {}
  std::uint64_t size() const override { return bytes_.size(); }
  std::string_view start() const override;
  void read(PieceEnds ends, const BytePiece& take) const override;

 private:
  std::string_view bytes_;
};

// The bytes of a file, read again from the disk for every pass. Throws DocumentProblem when
// the file cannot be opened or read.
class BytesOfFile final : public ByteSource {
 public:
  BytesOfFile(const std::filesystem::path& path, base::Interruption interruption_point);
  std::uint64_t size() const override { return size_; }
  std::string_view start() const override { return start_; }
  void read(PieceEnds ends, const BytePiece& take) const override;

 private:
  std::filesystem::path path_;
  std::uint64_t size_ = 0;
  std::string start_;
};

}  // namespace talvenor::documents
