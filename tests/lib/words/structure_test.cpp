/*
 * Checks how chat headers, inline marks and repeated labels or numbering headings are recognised
 * and removed before words are counted. Most tables pair an input line with the text expected to
 * remain of it. survey_structure reads a whole text and decides which chat format and which labels
 * apply, and its TextStructure is handed to StructureFilter, which then works line by line. The
 * count_words tests check the end-to-end effect: header and mark words must not reach the counts,
 * yet real message words still must.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "words/structure/chat_headers.hpp"
#include "words/structure/text_structure.hpp"
#include "words/words.hpp"

namespace talvenor::words {
namespace {

// One filter case: a name for the failure trace, the input line, and the part of it the filter is
// expected to leave.
struct LineCase {
  const char* name;
  std::string line;
  std::string text;  // what counts of it
};

// Checks two methods against one table: appending must give exactly the expected text, and
// keeps_whole must be true exactly when that text equals the line, so the two methods cannot
// disagree.
void expect_texts(const StructureFilter& filter, const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh empty string per case, since append_text_of appends and leftover text from an
    // earlier case would spoil the comparison.
    std::string out;
    filter.append_text_of(c.line, out);
    EXPECT_EQ(out, c.text);
    EXPECT_EQ(filter.keeps_whole(c.line), c.text == c.line);
  }
}

// Puts a newline after each line and repeats the whole block; {"a","b"} twice gives
// "a\nb\na\nb\n", and times of zero or less gives an empty string.
std::string repeated(const std::vector<std::string>& lines, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) {
    for (const std::string& line : lines) text += line + "\n";
  }
  return text;
}

// An empty message means a bare header line; nullopt means the line is not a header at all. The
// cases cover a trailing \r, a full-width colon, a date that only opens a sentence, spaces where
// tabs are expected, and a notice with no colon, whose message is the text after the dash.
TEST(ChatHeaders, AreToldFromMessagesByEachFormat) {
  struct HeaderCase {
    ChatFormat format;
    std::string line;
    std::optional<std::string> message;
  };
  const std::vector<HeaderCase> cases = {
      {ChatFormat::header_lines, "2021-03-04 12:34:56 小鹿乱撞(12345678)", ""},
      {ChatFormat::header_lines, "2021-3-4 9:05:06 阿明<ming@example.com>\r", ""},
      {ChatFormat::header_lines, "小鹿乱撞 (2021-03-04 12:34:56):", ""},
      {ChatFormat::header_lines, "小鹿乱撞 2021/03/04 12:34", ""},
      {ChatFormat::header_lines, "小鹿乱撞 (2021-03-04 12:34:56)：", ""},
      {ChatFormat::header_lines, "小鹿乱撞 (2021-03-04 12:34)", ""},
      {ChatFormat::header_lines, "会议改到 2021-03-04 12:34 以后", std::nullopt},
      {ChatFormat::header_lines, "2021-03-04 这一天我们去了海边", std::nullopt},
      {ChatFormat::header_lines, "今天天气很好", std::nullopt},
      {ChatFormat::tab_separated, "12:34\t山田\tこんにちは", "こんにちは"},
      {ChatFormat::tab_separated, "午後1:05\t山田\t[スタンプ]", "[スタンプ]"},
      {ChatFormat::tab_separated, "2021/03/04(木)", ""},
      {ChatFormat::tab_separated, "12:34 山田 こんにちは", std::nullopt},
      {ChatFormat::dated_prefix, "12/31/20, 10:15 PM - Anna: see you", "see you"},
      {ChatFormat::dated_prefix, "[31.12.20, 22:15:03] Anna Berg: bis morgen", "bis morgen"},
      {ChatFormat::dated_prefix, "12/31/20, 10:15\u202fp.m. - Anna: ok then", "ok then"},
      {ChatFormat::dated_prefix, "12/31/20, 10:15 PM - Anna joined", "Anna joined"},
      {ChatFormat::dated_prefix, "12/31/20 was a good day", std::nullopt},
  };
  for (const HeaderCase& c : cases) {
    SCOPED_TRACE(c.line);
    // Presence is compared first and the texts only when both exist, so a missing message gives
    // one failure and nothing is dereferenced.
    const std::optional<std::string_view> message = chat_message(c.format, c.line);
    EXPECT_EQ(message.has_value(), c.message.has_value());
    if (message && c.message) {
      EXPECT_EQ(*message, *c.message);
    }
  }
}

// Each export repeats its block 20 times so that header lines make up a large share of the text;
// no sender name, time marker or placeholder word may be counted, and a message word must come
// first.
TEST(ChatExports, CountTheMessagesWithoutTheHeaders) {
  const std::vector<std::pair<std::string, std::string>> exports = {
      {"qq", repeated({"2021-03-04 12:34:56 小鹿乱撞(12345678)", "我们明天去爬山", "",
                       "2021-03-04 12:35:10 大熊(87654321)", "爬山要带雨伞 [图片]", ""},
                      20)},
      {"wechat", repeated({"小鹿乱撞 (2021-03-04 12:34:56):", "我们明天去爬山", "",
                           "大熊 (2021-03-04 12:35:10):", "爬山要带雨伞 [表情]", ""},
                          20)},
      {"line",
       "[LINE] トーク履歴\n" + repeated({"2021/03/04(木)", "12:34\t山田\t明日は富士山",
                                         "12:35\t佐藤\t[スタンプ]", "12:36\t佐藤\t富士山いいね"},
                                        20)},
      {"whatsapp", repeated({"12/31/20, 10:15 PM - Anna Berg: hiking tomorrow",
                             "12/31/20, 10:16 PM - Bob: hiking with umbrellas <Media omitted>",
                             "12/31/20, 10:17 PM - Bob: [Sticker]"},
                            20)},
  };
  for (const auto& [name, text] : exports) {
    SCOPED_TRACE(name);
    const std::vector<WordCount> words = count_words(text);
    ASSERT_FALSE(words.empty());
    for (const WordCount& word : words) {
      for (const char* header : {"小鹿", "乱撞", "大熊", "山田", "佐藤", "Anna", "Berg", "Bob",
                                 "PM", "图片", "表情", "スタンプ", "Sticker"}) {
        EXPECT_NE(word.text, header);
      }
    }
    EXPECT_TRUE(words.front().text == "爬山" || words.front().text == "富士山" ||
                words.front().text == "hiking")
        << words.front().text;
  }
}

// The dated first line is outnumbered by 40 sentences and their blank lines, so no format is taken
// and that line's word counts too: 40 sentences plus 1 gives 41.
TEST(ChatExports, AHeaderPatternIsTakenOnlyWhenItCoversMostLines) {
  // A novel with a few dated lines keeps them.
  std::string novel = "2021-03-04 12:34:56 渔夫出海\n";
  for (int i = 0; i < 40; ++i) novel += "渔夫在海上看见了一条大鱼。\n\n";
  EXPECT_EQ(survey_structure(novel).chat, ChatFormat::none);
  const std::vector<WordCount> words = count_words(novel);
  EXPECT_EQ(words.front().text, "渔夫");
  EXPECT_EQ(words.front().count, 41);

  // A text of header lines alone still shows their words.
  const std::string headers = repeated({"2021-03-04 12:34:56 小鹿乱撞(12345678)"}, 10);
  EXPECT_EQ(survey_structure(headers).chat, ChatFormat::header_lines);
  EXPECT_FALSE(count_words(headers).empty());
}

TEST(TextMarks, AddressesAndNamesOfFilesAreNoWords) {
  const StructureFilter filter{TextStructure{}};
  expect_texts(filter,
               {
                   {"url in chinese", "详见http://club.jd.com/repay/TradeComment.aspx?id=3好评",
                    "详见 好评"},
                   {"bare host and page", "买自club.jd.com的TradeComment.aspx页面", "买自 的 页面"},
                   {"www", "see www.example.org/path, then", "see  , then"},
                   {"a page's query", "at TradeComment.aspx?id=3&x=y.", "at  ."},
                   {"e-mail", "write to anna.berg@mail.example.com today", "write to   today"},
                   {"file names", "open README.TXT and setup.py", "open   and  "},
                   {"kept: abbreviations, numbers, names with dots",
                    "e.g. U.S. 3.14 Mr.Smith v2.0 end.", "e.g. U.S. 3.14 Mr.Smith v2.0 end."},
                   {"kept: a colon that starts no address", "Note: a:b 12:30", "Note: a:b 12:30"},
                   {"placeholders", "好的[图片][动画表情] ok [Sticker][写真]", "好的   ok   "},
                   {"other brackets stay", "[注意] 前方施工", "[注意] 前方施工"},
               });
}

// Ruby readings in 《》, the ｜ that marks where a ruby base starts, and ［＃…］ notes go without
// leaving a space, while 《》 around a title and a 《 that never closes stay.
TEST(TextMarks, AozoraMarksLeaveTheBaseText) {
  const StructureFilter filter{TextStructure{}};
  expect_texts(filter, {
                           {"ruby", "焦燥《しょうそう》と云おうか", "焦燥と云おうか"},
                           {"ruby with its base marked", "ある｜蚊帳《かや》の中", "ある蚊帳の中"},
                           {"notes", "桜の樹の下には［＃「下には」に傍点］屍体が埋まっている",
                            "桜の樹の下には屍体が埋まっている"},
                           {"a book's title is no ruby", "他读了《红楼梦》和《三国演义》",
                            "他读了《红楼梦》和《三国演义》"},
                           {"an open mark that never closes", "《しょうそう", "《しょうそう"},
                       });
  // Thirty repeats give the readings enough weight that they would surely be counted if they got
  // through the filter.
  const std::string story = repeated({"檸檬《れもん》を持って丸善《まるぜん》へ行った。"}, 30);
  for (const WordCount& word : count_words(story)) {
    EXPECT_TRUE(word.text != "れもん" && word.text != "まるぜん") << word.text;
  }
}

// Each poem's block repeats ten times, so 作者 and 出处 recur before a full-width colon and become
// labels. The filter drops the label, its colon and any blanks, empties bare numbering lines,
// strips a leading 第…回 but keeps the space after it, and drops 其一 together with its ・ inside a
// title.
TEST(Labels, RepeatedLabelsAndNumberingHeadingsAreNotCounted) {
  const std::string anthology =
      repeated({"静夜思", "作者：李白", "出处：唐诗三百首", "床前明月光，疑是地上霜。", "", "其一",
                "春眠不觉晓，处处闻啼鸟。", ""},
               10);
  const TextStructure structure = survey_structure(anthology);
  EXPECT_EQ(structure.labels, (std::vector<std::string>{"作者", "出处"}));
  const StructureFilter filter(structure);
  expect_texts(filter, {
                           {"a label", "作者：李白", "李白"},
                           {"a label with blanks", "  出处： 唐诗三百首", "唐诗三百首"},
                           {"an unknown label stays", "注释：无", "注释：无"},
                           {"numbering", "其二", ""},
                           {"chapter numbering", "第三回 托内兄如海荐西宾", " 托内兄如海荐西宾"},
                           {"numbered chapter", "第一章", ""},
                           {"not numbering", "第一次见面", "第一次见面"},
                           {"其 in a sentence", "其实不然", "其实不然"},
                           {"a title's numbering", "《感遇・其一》", "《感遇》"},
                           {"a title's other dots", "《约翰・克里斯朵夫》", "《约翰・克里斯朵夫》"},
                       });
  for (const WordCount& word : count_words(anthology)) {
    EXPECT_TRUE(word.text != "作者" && word.text != "出处" && word.text != "其一") << word.text;
  }

  // Ten repeats make "Author" a label, but two lines are not enough for survey_structure to take
  // it as one.
  const std::string english = repeated({"Author: Li Bai", "Moonlight before my bed"}, 10);
  EXPECT_EQ(survey_structure(english).labels, (std::vector<std::string>{"Author"}));
  EXPECT_TRUE(survey_structure("Author: Li Bai\nAuthor: Du Fu\n").labels.empty());
}

}  // namespace
}  // namespace talvenor::words
