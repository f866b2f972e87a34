#include "scale_text.hpp"

#include <array>
#include <string_view>

namespace talvenor::bench {
namespace {

constexpr std::array<std::string_view, 16> kSyllables = {"ka", "lo",  "ren", "ti",  "mar", "sol",
                                                         "ve", "dun", "ish", "pra", "gon", "el",
                                                         "ru", "tha", "min", "ob"};
constexpr std::array<std::string_view, 12> kCommonWords = {
    "river",  "stone",  "market",  "winter", "garden", "letter",
    "signal", "harbor", "lantern", "meadow", "copper", "orchard"};
constexpr std::array<std::string_view, 12> kChinesePhrases = {
    "季度报告", "销售增长", "利润",     "客户满意", "市场",     "产品质量",
    "研究开发", "员工培训", "年度计划", "技术创新", "合作伙伴", "服务"};
constexpr std::array<std::string_view, 4> kChineseJoints = {"，", "的", "和", "。"};

}  // namespace

ScaleTextSource::ScaleTextSource(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 1) {}

std::uint64_t ScaleTextSource::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 7;
  state_ ^= state_ << 17;
  return state_;
}

std::string ScaleTextSource::english_word() {
  if (next() % 4 == 0) return std::string(kCommonWords[next() % kCommonWords.size()]);
  // Skewed lengths and syllables: a few hundred thousand distinct words, most of them rare.
  const std::size_t syllables = 2 + next() % 3;
  std::string word;
  for (std::size_t i = 0; i < syllables; ++i) {
    const std::uint64_t pick = next();
    word += kSyllables[(pick % kSyllables.size()) & ((pick >> 8) % kSyllables.size())];
  }
  return word;
}

std::string ScaleTextSource::chinese_phrase() {
  return std::string(kChinesePhrases[next() % kChinesePhrases.size()]) +
         std::string(kChineseJoints[next() % kChineseJoints.size()]);
}

std::string ScaleTextSource::next_paragraph() {
  std::string paragraph;
  const bool chinese = ++paragraphs_ % 5 == 0;
  const std::size_t pieces = 40 + next() % 80;
  for (std::size_t i = 0; i < pieces; ++i) {
    if (chinese) {
      paragraph += chinese_phrase();
    } else {
      if (i > 0) paragraph += next() % 12 == 0 ? ", " : " ";
      paragraph += english_word();
    }
  }
  if (!chinese) paragraph += '.';
  return paragraph;
}

std::string scale_text(std::size_t bytes, std::uint64_t seed) {
  ScaleTextSource source(seed);
  std::string text;
  text.reserve(bytes + 4096);
  while (text.size() < bytes) {
    text += source.next_paragraph();
    text += '\n';
  }
  return text;
}

std::string distinct_words_text(std::size_t bytes, std::uint64_t seed) {
  std::uint64_t state = seed * 0x9E3779B97F4A7C15ULL + 1;
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  std::string text;
  text.reserve(bytes + 16);
  while (text.size() < bytes) {
    for (std::uint64_t letters = 4 + next() % 6; letters > 0; --letters) {
      text += static_cast<char>('a' + next() % 26);
    }
    text += next() % 16 == 0 ? '\n' : ' ';
  }
  return text;
}

}  // namespace talvenor::bench
