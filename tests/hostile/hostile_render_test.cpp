// Every hostile file through talvenor-render, run as a program of its own in a folder of its
// own: it must end by itself with status 1, say one sentence naming the file and leave
// nothing behind.

#include <gtest/gtest.h>

#include <iostream>
#include <string>

#include "base/utf8.hpp"
#include "fonts/catalog/font_catalog.hpp"
#include "hostile_files.hpp"
#include "job/output_name.hpp"
#include "jpeg/jpeg_file.hpp"
#include "platform/utf8_path.hpp"
#include "render_process.hpp"
#include "support/temporary_folder.hpp"

namespace talvenor::testing {
namespace {

namespace fs = std::filesystem;
using platform::path_to_utf8;

// Runs of the renderer as its own program.
class HostileRender : public ::testing::Test {
 protected:
  // A fresh, empty working folder for one run.
  fs::path working_folder() {
    // Folders are numbered 1, 2, 3 in the order they are made. This keeps each run's leftovers
    // apart from the others'.
    const fs::path folder = runs_.path() / std::to_string(++runs_made_);
    fs::create_directory(folder);
    return folder;
  }

  // `remove_folder` is handed to run_program unchanged.
  ProgramRun render(std::vector<std::string> arguments, const fs::path& folder,
                    bool remove_folder = false) {
    return run_program({TALVENOR_RENDER, std::move(arguments), folder, remove_folder});
  }

  // A run the watchdog had to kill counts as a failure even if its output matches. The error
  // output must be the sentence plus one newline, nothing more.
  static void expect_refusal(const ProgramRun& run, const std::string& message) {
    EXPECT_TRUE(run.finished) << "still running when the watchdog killed it";
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.error_output, message + "\n");
  }

  // Documents live apart from the working folders, so an empty working folder means the run itself
  // wrote nothing.
  TemporaryFolder documents_;
  TemporaryFolder runs_;
  int runs_made_ = 0;
};

TEST_F(HostileRender, EveryHostileDocumentIsRefusedAndLeavesNothing) {
  for (const HostileFile& file : hostile_documents(documents_.path())) {
    SCOPED_TRACE(file.what);
    const fs::path folder = working_folder();
    const ProgramRun run = render({path_to_utf8(file.path)}, folder);
    expect_refusal(run, file.message);
    EXPECT_TRUE(entry_names(folder).empty());
    // Times are printed so slow refusals show up in the test log.
    std::cout << file.what << ": " << run.seconds << " s\n";
  }
}

TEST_F(HostileRender, AnOutputThatCannotBeMadeIsRefused) {
  const HostileFile output = output_under_a_file(documents_.path());
  const fs::path folder = working_folder();
  expect_refusal(render({path_to_utf8(text_with_tcl_special_name(documents_.path())),
                         path_to_utf8(output.path)},
                        folder),
                 output.message);
  EXPECT_TRUE(entry_names(folder).empty());
  // plain_file's parent is the documents folder. It must hold just two entries, plain_file and the
  // Tcl-named text, so the failed write created nothing there.
  EXPECT_EQ(entry_names(output.path.parent_path().parent_path()).size(), 2u);
}

TEST_F(HostileRender, AWorkingFolderThatIsGoneIsRefused) {
  const std::string document = path_to_utf8(text_with_tcl_special_name(documents_.path()));
  expect_refusal(
      render({document}, working_folder(), true),
      "Could not write " + wordcloud::output_name(document) + ": no such file or directory.");
}

TEST_F(HostileRender, DocumentsWithSpecialNamesRenderIntoTheWorkingFolder) {
  for (const auto& document : {text_with_tcl_special_name(documents_.path()),
                               docx_with_non_ascii_name(documents_.path())}) {
    const std::string name = path_to_utf8(document);
    SCOPED_TRACE(name);
    const fs::path folder = working_folder();
    const ProgramRun run = render({name}, folder);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.error_output, "");
    const std::string picture = wordcloud::output_name(name);
    // The folder must hold exactly the picture, at the default 600 by 700.
    ASSERT_EQ(entry_names(folder), std::vector<std::string>{picture});
    const base::Image image = jpeg::read_file(folder / platform::path_from_utf8(picture));
    EXPECT_EQ(image.width, 600);
    EXPECT_EQ(image.height, 700);
  }
}

TEST_F(HostileRender, AFolderNamedAsTheFontIsPassedOverWithAWarning) {
  const fs::path folder = working_folder();
  folder_named_as_font(folder, "FZSTK.TTF");
  const std::string document = path_to_utf8(text_with_tcl_special_name(documents_.path()));
  const ProgramRun run = render({document, "cloud.jpg"}, folder);
  EXPECT_TRUE(run.finished);
  EXPECT_EQ(run.exit_status, 0);
  // A folder with the font's name only brings a warning: status stays 0 and the picture is still
  // written.
  EXPECT_EQ(run.error_output, "warning: FZSTK.TTF is not a usable font: it is a directory.\n");
  EXPECT_TRUE(fs::is_regular_file(folder / "cloud.jpg"));
}

TEST_F(HostileRender, AnswersHelpAndRefusesUnknownOptionsWithoutRendering) {
  const std::string document = path_to_utf8(text_with_tcl_special_name(documents_.path()));
  const fs::path folder = working_folder();
  const ProgramRun help = render({"--help"}, folder);
  EXPECT_EQ(help.exit_status, 0);
  EXPECT_TRUE(help.output.starts_with("usage: talvenor-render")) << help.output;
  EXPECT_EQ(help.error_output, "");
  // An unknown option, a stray option after the document, and one argument too many: each must end
  // with status 2, the usage on the error output and nothing on standard output.
  for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--colour", document},
                                                    {document, "-x"},
                                                    {document, "a.jpg", "b"}}) {
    SCOPED_TRACE(arguments.front() + " " + arguments.back());
    const ProgramRun run = render(arguments, folder);
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_TRUE(run.error_output.starts_with("talvenor-render: ")) << run.error_output;
    EXPECT_NE(run.error_output.find("usage: talvenor-render"), std::string::npos);
    EXPECT_EQ(run.output, "");
  }
  EXPECT_TRUE(entry_names(folder).empty());
}

TEST_F(HostileRender, PrintsValidUtf8WhenAPathIsNot) {
  // A font found in a working folder whose name is Latin-1, not UTF-8.
  const fs::path folder = runs_.path() / std::string("j\xF6rg");
  fs::create_directory(folder);
  // The first installed DejaVu Sans file is copied in as FZSTK.TTF, so the renderer finds a font
  // inside the non-UTF-8 folder.
  fs::copy_file(fonts::installed_fonts_of_family("DejaVu Sans").at(0).path, folder / "FZSTK.TTF");
  const ProgramRun run =
      render({path_to_utf8(text_with_tcl_special_name(documents_.path())), "cloud.jpg"}, folder);
  EXPECT_EQ(run.exit_status, 0) << run.error_output;
  EXPECT_NE(run.output.find("j\\ufffdrg/FZSTK.TTF\""), std::string::npos) << run.output;
  std::string cleaned = run.output;
  // keep_well_formed_utf8 compacts the well-formed bytes in place and returns their new end; the
  // rest is erased. The test then requires the cleaned text to equal the original, meaning nothing
  // was dropped.
  cleaned.erase(
      base::keep_well_formed_utf8(cleaned.data(), cleaned.data() + cleaned.size(), cleaned.data()) -
          cleaned.data(),
      std::string::npos);
  EXPECT_EQ(cleaned, run.output);
}

}  // namespace
}  // namespace talvenor::testing
