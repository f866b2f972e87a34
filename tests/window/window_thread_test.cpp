#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

#include "support/file_dialog.hpp"
#include "support/tk_timer.hpp"
#include "window/word_cloud_tool.hpp"

namespace talvenor {
namespace {

using namespace std::chrono_literals;

class HandOverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tool.build_window();
    tool.window.update();
  }
  tk::WindowThread& thread() { return tool.window.thread(); }
  // Runs the loop until `done` is ready (or a generous bound passes), then ends it.
  template <class T>
  void run_until(std::future<T>& done) {
    testing::when([&] { return done.wait_for(0s) == std::future_status::ready; },
                  [this] { thread().end_loop(); });
    testing::after(10000, [this] { thread().end_loop(); });
    thread().run_loop();
  }

  WordCloudTool tool;
};

TEST_F(HandOverTest, RunsWorkOnTheWindowThreadAndReturnsItsResult) {
  const auto window_id = std::this_thread::get_id();
  auto job = std::async(std::launch::async, [&] {
    return thread().hand_over([&] {
      EXPECT_EQ(std::this_thread::get_id(), window_id);
      return tool.window.call({"winfo", "width", "."}).str();
    });
  });
  run_until(job);
  EXPECT_EQ(job.get(), "600");
}

TEST_F(HandOverTest, CarriesTheWorksExceptionBack) {
  auto job = std::async(std::launch::async, [&] {
    thread().hand_over([]() -> int { throw std::invalid_argument("bad work"); });
  });
  run_until(job);
  EXPECT_THROW(job.get(), std::invalid_argument);
}

TEST_F(HandOverTest, RunsWhileTheFileDialogIsOpen) {
  if (!testing::FileDialog::kDrivable) GTEST_SKIP() << testing::FileDialog::kNotDrivable;
  std::future<void> job;
  bool ran_inside_dialog = false;
  testing::when(
      [&] {
        return tool.window.call({"winfo", "exists", ".__tk_filedialog"}).str() == "1";
      },
      [&] {
        job = std::async(std::launch::async, [&] {
          thread().hand_over([&] {
            ran_inside_dialog =
                tool.window.call({"winfo", "ismapped", ".__tk_filedialog"}).str() == "1";
          });
        });
        testing::when([&] { return job.wait_for(0s) == std::future_status::ready; },
                      [&] {
                        tool.window.call({".__tk_filedialog.contents.f2.cancel", "invoke"});
                      });
      });
  tool.window.call({".load", "invoke"});
  job.get();
  EXPECT_TRUE(ran_inside_dialog);
}

TEST_F(HandOverTest, FailsAtOnceAfterTheLoopHasEnded) {
  std::promise<void> queued;
  auto pending = std::async(std::launch::async, [&] {
    queued.set_value();
    thread().hand_over([] {});
  });
  queued.get_future().wait();
  std::this_thread::sleep_for(20ms);  // the hand-over is queued but not yet served
  thread().close();
  EXPECT_THROW(pending.get(), tk::LoopEndedError);
  auto later = std::async(std::launch::async, [&] { thread().hand_over([] {}); });
  ASSERT_EQ(later.wait_for(5s), std::future_status::ready);
  EXPECT_THROW(later.get(), tk::LoopEndedError);
}

// The work is bound to the area of the moment the job took it, as a job does at its start:
// whether the hand-over comes before the replacement (and waits in the queue) or after it,
// the work never runs.
TEST_F(HandOverTest, BoundWorkIsDroppedOnceTheDrawingAreaIsReplaced) {
  const tk::WindowThread::Binding area = thread().binding();
  auto job = std::async(std::launch::async, [&] {
    thread().hand_over_bound([] { ADD_FAILURE() << "stale work ran"; }, area);
  });
  tool.replace_drawing_area();
  run_until(job);
  EXPECT_THROW(job.get(), tk::StaleBindingError);
}

}  // namespace
}  // namespace talvenor
