#include "words/structure/structured_text.hpp"

#include <string>

namespace talvenor::words {
namespace {

constexpr std::size_t block_bytes = 1 << 20;

}  // namespace

void for_each_text_block(std::string_view text, const StructureFilter& filter,
                         const base::Interruption& clock,
                         const std::function<void(std::string_view)>& block) {
  std::string kept;
  kept.reserve(std::min(text.size(), block_bytes) + 1024);
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    filter.append_text_of(text.substr(start, end - start), kept);
    kept.push_back('\n');
    if (kept.size() >= block_bytes) {
      clock();
      block(kept);
      kept.clear();
    }
    start = end + 1;
  }
  if (!kept.empty()) block(kept);
}

}  // namespace talvenor::words
