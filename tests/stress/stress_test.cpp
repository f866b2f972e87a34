#include <chrono>
#include <cstdint>
#include <vector>

#include "base/random.hpp"
#include "support/file_dialog.hpp"
#include "support/job_fixture.hpp"

namespace talvenor {
namespace {

using namespace std::chrono_literals;

class StressTest : public testing::JobFixture {
 protected:
  std::vector<std::string> documents() {
    std::string medium;
    while (medium.size() < 300'000) medium += "harbour lantern meadow river mountain cloud ";
    return {write_text("small.txt", "clouds over the harbour, lanterns by the river, clouds"),
            write_text("medium.txt", medium), TALVENOR_TEST_DATA "/documents/table.docx",
            write_long_text("large.txt")};
  }
  // Every picture left behind is whole; no temporary file is.
  void expect_only_complete_pictures() {
    for (const std::string& name : files_here()) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(name.ends_with(".jpg"));
      const base::Image picture = jpeg::read_file(folder / platform::path_from_utf8(name));
      EXPECT_EQ(picture.width, 600);
      EXPECT_EQ(picture.height, 700);
    }
  }
  bool all_ended(const std::vector<std::shared_ptr<const threads::JobThread>>& jobs) {
    for (const auto& job : jobs) {
      if (threads::is_running(job->id())) return false;
    }
    return true;
  }
};

TEST_F(StressTest, RoundsOfBeginAndClearThenQuitWhileAJobRuns) {
  const std::vector<std::string> docs = documents();
  testing::FileDialog dialog(tool);
  base::Random dice(20261215);  // seeded, so that a failing run can be repeated exactly
  const auto any_document = [&] { return docs[static_cast<std::size_t>(dice.below(docs.size()))]; };
  std::vector<std::shared_ptr<const threads::JobThread>> jobs;
  for (int round = 0; round < 500; ++round) {
    if (round % 25 == 0 && testing::FileDialog::kDrivable) {
      dialog.choose(any_document());
    } else if (round % 5 == 0) {
      choose(any_document());
    }
    press(".begin");
    jobs.push_back(tool.begin_th);
    // Most CLEARs meet a job in its first moments; one round in five lets it get well into
    // reading and drawing first.
    const auto pause = round % 5 == 4 ? dice.below(51) : dice.below(3);
    testing::pump_for(std::chrono::milliseconds(pause));
    press(".clear");
  }
  choose(docs.back());
  press(".begin");
  jobs.push_back(tool.begin_th);
  testing::pump_for(20ms);
  press(".quit");
  tool.window.thread().run_loop();  // ends at once: QUIT has been pressed

  // The abandoned jobs find the window gone and end by themselves.
  ASSERT_TRUE(testing::pump_until([&] { return all_ended(jobs); }, 120s));
  expect_only_complete_pictures();
}

}  // namespace
}  // namespace talvenor
