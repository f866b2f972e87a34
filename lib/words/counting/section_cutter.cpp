#include "words/counting/section_cutter.hpp"

#include "words/segmenters/text_blocks.hpp"

namespace talvenor::words {
namespace {

// survey_structure reads no line that starts past the text's first mebibyte.
constexpr std::size_t survey_bytes = std::size_t{1} << 20;
// A line longer than this is handed on in parts.
constexpr std::size_t longest_line_bytes = std::size_t{1} << 20;
// How many sections' worth of lines are held while no letter is kept.
constexpr std::size_t held_sections = 8;

// Whether `text` holds a letter: an ASCII letter, or any character beyond ASCII.
bool holds_letter(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z')) return true;
  }
  return false;
}

}  // namespace

SectionCutter::SectionCutter(std::size_t section_bytes, Take take)
    : section_bytes_(section_bytes), take_(std::move(take)) {}

void SectionCutter::add(std::string_view piece) {
  pending_.append(piece);
  if (!filter_) {
    if (!ready_for_survey()) return;
    filter_.emplace(survey_structure(pending_));
  }
  take_lines(false);
}

void SectionCutter::finish() {
  if (!filter_) filter_.emplace(survey_structure(pending_));
  take_lines(true);
  if (holding_) hand_on_unfiltered();
  if (!kept_.empty()) take_(std::move(kept_));
  kept_.clear();
}

// The survey's lines have all come once a line ends past its bytes; a text without line ends
// is surveyed from a bounded start.
bool SectionCutter::ready_for_survey() const {
  return pending_.find('\n', survey_bytes) != std::string::npos ||
         pending_.size() > survey_bytes + longest_line_bytes;
}

void SectionCutter::take_lines(bool last) {
  std::size_t start = 0;
  for (std::size_t end; (end = pending_.find('\n', start)) != std::string::npos; start = end + 1) {
    keep(std::string_view(pending_).substr(start, end - start), true);
  }
  while (pending_.size() - start > longest_line_bytes) {
    const std::size_t cut = block_end(pending_, start);
    if (cut >= pending_.size()) break;
    keep(std::string_view(pending_).substr(start, cut - start), false);
    start = cut;
  }
  if (last && start < pending_.size()) {
    keep(std::string_view(pending_).substr(start), true);
    start = pending_.size();
  }
  pending_.erase(0, start);
}

void SectionCutter::keep(std::string_view line, bool ended) {
  const std::size_t kept_from = kept_.size();
  if (unfiltered_) {
    kept_.append(line);
  } else {
    filter_->append_text_of(line, kept_);
  }
  if (ended) kept_.push_back('\n');
  if (holding_) hold(line, ended, kept_from);
  if (holding_ || kept_.size() < section_bytes_) return;
  take_(std::move(kept_));
  kept_.clear();
}

// While holding, nothing is handed on: the kept text so far may yet give way to the lines.
void SectionCutter::hold(std::string_view line, bool ended, std::size_t kept_from) {
  if (holds_letter(std::string_view(kept_).substr(kept_from))) {
    holding_ = false;
    std::string().swap(held_);
    return;
  }
  held_.append(line);
  if (ended) held_.push_back('\n');
  if (held_.size() >= held_sections * section_bytes_) hand_on_unfiltered();
}

// The held lines replace what was kept of them, and the rest of the text comes unfiltered.
void SectionCutter::hand_on_unfiltered() {
  holding_ = false;
  unfiltered_ = true;
  kept_ = std::move(held_);
  held_.clear();
}

}  // namespace talvenor::words
