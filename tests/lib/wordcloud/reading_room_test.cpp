/*
 * Checks the rules for how close two word boxes may sit before a neighbour reads into a word, then
 * checks a ReadingRoom that stores added boxes, reports the first stored one a candidate box
 * breaks a rule with, and forgets them all on clear. Helpers build boxes as left, top, right,
 * bottom, size, orientation, unspaced flag and a last field.
 */
#include "wordcloud/placing/reading_room.hpp"

#include <gtest/gtest.h>

namespace talvenor::wordcloud {
namespace {

// A horizontal word of `size` pixels, `characters` ems wide, its ink box's top-left at (x, y).
WordBox line(int x, int y, int size, int characters = 2, bool unspaced = true) {
  // A horizontal box is `characters` ems wide and one em tall, and its last field is always 1.
  return {x, y, x + characters * size, y + size, size, Orientation::horizontal, unspaced, 1};
}

// An upright column is one em wide and `characters` ems tall, and that count is also its last
// field.
WordBox column(int x, int y, int size, int characters = 2) {
  return {x, y, x + size, y + characters * size, size, Orientation::upright, true, characters};
}

// Gaps are measured in ems of the smaller word: line(0, 0, 40) ends at 80, so a neighbour at 98
// leaves 18, or 0.45 em, and is refused, while one at 100 leaves 0.5 em and is kept. Spaced words
// need only 0.25 em, so 90 is kept.
TEST(ReadingRoom, KeepsRoomOnlyWhereANeighbourWouldReadIntoTheWord) {
  const struct {
    const char* what;
    WordBox a, b;
    bool kept;
  } cases[] = {
      {"line neighbours 0.45 em apart", line(0, 0, 40), line(98, 0, 40), false},
      {"line neighbours 0.5 em apart", line(0, 0, 40), line(100, 0, 40), true},
      {"the gap is of the smaller", line(0, 0, 40), line(95, 0, 30), true},
      {"sizes 1.6x apart still read on", line(0, 0, 40), line(92, 0, 25), false},
      {"sizes further apart do not", line(0, 0, 40), line(82, 0, 24), true},
      {"overlapping across by half only", line(0, 0, 40), line(85, 20, 40), true},
      {"overlapping across by more", line(0, 0, 40), line(85, 19, 40), false},
      {"spaced words 0.25 em apart", line(0, 0, 40, 2, false), line(90, 0, 40, 2, false), true},
      {"spaced words closer", line(0, 0, 40, 2, false), line(89, 0, 40, 2, false), false},
      {"a spaced word beside an unspaced one", line(0, 0, 40, 2, false), line(90, 0, 40), true},
      {"upright columns end to end", column(0, 0, 40), column(0, 95, 40), false},
      {"column level with a smaller line word", column(0, 0, 40), line(48, 45, 20), false},
      {"column half an em of the smaller from it", column(0, 0, 40), line(50, 45, 20), true},
      {"column beside a much larger word", column(0, 0, 20), line(28, 0, 60), false},
      {"columns with rows level", column(0, 0, 40), column(55, 0, 40), false},
      {"columns offset by half a character", column(0, 0, 40), column(55, 20, 40), true},
      {"column end over a word", column(0, 0, 40), line(10, 92, 30, 1), false},
      {"column end half an em of the smaller above it", column(0, 0, 40), line(10, 95, 30, 1),
       true},
      {"a word beside a column end, not under it", column(0, 0, 40), line(30, 82, 30, 2), true},
      {"a turned word beside a column", column(0, 0, 40),
       WordBox{45, 0, 85, 80, 40, Orientation::rotated, false, 1}, true},
  };
  // Each pair is tried in both orders, so keep_room must give the same answer whichever box comes
  // first.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(keep_room(c.a, c.b), c.kept);
    EXPECT_EQ(keep_room(c.b, c.a), c.kept);
  }
}

// Take line(300, 340, 30, 3) beside column(400, 300, 40, 3): it ends at x 390, 10 short of the
// column, which is a third of an em of the smaller size 30. That is under half an em, so the
// column is reported.
TEST(ReadingRoom, FindsTheWordNearAPlaceThatBreaksARuleAndOnlyThat) {
  ReadingRoom room(600, 700);
  room.add(line(100, 100, 40));
  room.add(column(400, 300, 40, 3));
  room.add(line(500, 600, 40));
  EXPECT_EQ(room.conflict(line(200, 100, 40)), nullptr);  // the room apart
  const WordBox* near = room.conflict(line(185, 100, 40));
  ASSERT_NE(near, nullptr);
  EXPECT_EQ(near->left, 100);
  near = room.conflict(line(300, 340, 30, 3));
  ASSERT_NE(near, nullptr);
  EXPECT_EQ(near->orientation, Orientation::upright);
  room.clear();
  EXPECT_EQ(room.conflict(line(185, 100, 40)), nullptr);
}

// A word mixing Latin letters with ideographs still counts as unspaced. character_count counts
// code points, not bytes: three ideographs take nine UTF-8 bytes and give 3.
TEST(ReadingRoom, TellsUnspacedScriptsAndCountsCharacters) {
  EXPECT_TRUE(unspaced_script("毛泽东"));
  EXPECT_TRUE(unspaced_script("マニュアル"));
  EXPECT_TRUE(unspaced_script("Vim設定"));
  EXPECT_FALSE(unspaced_script("harbour"));
  EXPECT_FALSE(unspaced_script("한국어"));
  EXPECT_FALSE(unspaced_script("Жизнь"));
  EXPECT_EQ(character_count("孟浩然"), 3);
  EXPECT_EQ(character_count("Жизнь"), 5);
}

}  // namespace
}  // namespace talvenor::wordcloud
