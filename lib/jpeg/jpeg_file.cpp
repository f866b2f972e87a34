/*
 * Writes an image as a JPEG file so that readers see either the old picture or the new one, and
 * reads such files back. The image is encoded in memory first. Then the folder is checked, the
 * bytes are written to a uniquely named temporary file beside the target and synced to disk, and
 * the temporary is renamed over the target. FileInFlight ties the temporary to the shutdown sweep
 * and removes it on any failure. Every failure becomes a JpegError naming the file and a plain
 * reason. Reading caps the file size before allocating and then decodes.
 */
#include "jpeg/jpeg_file.hpp"

#include <fstream>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "jpeg/codec.hpp"
#include "jpeg/file_failure.hpp"
#include "jpeg/files_in_flight.hpp"
#include "jpeg/jpeg_error.hpp"
#include "platform/replace_file.hpp"
#include "platform/sync_file.hpp"
#include "platform/utf8_path.hpp"

namespace talvenor::jpeg {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail_write(const fs::path& target, std::string_view reason) {
  throw JpegError(file_failure("write", target, reason));
}

[[noreturn]] void fail_read(const fs::path& path, std::string_view reason) {
  throw JpegError(file_failure("read", path, reason));
}

// Runs before any temporary is created, so common mistakes get a specific reason instead of a
// generic stream error.
void check_writable_place(const fs::path& target) {
  // An empty parent means the current folder.
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::error_code error;
  const fs::file_status folder_status = fs::status(folder, error);
  // Tested before `error`, which a missing folder may also set, so that case keeps its own reason.
  if (folder_status.type() == fs::file_type::not_found) fail_write(target, "no such directory");
  if (error) fail_write(target, plain_reason(error));
  if (!fs::is_directory(folder_status))
    fail_write(target, "the place it goes in is a file, not a folder");
  // Refused up front rather than after the picture has been written.
  if (fs::is_directory(fs::status(target, error))) fail_write(target, "a directory has that name");
}

// The temporary's name is unique to this writer (see unique_temporary_path); a file already
// there can only be a stray one, which a fresh name avoids rather than overwrites.
fs::path fresh_temporary_path(const fs::path& target) {
  for (;;) {
    fs::path candidate = unique_temporary_path(target);
    std::error_code error;
    if (!fs::exists(candidate, error)) return candidate;
  }
}

void write_bytes(const fs::path& file, std::span<const std::uint8_t> bytes,
                 const fs::path& target) {
  // errno is cleared so that last_stream_error reports only what this open, write or close
  // recorded.
  clear_stream_error();
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) fail_write(target, plain_reason(last_stream_error()));
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // close flushes the stream, so a write error such as a full disk may only show here. The state
  // is therefore checked after it.
  out.close();
  if (!out) fail_write(target, plain_reason(last_stream_error()));
  // The data reaches the disk before the rename, so the target never names a file whose contents
  // were not yet written.
  if (const std::error_code error = platform::sync_file(file)) {
    fail_write(target, plain_reason(error));
  }
}

// Readers see the old or the new picture, never a mix.
void rename_over(const fs::path& file, const fs::path& target) {
  std::error_code error;
  platform::replace_file(file, target, error);
  if (error) fail_write(target, plain_reason(error));
}

std::vector<std::uint8_t> read_bytes(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) fail_read(path, "no such file");
  if (fs::is_directory(status)) fail_read(path, "it is a directory");
  // The size is read first so that the cap applies before the buffer is allocated.
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) fail_read(path, plain_reason(error));
  if (size > max_file_bytes) fail_read(path, "it is larger than 256 MiB");
  clear_stream_error();
  std::ifstream in(path, std::ios::binary);
  if (!in) fail_read(path, plain_reason(last_stream_error()));
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // Shrinks to what was actually read, in case the file got shorter after its size was taken.
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  // Only bad() counts as a failure. A short read sets failbit and eofbit, and has already been
  // handled by the resize.
  if (in.bad()) fail_read(path, plain_reason(last_stream_error()));
  return bytes;
}

}  // namespace

void write_file(const fs::path& target, const base::Image& image,
                const base::Interruption& interruption_point) {
  // Encoding comes before any disk access, so an image that cannot be encoded leaves no file
  // behind.
  const EncodedJpeg encoded = encode_jpeg(image);
  const std::span<const std::uint8_t> bytes = encoded.bytes();
  check_writable_place(target);
  // From here on, a throw unwinds through this object's destructor, which removes the temporary.
  FileInFlight temporary(fresh_temporary_path(target));
  const bool written =
      temporary.run_unless_abandoned([&] { write_bytes(temporary.path(), bytes, target); });
  // false means remove_files_in_flight() already abandoned and removed the temporary.
  if (!written) fail_write(target, "the program is ending");
  // Sits between writing and renaming. If it throws, the temporary is removed and the target is
  // left as it was.
  interruption_point();
  const bool renamed = temporary.finish([&] { rename_over(temporary.path(), target); });
  if (!renamed) fail_write(target, "the program is ending");
}

base::Image read_file(const fs::path& path) {
  const std::vector<std::uint8_t> bytes = read_bytes(path);
  // Decoding errors name only the file name, matching the messages for the write path.
  return decode(bytes, platform::path_to_utf8(path.filename()));
}

}  // namespace talvenor::jpeg
