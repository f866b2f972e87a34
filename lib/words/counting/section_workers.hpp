#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "base/interruption.hpp"
#include "words/counting/section_count.hpp"

namespace talvenor::words {

// Counts sections of a text on threads of their own and hands their counts back in the order
// the sections came, whichever thread counted which. While it waits it calls the caller's
// interruption point every few milliseconds; what that throws leaves at once, and the sections
// still being counted are abandoned within milliseconds. A failure on a worker (no memory)
// travels to the caller. A caller that helps counts queued sections itself rather than wait,
// with its interruption point.
class SectionWorkers {
 public:
  using Add = std::function<void(const SectionCount&)>;
  enum class Caller { waits, helps };

  SectionWorkers(unsigned threads, const base::Interruption& caller_point,
                 Caller caller = Caller::waits);
  ~SectionWorkers();
  SectionWorkers(const SectionWorkers&) = delete;
  SectionWorkers& operator=(const SectionWorkers&) = delete;

  // Queues a section, handing `add` first every count that is ready in order; waits while as
  // many sections as two for each thread are neither counted nor added.
  void count(std::string&& section, const Add& add);
  // Queues a run of whole blocks of a section whose own words are `words`
  // (SectionCounter::count_blocks): a run that outlives the counting, or a copy of one.
  void count_blocks(std::string_view lasting_blocks, std::shared_ptr<const DocumentWords> words,
                    const Add& add);
  void count_blocks(std::string&& blocks, std::shared_ptr<const DocumentWords> words,
                    const Add& add);
  // Waits for every queued section and hands their counts to `add` in order.
  void finish(const Add& add);

 private:
  // What a worker counts: a section of its own, or a run of blocks, its own or the caller's.
  struct Queued {
    std::string owned;
    std::string_view lasting;
    std::shared_ptr<const DocumentWords> words;  // a run of blocks
    std::string_view text() const { return lasting.data() != nullptr ? lasting : owned; }
  };

  static SectionCount counted(SectionCounter& counter, const Queued& queued);
  void queue(Queued&& queued, const Add& add);
  bool help(std::unique_lock<std::mutex>& lock);
  void work();
  void stop();
  void add_ready(std::unique_lock<std::mutex>& lock, const Add& add);
  void wait_for_next(std::unique_lock<std::mutex>& lock);

  const base::Interruption& caller_point_;
  std::size_t most_in_flight_;
  std::mutex mutex_;
  std::condition_variable queued_or_ending_;
  std::condition_variable counted_or_failed_;
  std::deque<std::pair<std::uint64_t, Queued>> queued_;
  std::map<std::uint64_t, SectionCount> counted_;
  std::uint64_t next_section_ = 0;
  std::uint64_t next_to_add_ = 0;
  std::atomic<bool> abandoned_ = false;
  std::exception_ptr failure_;
  std::vector<std::thread> threads_;
  Caller caller_;
  std::optional<SectionCounter> caller_counter_;  // on the caller's thread alone
};

}  // namespace talvenor::words
