#include "words/structure/structured_text.hpp"

#include <algorithm>
#include <string>

namespace talvenor::words {
namespace {

constexpr std::size_t block_bytes = 1 << 20;

// The text of the block at hand: the text's own bytes for as long as the filter leaves each of
// its lines whole, so that most texts are never copied; a copy from the first line it changes.
class BlockText {
 public:
  explicit BlockText(std::string_view text) : text_(text) {}

  // Adds the line text[start, end) and a line break after it.
  void add_line(const StructureFilter& filter, std::size_t start, std::size_t end) {
    const std::string_view line = text_.substr(start, end - start);
    // The text's last line has no line break of its own to show.
    if (!copied_ && end < text_.size() && filter.keeps_whole(line)) {
      end_ = end + 1;
      return;
    }
    if (!copied_) copy_so_far();
    filter.append_text_of(line, kept_);
    kept_.push_back('\n');
    end_ = std::min(end + 1, text_.size());
  }

  std::string_view text() const {
    return copied_ ? std::string_view(kept_) : text_.substr(start_, end_ - start_);
  }

  void start_next() {
    start_ = end_;
    kept_.clear();
    copied_ = false;
  }

 private:
  void copy_so_far() {
    kept_.reserve(std::min(text_.size(), block_bytes) + 1024);
    kept_.assign(text_.substr(start_, end_ - start_));
    copied_ = true;
  }

  std::string_view text_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  bool copied_ = false;
  std::string kept_;
};

}  // namespace

void for_each_text_block(std::string_view text, const StructureFilter& filter,
                         const base::Interruption& clock,
                         const std::function<void(std::string_view)>& block) {
  BlockText kept(text);
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    kept.add_line(filter, start, end);
    if (kept.text().size() >= block_bytes) {
      clock();
      block(kept.text());
      kept.start_next();
    }
    start = end + 1;
  }
  if (!kept.text().empty()) block(kept.text());
}

}  // namespace talvenor::words
