/*
 * Serves a file to libzip through a callback source. open_zip_file_source opens the stream,
 * measures it and hands a heap FileSource to zip_source_function_create. From then on, serve
 * answers each command libzip sends, working on that one stream and its offset. Every read seeks
 * to the kept offset first, so SEEK and TELL only change a number. The FileSource belongs to the
 * zip source once it is created, and it is deleted when libzip sends ZIP_SOURCE_FREE.
 */
#include "documents/docx/zip_file_source.hpp"

#include <fstream>
#include <memory>
#include <new>

#include "documents/common/document_problem.hpp"
#include "documents/common/input_file.hpp"

namespace talvenor::documents {
namespace {

struct FileSource {
  std::ifstream in;
  std::uint64_t size = 0;
  std::uint64_t offset = 0;
  zip_error_t error{};
};

// Records the code for a later ZIP_SOURCE_ERROR and returns -1, which libzip takes as failure.
zip_int64_t fail(FileSource& source, int code) {
  zip_error_set(&source.error, code, 0);
  return -1;
}

zip_int64_t read_at_offset(FileSource& source, void* data, zip_uint64_t length) {
  // An earlier short read may leave eof or fail set on the stream; clearing them lets the seek and
  // this read work.
  source.in.clear();
  source.in.seekg(static_cast<std::streamoff>(source.offset));
  // Clamps the request to the bytes left, so a read at or past the end returns 0, libzip's end of
  // data: size 100, offset 90 and length 64 give 10.
  const std::uint64_t left = source.size > source.offset ? source.size - source.offset : 0;
  const std::uint64_t wanted = length < left ? length : left;
  source.in.read(static_cast<char*>(data), static_cast<std::streamsize>(wanted));
  const auto got = static_cast<std::uint64_t>(source.in.gcount());
  // Only a bad stream is an error; a read cut short by the end of the file returns what it got.
  if (got < wanted && source.in.bad()) return fail(source, ZIP_ER_READ);
  source.offset += got;
  return static_cast<zip_int64_t>(got);
}

zip_int64_t stat_of(FileSource& source, void* data, zip_uint64_t length) {
  if (length < sizeof(zip_stat_t)) return fail(source, ZIP_ER_INVAL);
  auto* stat = static_cast<zip_stat_t*>(data);
  zip_stat_init(stat);
  stat->size = source.size;
  stat->valid |= ZIP_STAT_SIZE;
  return sizeof(zip_stat_t);
}

zip_int64_t seek(FileSource& source, void* data, zip_uint64_t length) {
  // Reads the requested move from data and returns a negative value, with the error set, when it
  // cannot be made.
  const zip_int64_t offset =
      zip_source_seek_compute_offset(source.offset, source.size, data, length, &source.error);
  if (offset < 0) return -1;
  source.offset = static_cast<std::uint64_t>(offset);
  return 0;
}

// Called by libzip, so it must not throw: no stream here has exceptions enabled.
zip_int64_t serve(void* user_data, void* data, zip_uint64_t length, zip_source_cmd_t command) {
  auto& source = *static_cast<FileSource*>(user_data);
  switch (command) {
    case ZIP_SOURCE_OPEN:
      // Each open starts again at byte 0.
      source.offset = 0;
      return 0;
    case ZIP_SOURCE_READ:
      return read_at_offset(source, data, length);
    case ZIP_SOURCE_CLOSE:
      return 0;
    case ZIP_SOURCE_STAT:
      return stat_of(source, data, length);
    case ZIP_SOURCE_ERROR:
      return zip_error_to_data(&source.error, data, length);
    case ZIP_SOURCE_SEEK:
      return seek(source, data, length);
    case ZIP_SOURCE_TELL:
      return static_cast<zip_int64_t>(source.offset);
    case ZIP_SOURCE_FREE:
      // FREE comes last, and here the FileSource whose ownership open_zip_file_source released is
      // finished and deleted.
      zip_error_fini(&source.error);
      delete &source;
      return 0;
    case ZIP_SOURCE_SUPPORTS:
      return zip_source_make_command_bitmap(
          ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
          ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_FREE, ZIP_SOURCE_SUPPORTS, -1);
    default:
      return fail(source, ZIP_ER_OPNOTSUPP);
  }
}

}  // namespace

ZipSource open_zip_file_source(const std::filesystem::path& path) {
  auto source = std::make_unique<FileSource>();
  source->in = open_input_file(path);
  source->size = input_file_size(source->in);
  zip_error_init(&source->error);
  zip_error_t error;
  zip_error_init(&error);
  ZipSource zip_source(zip_source_function_create(serve, source.get(), &error));
  zip_error_fini(&error);
  // The unique_ptr still owns the FileSource, so the throw deletes it; its error is finished
  // first.
  if (!zip_source) {
    zip_error_fini(&source->error);
    throw std::bad_alloc();
  }
  static_cast<void>(source.release());  // the zip source frees it on ZIP_SOURCE_FREE
  return zip_source;
}

}  // namespace talvenor::documents
