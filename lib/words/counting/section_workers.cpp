/*
 * Counts sections of a text on a pool of threads and hands their counts to the caller strictly in
 * the order they were queued. Each queued section gets a sequence number; workers pop sections
 * from the deque, count them with a SectionCounter of their own, and file the result in a map
 * keyed by that number, from which add_ready drains counts starting at next_to_add_. All shared
 * state is guarded by mutex_: queued_or_ending_ wakes workers on new work or abandonment, and
 * counted_or_failed_ wakes the caller on a count or a failure. finish must be called to receive
 * the last counts; destruction abandons whatever is still queued.
 */
#include "words/counting/section_workers.hpp"

#include <chrono>

namespace talvenor::words {
namespace {

// Thrown on a worker by its interruption point once the sections are abandoned.
struct Abandoned {};

// How long the caller waits for the next count before meeting its own interruption point again.
constexpr auto caller_poll = std::chrono::milliseconds(5);

}  // namespace

SectionWorkers::SectionWorkers(unsigned threads, const base::Interruption& caller_point,
                               Caller caller)
    : caller_point_(caller_point), most_in_flight_(std::size_t{2} * threads), caller_(caller) {
  threads_.reserve(threads);
  // Destroying a joinable std::thread terminates the program, so if starting a thread throws, the
  // ones already started are stopped and joined before the exception leaves.
  try {
    for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
  } catch (...) {
    stop();
    throw;
  }
}

SectionWorkers::~SectionWorkers() { stop(); }

void SectionWorkers::stop() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the mutex so that a worker between checking its wait predicate and sleeping cannot
    // miss the notify that follows.
    abandoned_ = true;
  }
  queued_or_ending_.notify_all();
  for (std::thread& thread : threads_) {
    if (thread.joinable()) thread.join();
  }
}

void SectionWorkers::count(std::string&& section, const Add& add) {
  queue({std::move(section), {}, nullptr}, add);
}

void SectionWorkers::count_blocks(std::string_view lasting_blocks,
                                  std::shared_ptr<const DocumentWords> words, const Add& add) {
  queue({{}, lasting_blocks, std::move(words)}, add);
}

void SectionWorkers::count_blocks(std::string&& blocks, std::shared_ptr<const DocumentWords> words,
                                  const Add& add) {
  queue({std::move(blocks), {}, std::move(words)}, add);
}

void SectionWorkers::queue(Queued&& queued, const Add& add) {
  std::unique_lock lock(mutex_);
  if (failure_) std::rethrow_exception(failure_);
  add_ready(lock, add);
  // In flight means queued or counted but not yet added: with 4 threads, once 8 sections past
  // next_to_add_ are outstanding, the ninth waits until the first is added.
  while (next_section_ - next_to_add_ >= most_in_flight_) {
    wait_for_next(lock);
    add_ready(lock, add);
  }
  queued_.emplace_back(next_section_++, std::move(queued));
  lock.unlock();
  queued_or_ending_.notify_one();
}

void SectionWorkers::finish(const Add& add) {
  std::unique_lock lock(mutex_);
  while (next_to_add_ < next_section_) {
    wait_for_next(lock);
    add_ready(lock, add);
  }
}

// Adds the counts that are ready in order, with the lock released while each is added.
void SectionWorkers::add_ready(std::unique_lock<std::mutex>& lock, const Add& add) {
  for (auto next = counted_.find(next_to_add_); next != counted_.end();
       next = counted_.find(next_to_add_)) {
    // The count is moved out and its entry erased, and next_to_add_ advanced, before unlocking, so
    // workers can keep filing counts while `add` runs without the lock.
    const SectionCount section = std::move(next->second);
    counted_.erase(next);
    ++next_to_add_;
    lock.unlock();
    add(section);
    lock.lock();
  }
}

SectionCount SectionWorkers::counted(SectionCounter& counter, const Queued& queued) {
  return queued.words ? counter.count_blocks(queued.text(), *queued.words)
                      : counter.count(queued.text());
}

// Counts the next queued section on the caller's thread, if it helps and one is queued.
bool SectionWorkers::help(std::unique_lock<std::mutex>& lock) {
  if (caller_ == Caller::waits || queued_.empty()) return false;
  auto [number, section] = std::move(queued_.front());
  queued_.pop_front();
  lock.unlock();
  // Made on first help, on the caller's thread with the caller's interruption point, and reused
  // afterwards.
  if (!caller_counter_) caller_counter_.emplace(caller_point_);
  SectionCount count = counted(*caller_counter_, section);
  lock.lock();
  counted_.emplace(number, std::move(count));
  return true;
}

// Waits until the next section to add is counted, meeting the caller's interruption point.
void SectionWorkers::wait_for_next(std::unique_lock<std::mutex>& lock) {
  while (!counted_.contains(next_to_add_)) {
    if (failure_) std::rethrow_exception(failure_);
    if (help(lock)) continue;
    // A timed wait rather than a plain one, so the caller's interruption point runs every few
    // milliseconds even when no count arrives.
    counted_or_failed_.wait_for(lock, caller_poll);
    lock.unlock();
    caller_point_();
    lock.lock();
  }
}

void SectionWorkers::work() {
  const base::Interruption clock([this] {
    // A relaxed load suffices: a worker only needs to see the flag eventually, and it stops within
    // one clock call of doing so.
    if (abandoned_.load(std::memory_order_relaxed)) throw Abandoned{};
  });
  try {
    SectionCounter counter(clock);
    for (;;) {
      std::unique_lock lock(mutex_);
      queued_or_ending_.wait(lock, [this] { return abandoned_ || !queued_.empty(); });
      // Checked before the queue, so no queued section is counted once the sections are abandoned.
      if (abandoned_) return;
      auto [number, section] = std::move(queued_.front());
      queued_.pop_front();
      lock.unlock();
      SectionCount count = counted(counter, section);
      lock.lock();
      counted_.emplace(number, std::move(count));
      lock.unlock();
      counted_or_failed_.notify_all();
    }
  } catch (const Abandoned&) {
  } catch (...) {
    const std::lock_guard lock(mutex_);
    // Only the first failure is kept for the caller; abandoning stops the other workers, and
    // waking counted_or_failed_ lets a waiting caller rethrow at once.
    if (!failure_) failure_ = std::current_exception();
    abandoned_ = true;
    queued_or_ending_.notify_all();
    counted_or_failed_.notify_all();
  }
}

}  // namespace talvenor::words
