#include "scale_text.hpp"

#include <array>
#include <string_view>

namespace talvenor::bench {
namespace {

// The next number of a xorshift generator.
std::uint64_t xorshift(std::uint64_t& state) {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return state;
}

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

std::uint64_t ScaleTextSource::next() { return xorshift(state_); }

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
  const auto next = [&state] { return xorshift(state); };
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

namespace talvenor::bench {
namespace {

// Characters from which two-character words are made, a few thousand in all, most of them
// rare; and words that every chat repeats.
constexpr std::string_view kChatCharacters =
    "的一是了我不人在他有这个上们来到时大地为子中你说生国年着就那和要她出也得里后自以会家可下而过"
    "天去能对小多然于心学么之都好看起发当没成只如事把还用第样道想作种开美总从无情己面最女但现前些所"
    "同日手又行意动方期它头经长儿回位分爱老因很给名法间斯知世什两次使身者被高已亲其进此话常与活正"
    "感";
constexpr std::array<std::string_view, 24> kChatWords = {
    "今天", "明天",   "会议", "项目", "客户", "没问题", "好的", "收到",
    "谢谢", "辛苦了", "文件", "报告", "周末", "下午",   "晚上", "吃饭",
    "时间", "地址",   "电话", "哈哈", "老板", "方案",   "确认", "安排"};
constexpr std::array<std::string_view, 16> kChatEnglish = {
    "OK",     "meeting", "report", "deadline", "email", "PPT",   "iPhone", "Excel",
    "review", "update",  "team",   "project",  "plan",  "check", "link",   "WiFi"};
constexpr std::array<std::string_view, 10> kSenders = {"王小明", "李娜", "张伟", "刘洋", "陈静",
                                                       "杨帆",   "赵磊", "黄丽", "周杰", "吴芳"};
constexpr std::array<std::string_view, 4> kChatPunctuation = {"，", "。", "！", "？"};

std::string two_digits(std::uint64_t value) {
  return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
         static_cast<char>('0' + value % 10);
}

}  // namespace

ChatTextSource::ChatTextSource(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 7) {}

std::uint64_t ChatTextSource::next() { return xorshift(state_); }

// "2023-04-17 09:12:33 王小明(30917)"
std::string ChatTextSource::header() {
  seconds_ += 1 + next() % 300;
  const std::uint64_t day = seconds_ / 86400;
  const std::uint64_t month = 1 + day / 28 % 12;
  const std::uint64_t year = 2015 + day / 336;
  std::string line = std::to_string(year) + '-' + two_digits(month) + '-' +
                     two_digits(1 + day % 28) + ' ' + two_digits(seconds_ / 3600 % 24) + ':' +
                     two_digits(seconds_ / 60 % 60) + ':' + two_digits(seconds_ % 60) + ' ';
  const std::uint64_t sender = next() % 40;
  line += kSenders[sender % kSenders.size()];
  if (sender >= kSenders.size()) line += kSenders[(sender / 4) % kSenders.size()];
  line += '(' + std::to_string(10000 + sender * 7919) + ")\n";
  return line;
}

std::string ChatTextSource::chinese_word() {
  if (next() % 3 == 0) return std::string(kChatWords[next() % kChatWords.size()]);
  // Three bytes a character; a skewed pick so a few words are common and most are rare.
  const std::size_t characters = kChatCharacters.size() / 3;
  std::string word;
  for (int i = 0; i < 2; ++i) {
    const std::uint64_t pick = next();
    const std::size_t at = (pick % characters) & ((pick >> 16) % characters);
    word += kChatCharacters.substr(at * 3, 3);
  }
  return word;
}

void ChatTextSource::append_line(std::string& message) {
  const std::size_t pieces = 3 + next() % 25;
  for (std::size_t i = 0; i < pieces; ++i) {
    const std::uint64_t kind = next() % 16;
    if (kind == 0) {
      message += ' ';
      message += kChatEnglish[next() % kChatEnglish.size()];
      message += ' ';
    } else if (kind == 1) {
      message += std::to_string(next() % 1000);
    } else if (kind == 2) {
      message += kChatPunctuation[next() % kChatPunctuation.size()];
    } else {
      message += chinese_word();
    }
  }
  if (next() % 50 == 0) message += " https://example.com/s/" + std::to_string(next() % 100000);
  message += '\n';
}

std::string ChatTextSource::next_message() {
  std::string message = header();
  append_line(message);
  if (next() % 6 == 0) append_line(message);
  return message;
}

}  // namespace talvenor::bench
