/*
 * Tests the JPEG encoder and decoder together. A synthetic picture is encoded, checked for the
 * start-of-image marker, decoded and compared channel by channel within a tolerance. Encoding must
 * give the same bytes each time, and inconsistent images and out-of-range second arguments must be
 * refused. Damaged byte streams are built by truncating a good encoding or by patching its frame
 * header. Each must fail with a JpegError whose message begins with the file name given to decode
 * and contains the expected reason.
 */
#include "jpeg/codec.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "jpeg/jpeg_error.hpp"
#include "synthetic_image.hpp"

namespace talvenor::jpeg {
namespace {

// Returns the largest absolute difference between corresponding bytes, covering every channel of
// every pixel. It walks only `a`'s bytes, so callers assert that both images have the same size
// first.
int largest_difference(const base::Image& a, const base::Image& b) {
  int largest = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i) {
    // Widening to int keeps a negative difference, so bytes 10 and 250 give abs(-240) = 240.
    largest = std::max(largest, std::abs(int{a.rgb[i]} - int{b.rgb[i]}));
  }
  return largest;
}

// Puts `width` and `height` into the first frame header (SOF0) of a JPEG.
std::vector<std::uint8_t> with_frame_size(std::vector<std::uint8_t> bytes, int width, int height) {
  // The `i + 8 < size` bound keeps every byte written below inside the buffer. SOF0 is FF C0, a
  // two-byte length, one precision byte, then height and width, each two bytes big-endian.
  for (std::size_t i = 0; i + 8 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
      // For 65000 = 0xFDE8 the high byte is 0xFD and the low byte is 0xE8.
      bytes[i + 5] = static_cast<std::uint8_t>(height >> 8);
      bytes[i + 6] = static_cast<std::uint8_t>(height & 0xFF);
      bytes[i + 7] = static_cast<std::uint8_t>(width >> 8);
      bytes[i + 8] = static_cast<std::uint8_t>(width & 0xFF);
      return bytes;
    }
  }
  // A non-fatal failure: the bytes come back unchanged, so the case using them also fails on its
  // expected reason.
  ADD_FAILURE() << "no SOF0 marker";
  return bytes;
}

TEST(JpegCodec, RoundTripStaysCloseToTheOriginal) {
  // Width 67 and height 45 leave partial 8x8 blocks along the right and bottom edges.
  const base::Image original = synthetic_image(67, 45);  // not a multiple of the 8x8 block
  const std::vector<std::uint8_t> bytes = encode(original);
  ASSERT_GE(bytes.size(), 4u);
  // FF D8 is the JPEG start-of-image marker.
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1], 0xD8);

  const base::Image decoded = decode(bytes, "round.jpg");
  ASSERT_EQ(decoded.width, original.width);
  ASSERT_EQ(decoded.height, original.height);
  ASSERT_EQ(decoded.rgb.size(), original.rgb.size());
  // Each channel may drift by at most 24 levels out of 255 through lossy compression.
  EXPECT_LE(largest_difference(original, decoded), 24);
}

TEST(JpegCodec, EncodingIsDeterministic) {
  const base::Image image = synthetic_image(40, 30);
  EXPECT_EQ(encode(image), encode(image));
}

TEST(JpegCodec, EncodeRefusesInconsistentImages) {
  base::Image mismatched = synthetic_image(8, 8);
  mismatched.rgb.pop_back();
  // The buffer size matches width times height times 3, so only the width limit can be what is
  // refused.
  base::Image too_wide{max_side + 1, 1, std::vector<std::uint8_t>((max_side + 1) * 3)};
  for (const base::Image& image : {base::Image{}, mismatched, too_wide}) {
    EXPECT_THROW(encode(image), JpegError);
  }
  // The second argument is refused both at 0 and at 101.
  EXPECT_THROW(encode(synthetic_image(8, 8), 0), JpegError);
  EXPECT_THROW(encode(synthetic_image(8, 8), 101), JpegError);
}

TEST(JpegCodec, DecodeRejectsBadData) {
  const std::vector<std::uint8_t> good = encode(synthetic_image(64, 64));
  const std::string garbage_text = "this is plain text, not a picture at all";
  const std::vector<std::uint8_t> garbage(garbage_text.begin(), garbage_text.end());
  const std::vector<std::uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
  // Only the FF D8 marker and nothing after it.
  const std::vector<std::uint8_t> header_only(good.begin(), good.begin() + 2);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"empty", {}, "it is not a JPEG picture"},
      {"garbage", garbage, "it is not a JPEG picture"},
      {"start of image only", header_only, "it is not a JPEG picture"},
      {"truncated", truncated, "damaged"},
      {"huge sides", with_frame_size(good, 65000, 65000), "too large"},
      {"too many pixels", with_frame_size(good, 16000, 16000), "too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      // A non-ASCII name checks that the name reaches the message unchanged.
      decode(c.bytes, "图片.jpg");
      ADD_FAILURE() << "decoded";
    } catch (const JpegError& error) {
      const std::string message = error.what();
      // An rfind starting at position 0 returning 0 means the message starts with this prefix.
      EXPECT_EQ(message.rfind("Could not read 图片.jpg: ", 0), 0u) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace talvenor::jpeg
