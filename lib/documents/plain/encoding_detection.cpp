#include "documents/plain/encoding_detection.hpp"

#include <uchardet.h>

#include <algorithm>
#include <memory>
#include <new>

namespace talvenor::documents {
namespace {

// The detector takes up to ~10 ms for 64 KiB of single-byte text, so it is fed no more at once.
constexpr std::size_t kDetectionPiece = std::size_t{1} << 16;

struct DetectorDeleter {
  void operator()(uchardet_t detector) const { uchardet_delete(detector); }
};
using Detector = std::unique_ptr<std::remove_pointer_t<uchardet_t>, DetectorDeleter>;

Detector new_detector() {
  Detector detector(uchardet_new());
  if (!detector) throw std::bad_alloc();
  return detector;
}

}  // namespace

std::string detect_encoding(std::string_view bytes, const base::Interruption& interruption_point) {
  return detect_encoding(BytesInMemory(bytes, interruption_point));
}

std::string detect_encoding(const ByteSource& bytes) {
  Detector detector = new_detector();
  bytes.read(PieceEnds::anywhere, [&detector, &bytes](std::string_view piece) {
    for (std::size_t done = 0; done < piece.size(); done += kDetectionPiece) {
      if (done > 0) bytes.interrupt();
      const std::size_t length = std::min(kDetectionPiece, piece.size() - done);
      if (uchardet_handle_data(detector.get(), piece.data() + done, length) != 0) {
        throw std::bad_alloc();  // the detector reports only a failure to get memory
      }
    }
    return true;
  });
  uchardet_data_end(detector.get());
  const char* name = uchardet_get_charset(detector.get());
  return name ? std::string(name) : std::string();
}

}  // namespace talvenor::documents
