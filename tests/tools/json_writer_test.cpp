#include "json_writer.hpp"

#include <gtest/gtest.h>

#include <string>

namespace talvenor::tools {
namespace {

TEST(JsonString, EscapesWhatJsonReservesAndKeepsEveryStringValidUtf8) {
  // A sequence cut off after two of its three bytes gives two replacements; a surrogate's three
  // bytes give three.
  const struct {
    const char* what;
    std::string text;
    std::string json;
  } cases[] = {
      {"plain", "cloud", "\"cloud\""},
      {"reserved and control characters", "a\"b\\c\nd\te\x01", "\"a\\\"b\\\\c\\nd\\te\\u0001\""},
      {"UTF-8 of every length", "é词云😀", "\"é词云😀\""},
      {"a stray continuation byte", "a\x80z", "\"a\\ufffdz\""},
      {"a byte that starts nothing", "\xFF", "\"\\ufffd\""},
      {"a sequence cut off at the end", "词\xE4\xBA", "\"词\\ufffd\\ufffd\""},
      {"an overlong form", "\xC0\xAF", "\"\\ufffd\\ufffd\""},
      {"a surrogate", "\xED\xA0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
      {"past U+10FFFF", "\xF4\x90\x80\x80", "\"\\ufffd\\ufffd\\ufffd\\ufffd\""},
      {"a path in Latin-1", "/home/j\xF6rg/FZSTK.TTF", "\"/home/j\\ufffdrg/FZSTK.TTF\""},
  };
  for (const auto& c : cases) {
    // Names the case in any failure message.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(json_string(c.text), c.json);
  }
}

}  // namespace
}  // namespace talvenor::tools
