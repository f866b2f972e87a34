#pragma once

#include <condition_variable>
#include <mutex>

namespace talvenor::wordcloud {

// A lock shared by the layout's search and a thread working ahead of it, which the search
// always takes first: the worker waits while the search is waiting, so the search never waits
// for more than the one piece of work under way.
class SearchFirstMutex {
 public:
  enum class Side { search, worker };

  void lock(Side side);
  void unlock();

  class Guard {
   public:
    Guard(SearchFirstMutex& mutex, Side side) : mutex_(mutex) { mutex_.lock(side); }
    ~Guard() { mutex_.unlock(); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

   private:
    SearchFirstMutex& mutex_;
  };

 private:
  std::mutex mutex_;
  std::condition_variable released_;
  bool held_ = false;
  int searches_waiting_ = 0;
};

}  // namespace talvenor::wordcloud
