/*
 * Converts between RGB images and JPEG bytes through the TurboJPEG API. Both directions check the
 * width, height and pixel count against max_side and max_pixels before any pixel buffer is
 * allocated. Each TurboJPEG handle sits in a Handle, so tjDestroy runs on every exit, including a
 * thrown JpegError. Encoding writes into one buffer sized for the worst case, and EncodedJpeg then
 * owns that buffer. Decoding reads the header first, checks the limits, allocates exactly
 * width*height*3 bytes and decompresses into them.
 */
#include "jpeg/codec.hpp"

#include <turbojpeg.h>

#include <climits>
#include <memory>

#include "jpeg/jpeg_error.hpp"

namespace talvenor::jpeg {
namespace {

// Lets unique_ptr call tjDestroy, so a throw between opening and returning still frees the handle.
struct HandleCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

Handle open_handle(tjhandle handle) {
  // The init functions return null on failure, and tjGetErrorStr2(nullptr) then reports the
  // library's last global error.
  if (handle == nullptr) {
    throw JpegError("Could not start the JPEG codec: " + std::string(tjGetErrorStr2(nullptr)) +
                    ".");
  }
  return Handle(handle);
}

// The arguments are 64-bit, so width*height cannot overflow. 16384x16384 passes both side checks,
// but its 268,435,456 pixels exceed max_pixels (67,108,864), so it is refused.
bool within_limits(std::int64_t width, std::int64_t height) {
  return width > 0 && height > 0 && width <= max_side && height <= max_side &&
         width * height <= max_pixels;
}

// Three bytes per pixel with rows packed. Within the limits this is at most 64 Mi * 3 = 192 MiB.
std::size_t rgb_bytes(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
}

void check_encodable(const base::Image& image, int quality) {
  if (!within_limits(image.width, image.height)) {
    throw JpegError("Could not encode the picture: its size " + std::to_string(image.width) + "x" +
                    std::to_string(image.height) + " is empty or too large.");
  }
  // tjCompress2 reads width*height*3 bytes from rgb, so a vector of any other length is refused
  // here.
  if (image.rgb.size() != rgb_bytes(image.width, image.height)) {
    throw JpegError("Could not encode the picture: its pixels do not match its size.");
  }
  // TurboJPEG accepts quality only from 1 to 100.
  if (quality < 1 || quality > 100) {
    throw JpegError("Could not encode the picture: quality " + std::to_string(quality) +
                    " is not between 1 and 100.");
  }
}

struct Header {
  int width = 0;
  int height = 0;
};

Header read_header(tjhandle handle, std::span<const std::uint8_t> bytes, const std::string& name) {
  Header header;
  int subsampling = 0;
  int colorspace = 0;
  // Reads only the frame header for the size. Subsampling and colourspace are required outputs of
  // the call but are unused here.
  if (tjDecompressHeader3(handle, bytes.data(), static_cast<unsigned long>(bytes.size()),
                          &header.width, &header.height, &subsampling, &colorspace) != 0 ||
      header.width <= 0 || header.height <= 0) {  // a tables-only stream has no size
    throw JpegError("Could not read " + name + ": it is not a JPEG picture.");
  }
  // Checked before the output is allocated, so a forged header cannot demand a huge buffer.
  if (!within_limits(header.width, header.height)) {
    throw JpegError("Could not read " + name + ": the picture is too large (" +
                    std::to_string(header.width) + "x" + std::to_string(header.height) + ").");
  }
  return header;
}

}  // namespace

EncodedJpeg encode_jpeg(const base::Image& image, int quality) {
  check_encodable(image, quality);
  const Handle handle = open_handle(tjInitCompress());
  // The worst case's buffer, never cleared: only the pages the stream fills are touched.
  unsigned long out_size = tjBufSize(image.width, image.height, TJSAMP_444);
  auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(out_size);
  unsigned char* out_data = buffer.get();
  // TJFLAG_NOREALLOC makes the encoder write into this buffer, which tjBufSize sized for 4:4:4. On
  // success, out_size shrinks to the stream's real length. A pitch of 0 means rows are packed at
  // width*3.
  if (tjCompress2(handle.get(), image.rgb.data(), image.width, 0, image.height, TJPF_RGB, &out_data,
                  &out_size, TJSAMP_444, quality, TJFLAG_NOREALLOC) != 0) {
    throw JpegError("Could not encode the picture: " + std::string(tjGetErrorStr2(handle.get())) +
                    ".");
  }
  // The buffer's ownership moves into EncodedJpeg; the encoded bytes themselves are not copied.
  return {std::move(buffer), out_size};
}

std::vector<std::uint8_t> encode(const base::Image& image, int quality) {
  const EncodedJpeg encoded = encode_jpeg(image, quality);
  // Copies the stream into a vector of its own; the encoder's buffer is freed when `encoded` goes
  // out of scope.
  return {encoded.bytes().begin(), encoded.bytes().end()};
}

base::Image decode(std::span<const std::uint8_t> bytes, const std::string& name_for_errors) {
  // TurboJPEG takes the length as unsigned long, which may be narrower than size_t, so a longer
  // span is refused rather than truncated.
  if (bytes.size() > ULONG_MAX) {
    throw JpegError("Could not read " + name_for_errors + ": the file is too large.");
  }
  const Handle handle = open_handle(tjInitDecompress());
  const Header header = read_header(handle.get(), bytes, name_for_errors);
  base::Image image{header.width, header.height, {}};
  // Sized before decoding because tjDecompress2 writes exactly width*height*3 bytes with pitch 0.
  image.rgb.resize(rgb_bytes(header.width, header.height));
  // Warnings (such as data cut short) count as failures: a damaged picture is not shown
  // half-grey. The scan limit stops crafted progressive files from taking unbounded time.
  if (tjDecompress2(handle.get(), bytes.data(), static_cast<unsigned long>(bytes.size()),
                    image.rgb.data(), header.width, 0, header.height, TJPF_RGB,
                    TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0) {
    throw JpegError("Could not read " + name_for_errors + ": the JPEG data is damaged (" +
                    std::string(tjGetErrorStr2(handle.get())) + ").");
  }
  return image;
}

}  // namespace talvenor::jpeg
