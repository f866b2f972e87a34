// Every hostile file through the libraries in this process, so the sanitizer builds watch the
// readers and the renderer refuse them.

#include <gtest/gtest.h>

#include <string>

#include "hostile_files.hpp"
#include "job/job.hpp"
#include "platform/utf8_path.hpp"
#include "support/temporary_folder.hpp"
#include "wordcloud/word_cloud.hpp"

namespace talvenor::testing {
namespace {

using platform::path_to_utf8;

// What a job tells the user when it fails on `document`; empty when it succeeds.
std::string failure_of_job(const std::filesystem::path& document,
                           const std::filesystem::path& output) {
  // A job with no failure gives "", which the tests use as the mark of success.
  return run_job({path_to_utf8(document), output}).failure.value_or("");
}

class HostileInProcess : public ::testing::Test {
 protected:
  TemporaryFolder folder_;
};

// All jobs share one output path. After each refusal no picture may exist there, which also keeps
// the check on the next file meaningful.
TEST_F(HostileInProcess, EveryHostileDocumentIsRefusedWithItsSentence) {
  const auto output = folder_.path() / "cloud.jpg";
  for (const HostileFile& file : hostile_documents(folder_.path())) {
    SCOPED_TRACE(file.what);
    EXPECT_EQ(failure_of_job(file.path, output), file.message);
    EXPECT_FALSE(std::filesystem::exists(output));
  }
}

TEST_F(HostileInProcess, DocumentsWithSpecialNamesRender) {
  for (const auto& document :
       {text_with_tcl_special_name(folder_.path()), docx_with_non_ascii_name(folder_.path())}) {
    SCOPED_TRACE(path_to_utf8(document));
    auto output = document;
    // The picture goes beside the document under the same name with .jpg.
    output.replace_extension(".jpg");
    EXPECT_EQ(failure_of_job(document, output), "");
    EXPECT_TRUE(std::filesystem::is_regular_file(output));
  }
}

TEST_F(HostileInProcess, AnOutputThatCannotBeMadeIsRefused) {
  const HostileFile output = output_under_a_file(folder_.path());
  EXPECT_EQ(failure_of_job(text_with_tcl_special_name(folder_.path()), output.path),
            output.message);
}

TEST_F(HostileInProcess, AFolderNamedAsTheFontIsPassedOver) {
  const auto font = folder_named_as_font(folder_.path(), "FZSTK.TTF");
  // The font path names a folder. Generation must still yield words, with FZSTK.TTF named in
  // exactly one font problem, while font_path() points elsewhere.
  wordcloud::WordCloud cloud(path_to_utf8(font), 600, 700);
  EXPECT_NE(cloud.font_path(), font);
  ASSERT_EQ(cloud.font_problems().size(), 1u);
  EXPECT_NE(cloud.font_problems()[0].find("FZSTK.TTF"), std::string::npos);
  cloud.generate("folders are not fonts, fonts are files");
  EXPECT_FALSE(cloud.words().empty());
}

}  // namespace
}  // namespace talvenor::testing
