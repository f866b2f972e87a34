#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talvenor::testing {

// The bytes of a DOCX whose main part, word/document.xml, is one paragraph holding `letters`
// letters 'a' in one `element` ("w:t" for text, "w:instrText" for XML that keeps no text): a
// small file that inflates to as much XML as asked. Its deflate stream is
// written directly (copies of 258 bytes at distance 1 in a fixed-Huffman block, 13 bits
// each), so making it costs no compression of the inflated bytes; the main part's checksum
// is left 0, as it is never reached.
inline std::string docx_bomb_bytes(std::uint64_t letters, const std::string& element = "w:t");

namespace docx_bomb_detail {

class BitWriter {
 public:
  // Deflate stores Huffman codes from their highest bit down.
  void code(std::uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) bit((code >> i) & 1);
  }
  void bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) bit((value >> i) & 1);
  }
  void literal(unsigned char byte) {
    if (byte < 144) {
      code(0x30 + byte, 8);
    } else {
      code(0x190 + (byte - 144), 9);
    }
  }
  std::string take() { return std::move(bytes_); }

 private:
  void bit(std::uint32_t value) {
    if (used_ == 0) bytes_ += '\0';
    if (value) bytes_.back() = static_cast<char>(bytes_.back() | (1 << used_));
    used_ = (used_ + 1) % 8;
  }
  std::string bytes_;
  int used_ = 0;
};

inline std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (const char byte : bytes) {
    crc ^= static_cast<unsigned char>(byte);
    for (int i = 0; i < 8; ++i) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

inline void put(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
}

struct Entry {
  std::string name;
  std::string data;
  std::uint16_t method;  // 0 stored, 8 deflated
  std::uint32_t crc;
  std::uint32_t size;
};

inline std::string header(const Entry& entry, bool central, std::uint32_t offset) {
  std::string out;
  put(out, central ? 0x02014B50 : 0x04034B50, 4);
  if (central) put(out, 20, 2);  // made by
  put(out, 20, 2);               // needed to extract
  put(out, 0, 2);                // flags
  put(out, entry.method, 2);
  put(out, 0, 4);  // time and date
  put(out, entry.crc, 4);
  put(out, entry.data.size(), 4);
  put(out, entry.size, 4);
  put(out, entry.name.size(), 2);
  put(out, 0, 2);  // extra field
  if (central) {
    put(out, 0, 2);  // comment
    put(out, 0, 2);  // disk
    put(out, 0, 2);  // internal attributes
    put(out, 0, 4);  // external attributes
    put(out, offset, 4);
  }
  return out + entry.name;
}

inline std::string zip(const std::vector<Entry>& entries) {
  std::string out, directory;
  for (const Entry& entry : entries) {
    directory += header(entry, true, static_cast<std::uint32_t>(out.size()));
    out += header(entry, false, 0) + entry.data;
  }
  const auto directory_offset = static_cast<std::uint32_t>(out.size());
  out += directory;
  put(out, 0x06054B50, 4);
  put(out, 0, 4);  // disks
  put(out, entries.size(), 2);
  put(out, entries.size(), 2);
  put(out, directory.size(), 4);
  put(out, directory_offset, 4);
  put(out, 0, 2);  // comment
  return out;
}

inline Entry stored(std::string name, std::string data) {
  const auto crc = crc32(data);
  const auto size = static_cast<std::uint32_t>(data.size());
  return {std::move(name), std::move(data), 0, crc, size};
}

}  // namespace docx_bomb_detail

inline std::string docx_bomb_bytes(std::uint64_t letters, const std::string& element) {
  using namespace docx_bomb_detail;
  const std::string prefix =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<w:document "
      "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
      "<w:p><w:r><" +
      element + ">a";
  const std::string suffix = "</" + element + "></w:r></w:p></w:body></w:document>";
  BitWriter deflate;
  deflate.bits(1, 1);  // the last block
  deflate.bits(1, 2);  // fixed Huffman codes
  for (const char c : prefix) deflate.literal(static_cast<unsigned char>(c));
  const std::uint64_t copied = letters - 1;
  for (std::uint64_t i = 0; i < copied / 258; ++i) {
    deflate.code(0xC5, 8);  // length 258
    deflate.code(0, 5);     // distance 1
  }
  for (std::uint64_t i = 0; i < copied % 258; ++i) deflate.literal('a');
  for (const char c : suffix) deflate.literal(static_cast<unsigned char>(c));
  deflate.code(0, 7);  // end of block
  const std::uint64_t size = prefix.size() - 1 + letters + suffix.size();
  const std::string relationships =
      "<?xml version=\"1.0\"?><Relationships "
      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
      "Id=\"rId1\" "
      "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
      "officeDocument\" Target=\"word/document.xml\"/></Relationships>";
  return zip({stored("_rels/.rels", relationships),
              {"word/document.xml", deflate.take(), 8, 0,
               static_cast<std::uint32_t>(std::min<std::uint64_t>(size, 0xFFFFFFFF))}});
}

}  // namespace talvenor::testing
