#include "documents/docx/hidden_styles.hpp"

#include "documents/docx/word_names.hpp"

namespace talvenor::documents {
namespace {

// Far more than any real chain of styles; a loop of styles ends here too.
constexpr int kLongestStyleChain = 32;
// Far more styles than any document defines: a styles part of more is not believed further.
constexpr std::size_t kMostStyles = 1 << 16;

}  // namespace

void HiddenStyleCollector::start_element(std::string_view name, const char** attributes) {
  const std::string_view local = word_local_name(name);
  if (local == "style") {
    current_ = nullptr;
    if (word_attribute(attributes, "type") == "character" && styles_.size() < kMostStyles) {
      current_ = &styles_[std::string(word_attribute(attributes, "styleId"))];
    }
    return;
  }
  if (!current_) return;
  if (local == "basedOn") current_->based_on = word_attribute(attributes, "val");
  if (local == "rPr") ++run_properties_depth_;
  if (local == "vanish" && run_properties_depth_ > 0) current_->hidden = is_switched_on(attributes);
}

void HiddenStyleCollector::end_element(std::string_view name) {
  const std::string_view local = word_local_name(name);
  if (local == "style") current_ = nullptr;
  if (local == "rPr" && run_properties_depth_ > 0) --run_properties_depth_;
}

std::unordered_set<std::string> HiddenStyleCollector::hidden_styles() const {
  std::unordered_set<std::string> hidden;
  for (const auto& [id, style] : styles_) {
    const Style* step = &style;
    for (int i = 0; i < kLongestStyleChain && step && !step->hidden; ++i) {
      const auto base = styles_.find(step->based_on);
      step = base == styles_.end() ? nullptr : &base->second;
    }
    if (step && step->hidden.value_or(false)) hidden.insert(id);
  }
  return hidden;
}

}  // namespace talvenor::documents
