/*
 * Tests the platform layer: UTF-8 path conversion and file-name extraction, the path of the
 * running executable, loading system shared libraries and looking up their functions, finding the
 * launcher that started the program, flushing a file to disk, and splitting UTF-16 console output
 * into pieces. Platform differences are handled with _WIN32 branches in the expectations.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>

#include "platform/console_output.hpp"
#include "platform/executable_path.hpp"
#include "platform/shared_library.hpp"
#include "platform/sync_file.hpp"
#include "platform/utf8_path.hpp"
#include "support/files.hpp"

namespace talvenor::platform {

TEST(Utf8Path, RoundTripsNonAsciiNames) {
  // Covers shell-special characters and the empty string, which must also survive the round trip.
  for (const std::string text : {"plain.txt", "报告/会议_词云.jpg", "a[b]{c} $d;e.txt", ""}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(path_to_utf8(path_from_utf8(text)), text);
  }
  EXPECT_EQ(path_to_utf8(path_from_utf8("目录/文件.txt").filename()), "文件.txt");
}

TEST(FileNamePart, IsWhatFollowsTheLastSeparator) {
  EXPECT_EQ(file_name_part("/home/user/报告.txt"), "报告.txt");
  EXPECT_EQ(file_name_part("C:/Users/用户 一/memo.docx"), "memo.docx");
  EXPECT_EQ(file_name_part("plain.txt"), "plain.txt");
  // A trailing separator leaves an empty name part.
  EXPECT_EQ(file_name_part("folder/"), "");
#ifdef _WIN32
  EXPECT_EQ(file_name_part("C:\\Users\\memo.txt"), "memo.txt");
#else
  // Outside Windows a backslash is not a separator, so the whole text is the name.
  EXPECT_EQ(file_name_part("back\\slash.txt"), "back\\slash.txt");  // a legal name here
#endif
}

TEST(ExecutablePath, NamesThisTestProgram) {
  const auto path = executable_path();
  ASSERT_TRUE(path.is_absolute());
  // stem() drops the extension, so one expectation holds with or without .exe.
  EXPECT_EQ(path.stem(), "talvenor_platform_test");  // .exe on Windows
}

#ifdef _WIN32
constexpr const char* kSystemLibrary = "kernel32.dll";
constexpr const char* kSystemFunction = "GetTickCount";
#else
// A library and function present in every glibc process, so loading cannot fail for want of files.
constexpr const char* kSystemLibrary = "libc.so.6";
constexpr const char* kSystemFunction = "strlen";
#endif

TEST(SharedLibrary, LoadsALibraryAndFindsItsFunctions) {
  std::string why;
  const auto library = SharedLibrary::load(kSystemLibrary, why);
  ASSERT_TRUE(library) << why;
  EXPECT_NE(library->function<void (*)()>(kSystemFunction), nullptr);
  // Lookup of an absent symbol gives nullptr rather than throwing.
  EXPECT_EQ(library->function<void (*)()>("talvenor_no_such_function"), nullptr);
}

TEST(SharedLibrary, AMissingLibraryGivesTheSystemsReason) {
  std::string why;
  EXPECT_FALSE(SharedLibrary::load("talvenor-no-such-library.so.1", why));
  // `why` is filled with the system's reason only on failure.
  EXPECT_FALSE(why.empty());
}

TEST(StartedProgram, IsTheLauncherAtTheTopOfTheWindowsFolder) {
  const auto top = std::filesystem::temp_directory_path() / path_from_utf8("talvenor_started 程序");
  // Clears anything left by an earlier run, so the first expectation sees no launcher.
  std::filesystem::remove_all(top);
  const auto program = top / "runtime" / "bin" / "talvenor.exe";
  std::filesystem::create_directories(program.parent_path());
  testing::write_bytes(program, "x");
  EXPECT_EQ(started_program(program), program);  // no launcher beside the runtime folder
  testing::write_bytes(top / "Talvenor.exe", "x");
  // With Talvenor.exe present two levels above runtime/bin's folder, that launcher is returned.
  EXPECT_EQ(started_program(program), top / "Talvenor.exe");
  // A binary not under runtime/bin is returned as it is, even with a launcher at the top.
  EXPECT_EQ(started_program(top / "bin" / "talvenor.exe"), top / "bin" / "talvenor.exe");
  EXPECT_EQ(started_program("talvenor"), "talvenor");  // no folder at all
  std::filesystem::remove_all(top);
}

TEST(SyncFile, SyncsAFileAndReportsAMissingOne) {
  const auto file = std::filesystem::temp_directory_path() /
                    ("talvenor_sync_" +
                     std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".bin");
  std::ofstream(file) << "bytes";
  // sync_file returns an error code, and an empty one converts to false on success.
  EXPECT_FALSE(sync_file(file));
  std::filesystem::remove(file);
  EXPECT_EQ(sync_file(file), std::errc::no_such_file_or_directory);
}

// A character beyond the Basic Multilingual Plane at every place against every piece size:
// the pieces give back the whole text, and none ends between the halves of a pair.
TEST(ConsolePieces, NeverSplitASurrogatePair) {
  // A single character that takes two UTF-16 units, a high and a low surrogate.
  const std::u16string pair = u"\U0001F600";
  // Moving the pair 0 to 5 units right puts it across every piece boundary for the sizes tried.
  for (std::size_t before = 0; before < 6; ++before) {
    const std::u16string text = std::u16string(before, u'a') + pair + u"bc" + pair;
    // Sizes 0 and 1 are too small for a pair. The bound below allows a piece of 2 there, and the
    // nonzero check means progress is still made.
    for (std::size_t most = 0; most < 7; ++most) {
      SCOPED_TRACE(::testing::Message() << before << " units before, pieces of " << most);
      std::u16string joined;
      std::size_t done = 0;
      while (done < text.size()) {
        const std::size_t piece =
            console_piece_length(std::u16string_view(text).substr(done), most);
        ASSERT_GT(piece, 0u);
        ASSERT_LE(piece, std::max<std::size_t>(most, 2));
        done += piece;
        // A low surrogate (DC00 to DFFF) right after a piece end would mean the pair was split.
        ASSERT_FALSE(done < text.size() && text[done] >= 0xDC00 && text[done] <= 0xDFFF);
        joined += text.substr(done - piece, piece);
      }
      EXPECT_EQ(joined, text);
    }
  }
}

}  // namespace talvenor::platform
