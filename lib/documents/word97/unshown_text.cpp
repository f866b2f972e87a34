#include "documents/word97/unshown_text.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>

#include "base/little_endian.hpp"
#include "documents/common/document_problem.hpp"
#include "documents/word97/property_modifiers.hpp"
#include "documents/word97/word6_modifiers.hpp"

namespace talvenor::documents {
namespace {

constexpr std::size_t kPageSize = 512;
constexpr std::uint32_t kPageNumberMask = 0x3FFFFF;
constexpr std::size_t kMostRunsOnAPage = 0x65;
constexpr const char* kBrokenRuns = "it is damaged (its character properties are broken)";

// An operand of 1 turns a property on; 0x81 turns it the other way from the style's.
bool switched_on(std::string_view operand, bool style_value) {
  const auto value = static_cast<unsigned char>(operand[0]);
  if (value == 0x80) return style_value;
  if (value == 0x81) return !style_value;
  return value == 1;
}

// The modifiers that say whether text shows, in one generation of the format.
struct ShowingModifiers {
  unsigned deleted;
  unsigned hidden;
  unsigned character_style;
};
constexpr ShowingModifiers kWord97Codes{kDeletedMarkModifier, kHiddenModifier,
                                        kCharacterStyleModifier};
constexpr ShowingModifiers kWord6Codes{kWord6DeletedMarkModifier, kWord6HiddenModifier,
                                       kWord6CharacterStyleModifier};

// `for_each_modifier(each)` calls `each(code, operand)` for each modifier of a run.
template <class ForEachModifier>
bool leaves_unshown(ForEachModifier for_each_modifier, const ShowingModifiers& codes,
                    const std::vector<bool>& hidden_styles) {
  bool deleted = false;
  std::optional<bool> hidden;
  bool style_hidden = false;
  for_each_modifier([&](unsigned code, std::string_view operand) {
    if (code == codes.deleted) deleted = switched_on(operand, false);
    if (code == codes.hidden) hidden = switched_on(operand, style_hidden);
    if (code == codes.character_style) {
      const std::uint16_t style = base::little_endian_16(operand.data());
      style_hidden = style < hidden_styles.size() && hidden_styles[style];
    }
  });
  return deleted || hidden.value_or(style_hidden);
}

}  // namespace

UnshownText::UnshownText(const CompoundStream& word_document, std::string_view runs_index,
                         std::vector<bool> hidden_styles, bool word6,
                         const base::Interruption& interruption_point)
    : hidden_styles_(std::move(hidden_styles)), word6_(word6) {
  if (runs_index.empty()) return;
  // (n + 1) file offsets of 4 bytes, then n page numbers of 4 bytes (Word 6: 2 bytes).
  const std::size_t number_size = word6 ? 2 : 4;
  require(runs_index.size() >= 4 && (runs_index.size() - 4) % (4 + number_size) == 0, kBrokenRuns);
  const std::size_t pages = (runs_index.size() - 4) / (4 + number_size);
  const char* page_numbers = runs_index.data() + 4 * (pages + 1);
  std::unordered_set<std::uint32_t> read;  // a page named twice holds the same runs
  std::string page(kPageSize, '\0');
  for (std::size_t i = 0; i < pages; ++i) {
    const char* at = page_numbers + number_size * i;
    const std::uint32_t number =
        word6 ? base::little_endian_16(at) : base::little_endian_32(at) & kPageNumberMask;
    if (!read.insert(number).second) continue;
    interruption_point();
    const std::uint64_t offset = std::uint64_t{number} * kPageSize;
    require(offset <= word_document.size() && kPageSize <= word_document.size() - offset,
            kBrokenRuns);
    word_document.read(offset, page.data(), page.size());
    add_page(page);
  }
  std::sort(ranges_.begin(), ranges_.end(),
            [](const ByteRange& a, const ByteRange& b) { return a.first < b.first; });
  std::vector<ByteRange> merged;
  for (const ByteRange& range : ranges_) {
    if (!merged.empty() && range.first <= merged.back().end) {
      merged.back().end = std::max(merged.back().end, range.end);
    } else {
      merged.push_back(range);
    }
  }
  ranges_ = std::move(merged);
}

// Whether the properties `modifiers` (a grpprl) leave the run's text unshown: deleted, or
// hidden by the run's own properties or its character style's.
bool UnshownText::leaves_text_unshown(std::string_view modifiers) const {
  if (word6_) {
    return leaves_unshown([&](auto each) { for_each_word6_modifier(modifiers, each); }, kWord6Codes,
                          hidden_styles_);
  }
  return leaves_unshown([&](auto each) { for_each_modifier(modifiers, each); }, kWord97Codes,
                        hidden_styles_);
}

// A ChpxFkp: run boundaries (crun + 1 file offsets), then for each run the place of its
// properties in the page, in 16-bit words; the last byte is crun.
void UnshownText::add_page(std::string_view page) {
  const std::size_t runs = static_cast<unsigned char>(page[kPageSize - 1]);
  require(runs >= 1 && runs <= kMostRunsOnAPage, kBrokenRuns);
  const char* offsets = page.data();
  const std::string_view places = page.substr(4 * (runs + 1), runs);
  for (std::size_t i = 0; i < runs; ++i) {
    const std::size_t at = 2 * static_cast<unsigned char>(places[i]);
    if (at == 0) continue;  // the run has the default properties
    require(at < kPageSize - 1, kBrokenRuns);
    const std::size_t size = static_cast<unsigned char>(page[at]);
    require(size <= kPageSize - 2 - at, kBrokenRuns);
    if (!leaves_text_unshown(page.substr(at + 1, size))) continue;
    const std::uint32_t first = base::little_endian_32(offsets + 4 * i);
    const std::uint32_t end = base::little_endian_32(offsets + 4 * (i + 1));
    if (first < end) ranges_.push_back({first, end});
  }
}

void UnshownText::for_each_shown_stretch(
    const WordPiece& piece,
    const std::function<void(std::uint64_t first, std::uint64_t count)>& shown) const {
  const std::uint64_t width = piece.compressed ? 1 : 2;
  const std::uint64_t start = piece.byte_offset;
  // The index of the first character that starts at or after `byte`.
  const auto character_at = [&](std::uint64_t byte) {
    if (byte <= start) return std::uint64_t{0};
    return std::min<std::uint64_t>(piece.characters, (byte - start + width - 1) / width);
  };
  auto range =
      std::upper_bound(ranges_.begin(), ranges_.end(), start,
                       [](std::uint64_t byte, const ByteRange& r) { return byte < r.end; });
  std::uint64_t next = 0;
  for (; range != ranges_.end() && next < piece.characters; ++range) {
    const std::uint64_t hidden_first = character_at(range->first);
    if (hidden_first > next) shown(next, hidden_first - next);
    next = std::max(next, character_at(range->end));
  }
  if (next < piece.characters) shown(next, piece.characters - next);
}

}  // namespace talvenor::documents
