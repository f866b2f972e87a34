#pragma once

#include <string_view>
#include <vector>

#include "wordcloud/orientation.hpp"

namespace talvenor::wordcloud {

// A word as the reading rules see it: its ink's box on the canvas (right and bottom one past
// the ink), its size and how it is set.
struct WordBox {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int size = 0;  // font pixels: one em
  Orientation orientation = Orientation::horizontal;
  bool unspaced = false;  // its script sets words without spaces between them
  int characters = 1;     // an upright column's cells split its box evenly, one per character
};

// Whether the text holds Han characters or kana: words of such scripts run together unless
// they are set apart.
bool unspaced_script(std::string_view text);
int character_count(std::string_view text);

// Whether two words keep the room that lets each read as itself, measured between their ink
// boxes:
// - set in one direction, end to end along it (overlapping across by more than half of the
//   smaller), of sizes within 1.6 times: half an em of the smaller between two words of
//   unspaced scripts, a quarter of an em between any others;
// - a character of an upright column level with a horizontal word or with a character of
//   another column beside it (overlapping by more than half of the smaller): half an em;
// - the end of an upright column and a word below or above it (overlapping across by more
//   than half of the narrower): half an em.
bool keep_room(const WordBox& a, const WordBox& b);

// The words placed so far, filed by the regions of the canvas they cover, so that a new word
// is held against the few near it.
class ReadingRoom {
 public:
  ReadingRoom(int width, int height);

  void add(const WordBox& box);
  void clear();

  // A placed word that `box` does not keep its room from, or null.
  const WordBox* conflict(const WordBox& box) const;

 private:
  template <typename Visit>
  void for_each_region(int left, int top, int right, int bottom, const Visit& visit) const;

  int columns_;
  int rows_;
  std::vector<WordBox> placed_;
  std::vector<std::vector<int>> regions_;  // per region: the placed words that cover it
};

}  // namespace talvenor::wordcloud
