/*
 * Tests JobThread and the asynchronous condition mechanism. set_async_condition sets or withdraws
 * a condition on a thread named by id and returns how many threads it reached. interruption_point
 * throws in a job thread that has Condition::exit set, so the job unwinds. SpinningJob makes the
 * order fixed: its job spins until released, so the condition is always set or withdrawn before
 * the job reaches its one interruption point. The tests also cover ended and unknown ids, and a
 * job whose body throws.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "threads/async_condition.hpp"
#include "threads/job_thread.hpp"

namespace talvenor::threads {
namespace {

using namespace std::chrono_literals;

// A job that waits until released, meets one interruption point and reports how it ended.
struct SpinningJob {
  std::atomic<bool> release{false};
  std::promise<const char*> ended;

  // The job reports through the promise whether it unwound at the interruption point or ran past
  // it.
  std::shared_ptr<const JobThread> start() {
    return JobThread::start([this] {
      struct Report {
        SpinningJob* job;
        const char* how = "stopped";
        // A destructor runs on unwinding as well as on a normal return, so the promise gets a
        // value either way.
        ~Report() { job->ended.set_value(how); }
      } report{this};
      while (!release) std::this_thread::sleep_for(1ms);
      interruption_point();
      report.how = "finished";
    });
  }
};

TEST(JobThreadTest, ExitConditionUnwindsTheJobAtItsNextInterruptionPoint) {
  SpinningJob job;
  auto ended = job.ended.get_future();
  const auto thread = job.start();
  // Returns 1 because exactly one live thread has this id.
  EXPECT_EQ(set_async_condition(thread->id(), Condition::exit), 1u);
  job.release = true;
  // The five-second limit turns a hang into a failure.
  ASSERT_EQ(ended.wait_for(5s), std::future_status::ready);
  EXPECT_STREQ(ended.get(), "stopped");
}

TEST(JobThreadTest, WithdrawnConditionIsNeverMet) {
  SpinningJob job;
  auto ended = job.ended.get_future();
  const auto thread = job.start();
  EXPECT_EQ(set_async_condition(thread->id(), Condition::exit), 1u);
  // Setting std::nullopt withdraws the pending condition.
  EXPECT_EQ(set_async_condition(thread->id(), std::nullopt), 1u);
  job.release = true;
  ASSERT_EQ(ended.wait_for(5s), std::future_status::ready);
  EXPECT_STREQ(ended.get(), "finished");
}

TEST(JobThreadTest, ConditionReachesOnlyTheThreadNamed) {
  SpinningJob older, newer;
  auto older_ended = older.ended.get_future(), newer_ended = newer.ended.get_future();
  const auto older_thread = older.start();
  const auto newer_thread = newer.start();
  EXPECT_NE(older_thread->id(), newer_thread->id());
  EXPECT_EQ(set_async_condition(newer_thread->id(), Condition::exit), 1u);
  older.release = true;
  newer.release = true;
  // get blocks until each job has ended.
  EXPECT_STREQ(older_ended.get(), "finished");
  EXPECT_STREQ(newer_ended.get(), "stopped");
}

TEST(JobThreadTest, EndedOrUnknownThreadsAreNotReached) {
  std::promise<void> done;
  auto finished = done.get_future();
  const auto thread = JobThread::start([&] { done.set_value(); });
  finished.wait();
  // The thread may stay registered briefly after its body returns. Withdrawing with std::nullopt
  // probes for it without setting anything, for up to 500 tries of 1 ms.
  for (int i = 0; i < 500 && set_async_condition(thread->id(), std::nullopt) != 0; ++i) {
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_EQ(set_async_condition(thread->id(), Condition::exit), 0u);
  // Id 0 names no thread.
  EXPECT_EQ(set_async_condition(0, Condition::exit), 0u);
}

TEST(JobThreadTest, InterruptionPointOutsideAJobDoesNothing) {
  EXPECT_NO_THROW(interruption_point());
}

TEST(JobThreadTest, AFailingBodyEndsOnlyItsThread) {
  SpinningJob bystander;
  auto bystander_ended = bystander.ended.get_future();
  const auto bystander_thread = bystander.start();
  const auto failing = JobThread::start([] { throw std::runtime_error("job failed"); });
  // Its thread ends once the body has thrown (the process goes on, or this test would not).
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  // Polls for up to five seconds for the failed thread to stop being reported as running.
  while (is_running(failing->id()) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_FALSE(is_running(failing->id()));
  // The other job runs on to its own end.
  EXPECT_TRUE(is_running(bystander_thread->id()));
  bystander.release = true;
  ASSERT_EQ(bystander_ended.wait_for(5s), std::future_status::ready);
  EXPECT_STREQ(bystander_ended.get(), "finished");
}

}  // namespace
}  // namespace talvenor::threads
