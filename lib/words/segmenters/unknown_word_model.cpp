#include "words/segmenters/unknown_word_model.hpp"

#include <cstring>
#include <stdexcept>
#include <string_view>

#include "words/segmenters/compiled_tables.hpp"

namespace talvenor::words {
namespace {

constexpr std::string_view magic = "TVHM";
constexpr std::uint32_t version = 1;
constexpr std::size_t header_bytes = 16;
constexpr double impossible = -3.14e100;

// The states in the compiled order, and the states each may follow: a word begins after one
// ends, goes on after it began, and ends after it began or went on.
enum State : std::uint8_t { begins, goes_on, ends, alone };
constexpr std::array<std::array<State, 2>, 4> may_follow = {{
    {ends, alone},      // begins
    {goes_on, begins},  // goes_on
    {begins, goes_on},  // ends
    {alone, ends},      // alone
}};

[[noreturn]] void malformed() {
  throw std::runtime_error("The built-in model of unknown Chinese words is damaged.");
}

}  // namespace

UnknownWordModel::UnknownWordModel(std::span<const unsigned char> data) {
  if (!has_header(data, magic, version, header_bytes)) malformed();
  count_ = read_at<std::uint32_t>(data.data(), 2);
  const std::uint64_t count = count_;
  const std::uint64_t code_point_bytes = (count * 4 + 7) / 8 * 8;
  if (data.size() - header_bytes != 20 * 8 + code_point_bytes + count * 32) malformed();
  const unsigned char* probabilities = data.data() + header_bytes;
  for (std::size_t s = 0; s < 4; ++s) {
    start_[s] = read_at<double>(probabilities, s);
    for (std::size_t t = 0; t < 4; ++t)
      transitions_[s][t] = read_at<double>(probabilities, 4 + s * 4 + t);
  }
  code_points_ = probabilities + 20 * 8;
  emissions_ = code_points_ + code_point_bytes;
}

std::array<double, 4> UnknownWordModel::emissions(char32_t c) const {
  const std::uint32_t found = find_code_point(code_points_, 0, count_, c);
  if (found == count_) return {impossible, impossible, impossible, impossible};
  std::array<double, 4> emissions{};
  std::memcpy(emissions.data(), emissions_ + std::size_t{found} * sizeof emissions,
              sizeof emissions);
  return emissions;
}

// Viterbi's search of the likeliest states; of equal scores the later state in B, E, M, S
// order wins, as in the segmenter the model was made for, so both cut alike.
void UnknownWordModel::cut(std::span<const char32_t> characters, Scratch& scratch,
                           std::vector<std::size_t>& word_ends) const {
  word_ends.clear();
  const std::size_t count = characters.size();
  if (count == 0) return;
  scratch.scores.resize(count);
  scratch.previous.resize(count);
  const std::array<double, 4> first = emissions(characters[0]);
  for (int s = 0; s < 4; ++s) scratch.scores[0][s] = start_[s] + first[s];
  constexpr std::array<int, 4> letter_order = {0, 2, 1, 3};  // B E M S
  for (std::size_t i = 1; i < count; ++i) {
    const std::array<double, 4> emitted_by = emissions(characters[i]);
    for (int s = 0; s < 4; ++s) {
      const double emitted = emitted_by[s];
      double best = 0;
      std::uint8_t best_from = 0;
      bool found = false;
      for (const State from : may_follow[s]) {
        const double score = scratch.scores[i - 1][from] + transitions_[from][s] + emitted;
        if (!found || score > best ||
            (score == best && letter_order[from] > letter_order[best_from])) {
          best = score;
          best_from = from;
          found = true;
        }
      }
      scratch.scores[i][s] = best;
      scratch.previous[i][s] = best_from;
    }
  }
  // The last character ends a word or is one; back from there, the states of the others.
  const std::array<double, 4>& last = scratch.scores[count - 1];
  std::uint8_t state = last[alone] >= last[ends] ? alone : ends;
  for (std::size_t i = count; i-- > 0;) {
    const std::uint8_t here = state;
    if (i > 0) state = scratch.previous[i][here];
    scratch.previous[i][0] = here;  // read no more: the state of character i from here on
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t here = scratch.previous[i][0];
    if (here == ends || here == alone) word_ends.push_back(i + 1);
  }
  if (word_ends.empty() || word_ends.back() != count) word_ends.push_back(count);
}

}  // namespace talvenor::words
