/*
 * Checks output_name: the last path part loses everything from its last dot onward and gains
 * "_词云.jpg". A last part with no dot, an empty path or one ending in "/" leaves only the suffix,
 * and dots in folder names are ignored.
 */
#include "job/output_name.hpp"

#include <gtest/gtest.h>

namespace talvenor::wordcloud {
namespace {

TEST(OutputName, IsTheStemBeforeTheLastDotOfTheLastPart) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"/home/user/talk.docx", "talk_词云.jpg"},
      {"/home/user/memo.2.notes.txt", "memo.2.notes_词云.jpg"},
      {"/home/user/summarytxt", "_词云.jpg"},
      {"", "_词云.jpg"},
      {"/home/user/", "_词云.jpg"},
      {"notes.txt", "notes_词云.jpg"},
      {"/home/user.d/plain", "_词云.jpg"},
      {"/home/user/.hidden.txt", ".hidden_词云.jpg"},
      {"/home/user/报告.doc", "报告_词云.jpg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(output_name(c.path), c.name);
  }
}

}  // namespace
}  // namespace talvenor::wordcloud
