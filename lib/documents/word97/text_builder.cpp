#include "documents/word97/text_builder.hpp"

#include <array>

#include "base/little_endian.hpp"
#include "base/utf8.hpp"
#include "documents/word97/ruby_field.hpp"

namespace talvenor::documents {
namespace {

// The bytes 0x80 to 0x9F of a compressed piece, read as cp1252 does; the five bytes that
// cp1252 leaves undefined stand for the code point of the same value.
constexpr std::array<char16_t, 32> kCompressedHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char16_t kFieldBegin = 0x13;
constexpr char16_t kFieldSeparator = 0x14;
constexpr char16_t kFieldEnd = 0x15;
constexpr std::size_t kLongestKeptInstructions = 4096;

bool is_printable_ascii(char byte) { return byte >= 0x20 && byte < 0x7F; }

bool is_high_surrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

void WordTextBuilder::add_compressed(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    // Runs of printable ASCII outside field instructions, the bulk of most texts, go at once.
    if (fields_in_instructions_ == 0 && high_surrogate_ == 0) {
      std::size_t end = at;
      while (end < bytes.size() && is_printable_ascii(bytes[end])) ++end;
      outlet_.text().append(bytes.data() + at, end - at);
      if (end == bytes.size()) break;
      at = end;
    }
    const auto value = static_cast<unsigned char>(bytes[at++]);
    add(value >= 0x80 && value < 0xA0 ? kCompressedHighControls[value - 0x80]
                                      : static_cast<char16_t>(value));
  }
  outlet_.hand_on_full_piece();
}

void WordTextBuilder::add_utf16(std::string_view bytes) {
  for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
    add(static_cast<char16_t>(base::little_endian_16(bytes.data() + at)));
  }
  outlet_.hand_on_full_piece();
}

void WordTextBuilder::add_units(std::u16string_view units) {
  for (const char16_t unit : units) add(unit);
  outlet_.hand_on_full_piece();
}

void WordTextBuilder::add(char16_t unit) {
  if (is_low_surrogate(unit) && high_surrogate_ != 0) {
    const char32_t code_point =
        0x10000 + ((static_cast<char32_t>(high_surrogate_) - 0xD800) << 10) + (unit - 0xDC00);
    high_surrogate_ = 0;
    add_code_point(code_point);
    return;
  }
  high_surrogate_ = 0;
  if (is_high_surrogate(unit)) {
    high_surrogate_ = unit;
    return;
  }
  if (is_low_surrogate(unit)) return;
  add_code_point(unit);
}

void WordTextBuilder::add_code_point(char32_t code_point) {
  switch (code_point) {
    case kFieldBegin:
      if (fields_in_instructions_ == 0) instructions_.clear();
      field_in_instructions_.push_back(true);
      ++fields_in_instructions_;
      return;
    case kFieldSeparator:
      if (!field_in_instructions_.empty() && field_in_instructions_.back()) {
        field_in_instructions_.back() = false;
        --fields_in_instructions_;
      }
      return;
    case kFieldEnd:
      end_field();
      return;
    default:
      if (fields_in_instructions_ == 0) {
        add_visible(code_point);
      } else {
        add_instruction(code_point);
      }
  }
}

void WordTextBuilder::add_instruction(char32_t code_point) {
  // Only the outermost instructions are kept, and only as much as a ruby field needs.
  const bool outermost = fields_in_instructions_ == 1 && field_in_instructions_.back();
  if (outermost && code_point >= 0x20 && instructions_.size() < kLongestKeptInstructions) {
    base::append_utf8(instructions_, code_point);
  }
}

// A field without a result shows nothing, unless it is ruby, whose base is its text.
void WordTextBuilder::end_field() {
  if (field_in_instructions_.empty()) return;
  const bool without_result = field_in_instructions_.back();
  if (without_result) --fields_in_instructions_;
  field_in_instructions_.pop_back();
  if (without_result && fields_in_instructions_ == 0) {
    outlet_.text() += ruby_base_of_field(instructions_);
    instructions_.clear();
  }
}

void WordTextBuilder::add_visible(char32_t code_point) {
  if (code_point >= 0x20) {
    base::append_utf8(outlet_.text(), code_point);
    return;
  }
  switch (code_point) {
    case 0x09:  // tab
      outlet_.text() += '\t';
      break;
    case 0x07:  // end of a table cell or row
    case 0x0B:  // line break
    case 0x0C:  // page or section break
    case 0x0D:  // end of a paragraph
    case 0x0E:  // column break
      outlet_.text() += '\n';
      break;
    case 0x1E:  // non-breaking hyphen
      outlet_.text() += '-';
      break;
    default:  // pictures (0x01), drawn objects (0x08), note marks, optional hyphens (0x1F), ...
      break;
  }
}

}  // namespace talvenor::documents
