/*
 * Drives the window through JobFixture to check what CLEAR does. It puts a fresh, empty canvas in
 * place and stops the newest job before that job writes or draws anything. A finished picture
 * stays on disk, and an older job still running is left to finish. The last test checks that
 * stop_thread and _async_raise reject a missing thread and an unknown identity.
 */
#include <stdexcept>
#include <system_error>

#include "production/stop_thread.hpp"
#include "support/job_fixture.hpp"

namespace talvenor {
namespace {

using ClearTest = testing::JobFixture;

// Pressing twice with no job must still give a canvas with a new path each time, so CLEAR replaces
// the widget rather than only deleting its items; begin_th stays null as no job ever started.
TEST_F(ClearTest, BeforeAnyJobGivesAFreshBlankArea) {
  const std::string old_area = tool.canvas.path();
  press(".clear");
  press(".clear");
  EXPECT_NE(tool.canvas.path(), old_area);
  EXPECT_EQ(tool.canvas.call({"find", "all"}).str(), "");
  EXPECT_EQ(tool.begin_th, nullptr);
}

TEST_F(ClearTest, StopsARunningJobBeforeItWritesAnything) {
  choose(write_long_text("long.txt"));
  press(".begin");
  // Waiting until the waiting text shows makes sure the job is running before CLEAR, so the stop
  // lands mid-job.
  ASSERT_TRUE(testing::pump_until([this] { return !canvas_items("text").empty(); }));
  press(".clear");
  EXPECT_EQ(tool.canvas.call({"find", "all"}).str(), "");
  // After the stopped job ends, the canvas is checked again: it must not draw its notice or
  // picture late, keep an image, or leave a file.
  ASSERT_TRUE(wait_for_job_end());
  tool.window.update();
  EXPECT_EQ(tool.canvas.call({"find", "all"}).str(), "");
  EXPECT_EQ(tool.image, nullptr);
  EXPECT_EQ(files_here(), std::vector<std::string>{});
}

TEST_F(ClearTest, AfterThePictureRemovesItFromTheWindowOnly) {
  choose(write_text("talk.txt", "harbour lantern mountain river meadow harbour lantern"));
  press(".begin");
  ASSERT_TRUE(wait_for_job_end());
  press(".clear");
  EXPECT_EQ(tool.canvas.call({"find", "all"}).str(), "");
  // CLEAR after the job has finished only empties the canvas; the written JPEG stays.
  EXPECT_EQ(files_here(), std::vector<std::string>{"talk_词云.jpg"});
}

TEST_F(ClearTest, StopsOnlyTheNewestJob) {
  const auto waiting_text_shown = [this] { return !canvas_items("text").empty(); };
  const std::string older_text = write_long_text("older.txt");
  const std::string newer_text = write_long_text("newer.txt");
  choose(older_text);
  press(".begin");
  // Keeps the older job's handle, since the next BEGIN replaces tool.begin_th with the newer job.
  const auto older = tool.begin_th;
  ASSERT_TRUE(testing::pump_until(waiting_text_shown));
  choose(newer_text);
  press(".begin");
  ASSERT_TRUE(testing::pump_until(waiting_text_shown));
  press(".clear");
  ASSERT_TRUE(wait_for_job_end());
  // The older job's end is waited for by its own thread id, apart from the newest job.
  ASSERT_TRUE(testing::pump_until([&] { return !threads::is_running(older->id()); }));
  tool.window.update();
  // The older job still shows its picture, on the area CLEAR put in place.
  EXPECT_EQ(canvas_items("image").size(), 1u);
  EXPECT_EQ(files_here(), std::vector<std::string>{"older_词云.jpg"});
}

TEST(StopThreadTest, FailsForNoThreadAndForAnUnknownIdentity) {
  EXPECT_THROW(stop_thread(nullptr), std::invalid_argument);
  // _async_raise must not return for identity 0; it must throw invalid_argument with exactly this
  // message.
  try {
    _async_raise(0, threads::Condition::exit);
    FAIL() << "an unknown identity was reached";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "invalid thread id");
  }
}

}  // namespace
}  // namespace talvenor
