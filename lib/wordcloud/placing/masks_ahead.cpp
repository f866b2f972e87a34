/*
 * Runs one worker thread that takes keys from the wanted list first, then from the maybe list, and
 * has RenderedWords prepare each one. render and hint each replace one list and restart it from
 * its first key. The worker stops when this object ends or when a prepare fails.
 */
#include "wordcloud/placing/masks_ahead.hpp"

#include <utility>

namespace talvenor::wordcloud {

// thread_ is the last member, so the thread starts only after the mutex, the condition and the
// lists it reads exist.
MasksAhead::MasksAhead(RenderedWords& words) : words_(words), thread_([this] { work(); }) {}

MasksAhead::~MasksAhead() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  woken_.notify_one();
  thread_.join();
}

void MasksAhead::render(std::vector<MaskKey> wanted) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    wanted_ = std::move(wanted);
    next_ = 0;
  }
  woken_.notify_one();
}

void MasksAhead::hint(std::vector<MaskKey> maybe) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    maybe_ = std::move(maybe);
    next_maybe_ = 0;
  }
  woken_.notify_one();
}

// The next mask to make, false once this is ending.
bool MasksAhead::next_key(MaskKey& key) {
  std::unique_lock<std::mutex> lock(mutex_);
  woken_.wait(lock,
              [this] { return ending_ || next_ < wanted_.size() || next_maybe_ < maybe_.size(); });
  // Ending comes before any keys still queued, so the destructor waits only for the mask being
  // made.
  if (ending_) return false;
  key = next_ < wanted_.size() ? wanted_[next_++] : maybe_[next_maybe_++];
  return true;
}

void MasksAhead::work() {
  MaskKey key;
  while (next_key(key)) {
    if (!words_.prepare(key.candidate, key.size, key.vertical)) return;
  }
}

}  // namespace talvenor::wordcloud
