#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace talvenor::words {

// The hidden Markov model of Chinese words that no dictionary holds (names above all): each
// character is the beginning, the middle or the end of a word, or a word alone, and the most
// likely sequence of those states cuts a stretch of characters into words. Read where its
// compiled form lies (see dictionary/compile_unknown_word_model.py for the layout).
class UnknownWordModel {
 public:
  // The model built into the program.
  static const UnknownWordModel& built_in();
  static std::span<const unsigned char> built_in_data();

  // Throws std::runtime_error when `data` is not a compiled model.
  explicit UnknownWordModel(std::span<const unsigned char> data);

  // What a cut works in, kept by its caller so that the runs of a text share its room.
  struct Scratch {
    std::vector<std::array<double, 4>> scores;
    std::vector<std::array<std::uint8_t, 4>> previous;
  };

  // Cuts `characters` into words: the index one past each word's last character, in order.
  void cut(std::span<const char32_t> characters, Scratch& scratch,
           std::vector<std::size_t>& word_ends) const;

 private:
  // The log-probabilities of `c` under each state.
  std::array<double, 4> emissions(char32_t c) const;

  std::array<double, 4> start_{};
  std::array<std::array<double, 4>, 4> transitions_{};
  const unsigned char* code_points_ = nullptr;
  const unsigned char* emissions_ = nullptr;
  std::uint32_t count_ = 0;
};

}  // namespace talvenor::words
