#include "word_document_builder.hpp"

namespace talvenor::documents::testing {
namespace {

constexpr std::uint16_t kShortCount = 14;  // csw
constexpr std::uint16_t kLongCount = 22;   // cslw
constexpr std::uint16_t kPairCount = 93;   // cbRgFcLcb of Word 97
constexpr std::uint32_t kCompressed = 0x40000000;

void put_16(std::string& bytes, std::size_t at, std::uint16_t value) {
  bytes[at] = static_cast<char>(value);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

void put_32(std::string& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

std::string little_endian_32(std::uint32_t value) {
  std::string bytes(4, '\0');
  put_32(bytes, 0, value);
  return bytes;
}

std::uint32_t characters_of(const WordPiecePlan& piece) {
  return static_cast<std::uint32_t>(piece.compressed ? piece.bytes.size() : piece.bytes.size() / 2);
}

// A ChpxFkp holding `runs`, each with its properties.
std::string character_runs_page(const std::vector<WordRunPlan>& runs) {
  std::string page(512, '\0');
  const std::size_t count = runs.size();
  std::size_t properties_at = 510;
  for (std::size_t i = 0; i < count; ++i) {
    put_32(page, 4 * i, kTextOffset + runs[i].first_byte);
    const std::string& properties = runs[i].properties;
    properties_at = (properties_at - properties.size() - 1) & ~std::size_t{1};
    page[properties_at] = static_cast<char>(properties.size());
    page.replace(properties_at + 1, properties.size(), properties);
    page[4 * (count + 1) + i] = static_cast<char>(properties_at / 2);
  }
  put_32(page, 4 * count, kTextOffset + (count ? runs.back().end_byte : 0));
  page[511] = static_cast<char>(count);
  return page;
}

}  // namespace

WordStreams word_streams(const WordDocumentPlan& plan) {
  WordStreams streams;
  std::string& word = streams.word_document;
  word.assign(kTextOffset, '\0');
  std::string positions = little_endian_32(0);
  std::string descriptors;
  std::uint32_t characters = 0;
  for (const WordPiecePlan& piece : plan.pieces) {
    const auto offset = static_cast<std::uint32_t>(word.size());
    word += piece.bytes;
    characters += characters_of(piece);
    positions += little_endian_32(characters);
    std::string descriptor(8, '\0');
    put_32(descriptor, 2, piece.compressed ? (offset * 2) | kCompressed : offset);
    descriptors += descriptor;
  }
  const std::string plc = positions + descriptors;
  streams.table = "\x02" + little_endian_32(static_cast<std::uint32_t>(plc.size())) + plc;
  const auto clx_size = static_cast<std::uint32_t>(streams.table.size());
  std::uint32_t runs_index_size = 0;
  if (!plan.runs.empty()) {  // runs must follow each other, as Word stores them
    word.resize((word.size() + 511) / 512 * 512, '\0');
    const auto page = static_cast<std::uint32_t>(word.size() / 512);
    word += character_runs_page(plan.runs);
    streams.table += little_endian_32(kTextOffset + plan.runs.front().first_byte) +
                     little_endian_32(kTextOffset + plan.runs.back().end_byte) +
                     little_endian_32(page);
    runs_index_size = 12;
  }

  put_16(word, 0, 0xA5EC);
  put_16(word, 2, plan.version);
  put_16(word, 0x0A, static_cast<std::uint16_t>(0x0200 | (plan.encrypted ? 0x0100 : 0)));
  std::size_t at = 32;
  put_16(word, at, kShortCount);
  at += 2 + 2 * kShortCount;
  put_16(word, at, kLongCount);
  put_32(word, at + 2 + 4 * 3, plan.main_text_characters.value_or(characters));
  put_32(word, at + 2 + 4 * 4, plan.footnote_characters);
  put_32(word, at + 2 + 4 * 9, plan.text_box_characters);
  at += 2 + 4 * kLongCount;
  put_16(word, at, kPairCount);
  put_32(word, at + 2 + 8 * 12, clx_size);  // fcPlcfBteChpx
  put_32(word, at + 2 + 8 * 12 + 4, runs_index_size);
  put_32(word, at + 2 + 8 * 33, 0);  // fcClx
  put_32(word, at + 2 + 8 * 33 + 4, clx_size);
  return streams;
}

CompoundFileBytes word_document_bytes(const WordStreams& streams) {
  return compound_file_bytes({{"WordDocument", streams.word_document}, {"1Table", streams.table}});
}

}  // namespace talvenor::documents::testing
