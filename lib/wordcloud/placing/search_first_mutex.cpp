/*
 * Hands the lock over under an inner mutex and condition variable, letting any waiting search in
 * before a worker.
 */
#include "wordcloud/placing/search_first_mutex.hpp"

namespace talvenor::wordcloud {

void SearchFirstMutex::lock(Side side) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (side == Side::search) {
    ++searches_waiting_;
    released_.wait(lock, [this] { return !held_; });
    --searches_waiting_;
  } else {
    released_.wait(lock, [this] { return !held_ && searches_waiting_ == 0; });
  }
  held_ = true;
}

void SearchFirstMutex::unlock() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    held_ = false;
  }
  // Wakes every waiter, so a waiting search is never left asleep behind a woken worker.
  released_.notify_all();
}

}  // namespace talvenor::wordcloud
