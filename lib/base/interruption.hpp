#pragma once

#include <cstddef>
#include <functional>

namespace talvenor::base {

// Calls the interruption point each time another `interval_bytes` of text are behind, and
// whenever a long step that is not measured in text asks for it.
class InterruptionClock {
 public:
  static constexpr std::size_t interval_bytes = 64 * 1024;

  explicit InterruptionClock(const std::function<void()>& point) : point_(point) {}

  void advance(std::size_t bytes) {
    behind_ += bytes;
    if (behind_ < interval_bytes) return;
    behind_ = 0;
    tick();
  }

  void tick() {
    if (point_) point_();
  }

 private:
  const std::function<void()>& point_;
  std::size_t behind_ = 0;
};

}  // namespace talvenor::base
