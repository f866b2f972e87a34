/*
 * Surveys a bounded sample of a text's first lines to choose a chat format or, failing one, a set
 * of frequent labels. StructureFilter then uses that structure to cut headers, labels and
 * numbering off each line before its marks are removed. survey_structure runs once on the text's
 * start, and the filter built from its result is applied line by line.
 */
#include "words/structure/text_structure.hpp"

#include <algorithm>
#include <array>
#include <map>

#include "words/structure/labels.hpp"
#include "words/structure/line_reading.hpp"
#include "words/structure/text_marks.hpp"

namespace talvenor::words {
namespace {

constexpr std::size_t sample_lines = 4000;
constexpr std::size_t sample_bytes = 1 << 20;
// A message under a header runs on for a few lines at most.
constexpr std::size_t most_message_lines = 6;
constexpr std::size_t least_headers = 3;
constexpr std::size_t least_label_lines = 3;
constexpr std::size_t lines_per_label = 50;
constexpr std::size_t most_labels = 32;

// The sample's lines, without their line breaks.
std::vector<std::string_view> sample_of(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // The sample stops at 4000 lines or once a line starts past the first mebibyte; the line that
  // crosses it is taken whole.
  while (start < text.size() && start < sample_bytes && lines.size() < sample_lines) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

bool is_blank_line(std::string_view line) { return trimmed(line).empty(); }

struct Coverage {
  std::size_t headers = 0;
  std::size_t covered = 0;
};

// Each header counts, and so do up to six non-blank lines after it; a blank line closes the
// message. A header, seven message lines and another header cover 8 lines, the seventh message
// line left out.
Coverage coverage(ChatFormat format, const std::vector<std::string_view>& lines) {
  Coverage found;
  std::size_t message_lines = most_message_lines;  // none is open
  for (const std::string_view line : lines) {
    if (is_blank_line(line)) {
      message_lines = most_message_lines;
    } else if (chat_message(format, line)) {
      ++found.headers;
      ++found.covered;
      message_lines = 0;
    } else if (message_lines < most_message_lines) {
      ++message_lines;
      ++found.covered;
    }
  }
  return found;
}

ChatFormat chat_format(const std::vector<std::string_view>& lines, std::size_t text_lines) {
  ChatFormat best = ChatFormat::none;
  std::size_t best_covered = 0;
  for (const ChatFormat format : chat_formats) {
    const Coverage found = coverage(format, lines);
    // A format needs three headers and more than half the non-blank lines. On equal coverage the
    // earlier one in chat_formats stays.
    if (found.headers >= least_headers && found.covered * 2 > text_lines &&
        found.covered > best_covered) {
      best = format;
      best_covered = found.covered;
    }
  }
  return best;
}

std::vector<std::string> frequent_labels(const std::vector<std::string_view>& lines,
                                         std::size_t text_lines) {
  std::map<std::string_view, std::size_t> counts;
  for (const std::string_view line : lines) {
    const std::string_view label = line_label(trimmed(line));
    if (!label.empty()) ++counts[label];
  }
  std::vector<std::pair<std::size_t, std::string_view>> frequent;
  for (const auto& [label, count] : counts) {
    // With 1000 non-blank lines a label needs 20 lines, since 20 × 50 = 1000; at 150 lines or
    // fewer the floor of three rules.
    if (count >= least_label_lines && count * lines_per_label >= text_lines) {
      frequent.emplace_back(count, label);
    }
  }
  std::sort(frequent.begin(), frequent.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
  if (frequent.size() > most_labels) frequent.resize(most_labels);
  std::vector<std::string> labels;
  labels.reserve(frequent.size());
  for (const auto& entry : frequent) labels.emplace_back(entry.second);
  // The 32 most frequent are kept and sorted by spelling for the binary_search in counted_part.
  // They are copied because the views point into the text.
  std::sort(labels.begin(), labels.end());
  return labels;
}

}  // namespace

TextStructure survey_structure(std::string_view text) {
  const std::vector<std::string_view> lines = sample_of(text);
  const auto text_lines = static_cast<std::size_t>(std::count_if(
      lines.begin(), lines.end(), [](std::string_view line) { return !is_blank_line(line); }));
  TextStructure structure;
  structure.chat = chat_format(lines, text_lines);
  if (structure.chat == ChatFormat::none) structure.labels = frequent_labels(lines, text_lines);
  return structure;
}

std::string_view StructureFilter::counted_part(std::string_view line) const {
  if (structure_.chat != ChatFormat::none) {
    const std::optional<std::string_view> message = chat_message(structure_.chat, line);
    if (message) line = *message;
  }
  // A line keeps its blanks (they may join or part words) unless a heading is cut off it.
  const std::string_view text = trimmed(line);
  std::size_t heading = 0;
  if (!structure_.labels.empty()) {
    const std::string_view label = line_label(text);
    if (!label.empty() &&
        std::binary_search(structure_.labels.begin(), structure_.labels.end(), label)) {
      // `label` is a view into `text`, as label_length requires. A label outside the frequent ones
      // stays in the line.
      heading = label_length(text, label);
    }
  }
  heading += numbering_length(text.substr(heading));
  // Without a heading the line comes back as given, its blanks untrimmed; a cut heading returns
  // the trimmed remainder.
  return heading > 0 ? text.substr(heading) : line;
}

void StructureFilter::append_text_of(std::string_view line, std::string& out) const {
  append_text(counted_part(line), out);
}

bool StructureFilter::keeps_whole(std::string_view line) const {
  const std::string_view part = counted_part(line);
  // Whole means the very same bytes, so any header, heading or mark makes this false, and
  // BlockText copies from that line on.
  return part.data() == line.data() && part.size() == line.size() && !holds_marks(line);
}

}  // namespace talvenor::words
