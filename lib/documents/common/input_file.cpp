#include "documents/common/input_file.hpp"

#include <algorithm>
#include <limits>
#include <new>
#include <system_error>
#include <vector>

#include "documents/common/document_problem.hpp"
#include "platform/fresh_memory.hpp"

namespace talvenor::documents {
namespace {

constexpr std::size_t kReadPiece = std::size_t{1} << 20;
// The file comes through a buffer this large, which stays in the processor's cache: the text's
// own memory is then written once, not cleared first and then read into.
constexpr std::size_t kReadChunk = std::size_t{64} << 10;

void check_is_regular_file(const std::filesystem::path& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error == std::errc::too_many_symbolic_link_levels) {
    throw DocumentProblem("it is a link that leads back to itself");
  }
  if (status.type() == std::filesystem::file_type::not_found) {
    throw DocumentProblem("it does not exist");
  }
  if (status.type() == std::filesystem::file_type::directory) {
    throw DocumentProblem("it is a folder, not a file");
  }
  // Opening a pipe waits for a writer, and a device may never end: read ordinary files only.
  if (!error && status.type() != std::filesystem::file_type::regular) {
    throw DocumentProblem("it is not an ordinary file (it may be a pipe or a device)");
  }
}

// An empty string able to hold `size` bytes and one more, so that a caller can end the text
// with a line break without moving it. Its pages are committed only as the file is read into
// it, piece by piece, so a large file costs no long stretch of work before the first piece.
std::string buffer_for(std::uint64_t size) {
  if (size > std::numeric_limits<std::size_t>::max() - 2 || size >= std::string().max_size()) {
    throw DocumentProblem("it is too large to read into memory");
  }
  std::string bytes;
  try {
    bytes.reserve(static_cast<std::size_t>(size) + 1);
  } catch (const std::bad_alloc&) {
    throw DocumentProblem("it is too large to read into memory");
  } catch (const std::length_error&) {
    throw DocumentProblem("it is too large to read into memory");
  }
  return bytes;
}

// Appends the next `count` bytes of `in` to `bytes` through `chunk`; false when the file had
// fewer.
bool append_from(std::ifstream& in, std::size_t count, std::vector<char>& chunk,
                 std::string& bytes) {
  while (count > 0) {
    const std::size_t wanted = std::min(count, chunk.size());
    in.read(chunk.data(), static_cast<std::streamsize>(wanted));
    const auto got = static_cast<std::size_t>(in.gcount());
    bytes.append(chunk.data(), got);
    if (got < wanted) return false;
    count -= got;
  }
  return true;
}

// Reads `size` bytes of `in` into the room reserved in `bytes`, a piece at a time, calling
// `interruption_point` before each; stops early where the file shrank while it was read.
void read_in_pieces(std::ifstream& in, std::uint64_t size,
                    const base::Interruption& interruption_point, std::string& bytes) {
  std::vector<char> chunk(kReadChunk);
  while (bytes.size() < size) {
    interruption_point();
    const std::size_t done = bytes.size();
    const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(kReadPiece, size - done));
    platform::commit_before_writing(bytes.data() + done, piece);  // within the capacity
    if (!append_from(in, piece, chunk, bytes)) return;
  }
}

}  // namespace

std::ifstream open_input_file(const std::filesystem::path& path) {
  check_is_regular_file(path);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DocumentProblem("it could not be opened (it may not be readable)");
  return in;
}

std::uint64_t input_file_size(std::ifstream& in) {
  in.seekg(0, std::ios::end);
  const std::streamoff end = in.tellg();
  in.seekg(0, std::ios::beg);
  if (end < 0 || !in) throw DocumentProblem("its size could not be found");
  return static_cast<std::uint64_t>(end);
}

std::string read_file_start(const std::filesystem::path& path, std::size_t size) {
  std::ifstream in = open_input_file(path);
  std::string bytes(size, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) throw DocumentProblem("it could not be read");
  return bytes;
}

std::string read_whole_file(const std::filesystem::path& path,
                            const base::Interruption& interruption_point) {
  std::ifstream in = open_input_file(path);
  const std::uint64_t size = input_file_size(in);
  std::string bytes = buffer_for(size);
  if (size <= kReadChunk) {  // one piece, straight into the text
    bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
  } else {
    read_in_pieces(in, size, interruption_point, bytes);
  }
  if (in.bad()) throw DocumentProblem("it could not be read to the end");
  return bytes;
}

}  // namespace talvenor::documents
