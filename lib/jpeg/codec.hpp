#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/image.hpp"

namespace talvenor::jpeg {

// Pictures larger than these are refused, so that untrusted data cannot ask for
// unbounded memory.
inline constexpr int max_side = 16384;
inline constexpr std::int64_t max_pixels = std::int64_t{64} * 1024 * 1024;

// A JPEG stream in the buffer the encoder wrote it to, so that it is written out uncopied.
class EncodedJpeg {
 public:
  EncodedJpeg(std::unique_ptr<std::uint8_t[]> buffer, std::size_t size)
      : buffer_(std::move(buffer)), size_(size) {}
  std::span<const std::uint8_t> bytes() const { return {buffer_.get(), size_}; }

 private:
  std::unique_ptr<std::uint8_t[]> buffer_;
  std::size_t size_;
};

// Encodes with 4:4:4 sampling (no chroma subsampling) so small coloured text stays sharp.
// Throws JpegError when the image is empty, too large or its pixels do not match its size.
EncodedJpeg encode_jpeg(const base::Image& image, int quality = 95);
// The same stream as bytes of their own.
std::vector<std::uint8_t> encode(const base::Image& image, int quality = 95);

// Decodes any baseline or progressive JPEG into RGB. Throws JpegError naming
// `name_for_errors` when the data is not a JPEG, is damaged or cut short, or is too large.
base::Image decode(std::span<const std::uint8_t> bytes, const std::string& name_for_errors);

}  // namespace talvenor::jpeg
