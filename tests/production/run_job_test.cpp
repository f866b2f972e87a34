#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "job/job.hpp"
#include "job/job_warm_up.hpp"
#include "jpeg/jpeg_file.hpp"
#include "platform/utf8_path.hpp"
#include "support/files.hpp"
#include "support/font_lookups.hpp"
#include "support/latin_font.hpp"
#include "support/stop_request.hpp"
#include "support/temporary_folder.hpp"
#include "support/zip_builder.hpp"

namespace talvenor {
namespace {

using testing::entry_names;
using testing::StopRequest;

constexpr const char* kWords =
    "Lanterns glow over the harbour. Lanterns drift, lanterns sway, the harbour sleeps.";

class RunJob : public ::testing::Test {
 protected:
  std::optional<std::string> document(const std::string& name, const std::string& text) {
    return platform::path_to_utf8(documents_.write(name, text));
  }

  testing::TemporaryFolder documents_;
  testing::TemporaryFolder pictures_;
};

TEST_F(RunJob, WritesThePictureAndTellsWhatIsOnIt) {
  const auto text = document("harbour.txt", kWords);
  std::vector<JobStage> stages;
  const JobOutcome outcome = run_job({text, picture_in(pictures_.path(), text)},
                                     {{}, [&stages](JobStage stage) { stages.push_back(stage); }});
  ASSERT_EQ(outcome.failure, std::nullopt);
  EXPECT_EQ(entry_names(pictures_.path()), std::vector<std::string>{"harbour_词云.jpg"});
  EXPECT_EQ(outcome.picture, pictures_ / "harbour_词云.jpg");
  EXPECT_EQ(jpeg::read_file(outcome.picture).width, 600);
  ASSERT_FALSE(outcome.words.empty());
  EXPECT_EQ(outcome.words.front().text, "Lanterns");
  EXPECT_EQ(outcome.words.front().count, 3);
  EXPECT_FALSE(outcome.font.empty());
  EXPECT_EQ(stages, (std::vector<JobStage>{JobStage::setting_up, JobStage::reading,
                                           JobStage::making_the_cloud, JobStage::writing,
                                           JobStage::finished}));
}

TEST_F(RunJob, EveryFailureEndsInOneSentence) {
  const struct {
    std::optional<std::string> document;
    std::filesystem::path picture;
    std::string sentence;
  } cases[] = {
      {std::nullopt, pictures_ / "cloud.jpg", "No document was chosen."},
      {"", pictures_ / "cloud.jpg", "No document was chosen."},
      {document("numbers.txt", "12 34 56 ... 78"), pictures_ / "cloud.jpg",
       "numbers.txt holds no words to draw."},
      {document("talk.docx", kWords), pictures_ / "cloud.jpg",
       "Could not read talk.docx: it is not a DOCX document."},
      {document("talk.docm", kWords), pictures_ / "cloud.jpg",
       "Could not read talk.docm: only .txt, .docx and .doc documents can be read."},
      {document("fine.txt", kWords), documents_ / "fine.txt" / "cloud.jpg",
       "Could not write cloud.jpg: the place it goes in is a file, not a folder."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sentence);
    EXPECT_EQ(run_job({c.document, c.picture}).failure, c.sentence);
  }
  EXPECT_TRUE(entry_names(pictures_.path()).empty());
}

// A stop is no failure: whatever the interruption point throws leaves the job as it was
// thrown, in every stage, and no file is left half made.
TEST_F(RunJob, LetsAStopThroughFromEveryStage) {
  const auto text = document("harbour.txt", kWords);
  const Job job{text, pictures_ / "cloud.jpg"};
  // Stopped at the first point met inside each stage: a job waiting for its fonts meets the
  // interruption point as it waits, more often in one run than in another, so no count of
  // points from the job's start names the same moment twice.
  for (const JobStage stage :
       {JobStage::setting_up, JobStage::reading, JobStage::making_the_cloud, JobStage::writing}) {
    SCOPED_TRACE(static_cast<int>(stage));
    bool entered = false;
    const JobHooks hooks{[&entered] {
                           if (entered) throw StopRequest{};
                         },
                         [&entered, stage](JobStage now) { entered = entered || now == stage; }};
    EXPECT_THROW(run_job(job, hooks), StopRequest);
    EXPECT_TRUE(entry_names(pictures_.path()).empty());
  }
}

// A job that fails or is stopped leaves its fonts to the next, which looks for none.
TEST_F(RunJob, JobsAfterAFailureOrAStopLookUpNoFont) {
  const auto text = document("harbour.txt", kWords);
  const JobOutcome first = run_job({text, pictures_ / "first.jpg"});
  ASSERT_EQ(first.failure, std::nullopt);
  const testing::FontLookups lookups;
  EXPECT_NE(run_job({document("numbers.txt", "12 34"), pictures_ / "none.jpg"}).failure,
            std::nullopt);
  for (const int stop_at : {1, 3}) {
    EXPECT_THROW(run_job({text, pictures_ / "stopped.jpg"}, {testing::stop_at_call(stop_at), {}}),
                 StopRequest);
  }
  const JobOutcome last = run_job({text, pictures_ / "last.jpg"});
  ASSERT_EQ(last.failure, std::nullopt);
  EXPECT_EQ(testing::read_bytes(last.picture), testing::read_bytes(first.picture));
  EXPECT_EQ(lookups.count(), 0);
}

// FZSTK.TTF put in the working folder while the program runs is drawn with from the next job.
TEST_F(RunJob, AFontDroppedInTheWorkingFolderServesTheNextJob) {
  const auto text = document("harbour.txt", kWords);
  const std::filesystem::path working = std::filesystem::current_path();
  std::filesystem::current_path(documents_.path());
  const JobOutcome before = run_job({text, pictures_ / "before.jpg"});
  std::filesystem::copy_file(testing::latin_font(), documents_ / "FZSTK.TTF");
  const JobOutcome after = run_job({text, pictures_ / "after.jpg"});
  std::filesystem::current_path(working);
  EXPECT_NE(before.font, documents_ / "FZSTK.TTF");
  EXPECT_EQ(after.font, documents_ / "FZSTK.TTF");
}

// The warm-up draws a text of its own with the fonts that jobs then draw with: what it leaves
// in them changes no picture.
TEST_F(RunJob, DrawsTheSamePictureAfterTheWarmUp) {
  const auto text = document("harbour.txt", kWords);
  const JobOutcome before = run_job({text, pictures_ / "before.jpg"});
  start_job_warm_up();
  const JobOutcome after = run_job({text, pictures_ / "after.jpg"});
  ASSERT_EQ(before.failure, std::nullopt);
  ASSERT_EQ(after.failure, std::nullopt);
  EXPECT_EQ(testing::read_bytes(before.picture), testing::read_bytes(after.picture));
}

// A DOCX of a few kilobytes may hold a text of many megabytes: once the text is long its words
// are counted as it comes, the words of the text that came before among them.
TEST_F(RunJob, CountsTheWordsOfASmallDocxWithALongText) {
  const std::string lanterns = testing::paragraph("Lanterns glow over the harbour.");
  const std::string quays = testing::paragraph("Quays and boats.");
  std::string body;
  int lantern_lines = 0, quay_lines = 0;
  for (; lantern_lines < 1 << 15; ++lantern_lines) body += lanterns;
  for (; quay_lines < 1 << 19; ++quay_lines) body += quays;  // past 8 MiB of text
  const std::string docx = testing::docx_bytes(testing::document_xml(body));
  ASSERT_LT(docx.size(), std::size_t{1} << 20);
  const JobOutcome outcome = run_job(
      {platform::path_to_utf8(documents_.write("long.docx", docx)), pictures_ / "long.jpg"});
  ASSERT_EQ(outcome.failure, std::nullopt);
  const auto count_of = [&outcome](std::string_view word) {
    const auto found = std::find_if(outcome.words.begin(), outcome.words.end(),
                                    [word](const auto& drawn) { return drawn.text == word; });
    return found == outcome.words.end() ? 0 : found->count;
  };
  EXPECT_EQ(count_of("Lanterns"), lantern_lines);
  EXPECT_EQ(count_of("Quays"), quay_lines);
}

}  // namespace
}  // namespace talvenor
