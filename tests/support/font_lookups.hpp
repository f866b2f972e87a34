#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

#include "fonts/font_error.hpp"
#include "fonts/font_locator.hpp"

namespace talvenor::testing {

// Counts the process's font lookups while it lives. `held`, it keeps every lookup waiting at
// its start until released (or until it ends), as a slow font scan would; `failing`, every
// lookup fails as it would where no font is installed.
class FontLookups {
 public:
  enum class Mode { counted, held, failing };

  explicit FontLookups(Mode mode = Mode::counted) : state_(std::make_shared<State>()) {
    state_->held = mode == Mode::held;
    fonts::set_font_lookup_hook([state = state_, mode] {
      std::unique_lock lock(state->mutex);
      ++state->count;
      state->released.wait(lock, [&state] { return !state->held; });
      if (mode == Mode::failing) throw fonts::FontError("No usable font is installed.");
    });
  }
  ~FontLookups() {
    fonts::set_font_lookup_hook({});
    release();
  }
  FontLookups(const FontLookups&) = delete;
  FontLookups& operator=(const FontLookups&) = delete;

  int count() const {
    const std::lock_guard lock(state_->mutex);
    return state_->count;
  }
  void release() {
    const std::lock_guard lock(state_->mutex);
    state_->held = false;
    state_->released.notify_all();
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable released;
    bool held = false;
    int count = 0;
  };
  std::shared_ptr<State> state_;
};

}  // namespace talvenor::testing
