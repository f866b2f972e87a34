#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace talvenor::base {

// The caller's stop point: long tasks call it between steps, and it ends the task by throwing
// when the caller wants it stopped. An empty one (the default) never stops anything, so callees
// call it without asking first.
//
// Work measured in text calls `advance` with the bytes behind it: the point is called once each
// `interval_bytes`, so a stop is met within milliseconds without a call per character. The
// count is kept per Interruption; pass one by reference through a task.
class Interruption {
 public:
  static constexpr std::size_t interval_bytes = 64 * 1024;

  Interruption() = default;

  template <class Point>
  requires std::invocable<Point&> &&
      (!std::same_as<std::remove_cvref_t<Point>, Interruption>)Interruption(Point point)
      : point_(std::move(point)) {}  // NOLINT: converts by design

  void operator()() const {
    if (point_) point_();
  }

  void advance(std::size_t bytes) const {
    behind_ += bytes;
    if (behind_ < interval_bytes) return;
    behind_ = 0;
    (*this)();
  }

  explicit operator bool() const { return static_cast<bool>(point_); }

 private:
  std::function<void()> point_;
  mutable std::size_t behind_ = 0;
};

}  // namespace talvenor::base
