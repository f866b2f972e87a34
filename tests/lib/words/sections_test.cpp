#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/utf8.hpp"
#include "words/counting/section_count.hpp"
#include "words/counting/section_cutter.hpp"
#include "words/counting/text_blocks_count.hpp"
#include "words/counting/word_ranking.hpp"
#include "words/structure/structured_text.hpp"
#include "words/word_counter.hpp"
#include "words/words.hpp"

namespace talvenor::words {

bool operator==(const WordCount& a, const WordCount& b);
void PrintTo(const WordCount& word, std::ostream* out);

namespace {

constexpr std::size_t small_sections = 64 * 1024;

// Some three megabytes of text that every segmenter serves: English with ties among its
// counts, Chinese lines, a Chinese word broken over a line, and a Japanese verb conjugated long
// before the text first writes its base form (which then counts every conjugation).
std::string mixed_text() {
  std::mt19937 random(7);
  const std::vector<std::string> english = {"harbour", "lantern", "meadow", "copper", "orchard",
                                            "signal",  "winter",  "garden", "storm",  "letter"};
  std::string text = "彼は毎日食べた。\n";
  for (int line = 0; text.size() < (std::size_t{3} << 20); ++line) {
    for (int word = 0; word < 12; ++word) {
      text += english[random() % english.size()] + (random() % 9 == 0 ? ", " : " ");
    }
    text += "qx" + std::to_string(line % 977) + ".\n";
    if (line % 7 == 0) text += "我们今天讨论词云的生成方法，词云的生\n成方法有很多种。\n";
    if (line % 50 == 0) text += "昨日もパンを食べた。\n";
  }
  return text + "明日は魚を食べる。\n";
}

// A chat export: its header lines are no words.
std::string chat_text() {
  std::string text;
  for (int i = 0; text.size() < (std::size_t{3} << 20); ++i) {
    text += "2024-01-02 10:11:" + std::to_string(10 + i % 50) + " 王小明(1234)\n";
    text += i % 3 == 0 ? "今天开会，带上报告！\n" : "harbour lantern meadow\n";
  }
  return text;
}

// Links and nothing else: all of it is structure, so it is counted as it stands.
std::string links_text() {
  std::string text;
  for (int i = 0; text.size() < (std::size_t{3} << 20); ++i) {
    text += "https://harbour.example/lantern/" + std::to_string(i % 91) + "\n";
  }
  return text;
}

// Cuts `text` into pieces of random sizes, each ending between two characters.
std::vector<std::string_view> random_pieces(std::string_view text, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<std::string_view> pieces;
  for (std::size_t from = 0; from < text.size();) {
    const std::size_t to = base::utf8_piece_end(text, from, 1 + random() % 300'000);
    pieces.push_back(text.substr(from, to - from));
    from = to;
  }
  return pieces;
}

TEST(WordCounter, CountsTextInPiecesAsWholeOnAnyNumberOfThreads) {
  for (const std::string& text : {mixed_text(), chat_text(), links_text()}) {
    const std::vector<WordCount> whole = count_words(text, 1000);
    ASSERT_GT(whole.size(), 1u);
    for (const unsigned threads : {1U, 3U, 8U}) {
      SCOPED_TRACE(threads);
      WordCounter counter(text.size(), {}, threads);
      for (const std::string_view piece : random_pieces(text, threads)) counter.add(piece);
      EXPECT_EQ(counter.finish(1000), whole);
    }
  }
  // With small sections, the text of links is handed on unfiltered long before its end.
  const std::string links = links_text();
  WordCounter counter(links.size(), {}, 3, small_sections);
  for (const std::string_view piece : random_pieces(links, 3)) counter.add(piece);
  EXPECT_EQ(counter.finish(1000), count_words(links, 1000));
}

// A whole text's blocks counted apart, its own or copies where the filter changed its lines,
// add up to what its sections counted whole do, on any number of threads.
TEST(TextBlocksCount, CountsAsTheWholeSectionsOnAnyNumberOfThreads) {
  for (const std::string& text : {mixed_text(), chat_text()}) {
    WordCounter sections(text.size(), {}, 1);
    sections.add(text);
    const std::vector<WordCount> whole = sections.finish(1000);
    for (const unsigned threads : {1U, 3U, 8U}) {
      SCOPED_TRACE(threads);
      const base::Interruption clock;
      SectionedCount total(spelling_limit(text.size()), text.size(), clock);
      count_text_blocks(text, StructureFilter(survey_structure(text)), threads, clock, total);
      EXPECT_EQ(rank_words(total.tallies(), 1000, clock, {}), whole);
    }
  }
}

// The job ends a text's last line with a line break where it has room for one.
TEST(CountWords, ALastLineCountsTheSameWithOrWithoutItsLineBreak) {
  for (std::string text :
       {mixed_text(), chat_text(), links_text(), std::string("今天天气很好，我们去公园散步")}) {
    while (text.ends_with('\n')) text.pop_back();
    EXPECT_EQ(count_words(text, 1000), count_words(text + "\n", 1000));
  }
}

TEST(WordCounter, AStopOnTheCallersThreadEndsTheWorkers) {
  const std::string text = mixed_text();
  struct Stop {};
  int calls = 0;
  const base::Interruption stop_soon([&calls] {
    if (++calls == 5) throw Stop{};
  });
  EXPECT_THROW(
      {
        WordCounter counter(text.size(), stop_soon, 4, small_sections);
        for (const std::string_view piece : random_pieces(text, 1)) counter.add(piece);
        counter.finish(200);
      },
      Stop);
}

// The blocks as the filtered lines give them, each line copied.
std::vector<std::string> copied_blocks(std::string_view text, const StructureFilter& filter) {
  std::vector<std::string> blocks(1);
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    filter.append_text_of(text.substr(start, end - start), blocks.back());
    blocks.back() += '\n';
    if (blocks.back().size() >= WordCounter::default_section_bytes) blocks.emplace_back();
    start = end + 1;
  }
  if (blocks.back().empty()) blocks.pop_back();
  return blocks;
}

// Blocks are the text's own bytes until a line loses a mark; the last line gains a break.
TEST(TextBlocks, AreTheFilteredLinesWhetherTheTextIsCopiedOrNot) {
  std::string plain;
  for (int line = 0; plain.size() < 2'500'000; ++line) {
    plain += line % 4000 == 3999 ? "see www.example.org/path then\n" : "words of a plain line\n";
  }
  std::string one_long_line;
  while (one_long_line.size() < 1'500'000) one_long_line += "words of one line ";
  for (const std::string& text :
       {plain, plain + "an unended line", std::string("one line"), one_long_line}) {
    const StructureFilter filter(survey_structure(text));
    std::vector<std::string> blocks;
    for_each_text_block(text, filter, {},
                        [&](std::string_view block) { blocks.emplace_back(block); });
    EXPECT_EQ(blocks, copied_blocks(text, filter));
  }
}

std::vector<std::string> sections_of(std::string_view text, std::size_t section_bytes) {
  std::vector<std::string> sections;
  SectionCutter cutter(section_bytes,
                       [&](std::string&& section) { sections.push_back(std::move(section)); });
  for (const std::string_view piece : random_pieces(text, 2)) cutter.add(piece);
  cutter.finish();
  return sections;
}

// The sections are the blocks the whole text's lines give, whatever the pieces; a text
// without line ends, or without any place to cut, still comes in bounded sections.
TEST(SectionCutter, GivesTheWholeTextsBlocksAndStaysBoundedWithoutLineEnds) {
  for (const std::string& text : {chat_text(), mixed_text()}) {
    std::vector<std::string> blocks;
    for_each_text_block(text, StructureFilter(survey_structure(text)), {},
                        [&](std::string_view block) { blocks.emplace_back(block); });
    EXPECT_EQ(sections_of(text, WordCounter::default_section_bytes), blocks);
  }
  std::string prose;
  while (prose.size() < 5'000'000) prose += "words of a paragraph that never ends ";
  for (const std::string& text : {prose, std::string(5'000'000, 'x')}) {
    const std::vector<std::string> sections = sections_of(text, small_sections);
    EXPECT_GE(sections.size(), 3u);
    for (const std::string& section : sections) EXPECT_LE(section.size(), std::size_t{3} << 20);
  }
}

}  // namespace
}  // namespace talvenor::words
