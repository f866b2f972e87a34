/*
 * Tests write_file and read_file against a real temporary folder. The write must leave exactly the
 * bytes encode gives under the final name and no other entry. It must replace an earlier picture
 * whole, even while two threads write the same name. A callback passed to write_file runs while
 * the data sits in a temporary not yet renamed; the tests use it to throw or to call
 * remove_files_in_flight and check what is left in the folder. Failures must come as JpegError
 * messages naming only the file and a plain reason.
 */
#include "jpeg/jpeg_file.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "jpeg/codec.hpp"
#include "jpeg/jpeg_error.hpp"
#include "platform/utf8_path.hpp"
#include "support/files.hpp"
#include "support/temporary_folder.hpp"
#include "synthetic_image.hpp"

namespace talvenor::jpeg {
namespace {

namespace fs = std::filesystem;
using platform::path_from_utf8;

// Each test gets its own temporary folder and a 48x32 picture.
class JpegFile : public ::testing::Test {
 protected:
  // Runs before the members are destroyed, so the folder is writable again when TemporaryFolder
  // deletes it.
  void TearDown() override {
    std::error_code ignored;  // a test may have made the folder read-only
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
  }

  std::vector<std::string> names_in_folder() const { return testing::entry_names(folder_); }

  static std::vector<std::uint8_t> file_bytes(const fs::path& path) {
    const std::string bytes = testing::read_bytes(path);
    return {bytes.begin(), bytes.end()};
  }

  // Returns the JpegError message, or "no error" when the write succeeds; other exception types
  // propagate to the test.
  static std::string write_failure(const fs::path& target, const base::Image& image) {
    try {
      write_file(target, image);
    } catch (const JpegError& error) {
      return error.what();
    }
    return "no error";
  }

  const testing::TemporaryFolder temporary_;
  // A reference into temporary_, valid only because temporary_ is declared, and so constructed,
  // first.
  const fs::path& folder_ = temporary_.path();
  const base::Image image_ = synthetic_image(48, 32);
};

TEST_F(JpegFile, WritesAndReadsBackUnderAUnicodeName) {
  // path_from_utf8 keeps the CJK characters intact on every platform.
  const fs::path target = folder_ / path_from_utf8("talk_词云.jpg");
  write_file(target, image_);
  EXPECT_EQ(names_in_folder(), std::vector<std::string>{"talk_词云.jpg"});
  EXPECT_EQ(file_bytes(target), encode(image_));
  const base::Image read = read_file(target);
  EXPECT_EQ(read.width, image_.width);
  EXPECT_EQ(read.height, image_.height);
}

TEST_F(JpegFile, ReplacesAnExistingPicture) {
  const fs::path target = folder_ / "cloud.jpg";
  write_file(target, synthetic_image(16, 16));
  write_file(target, image_);
  EXPECT_EQ(file_bytes(target), encode(image_));
  // A single entry shows that no temporary was left beside the replaced file.
  EXPECT_EQ(names_in_folder().size(), 1u);
}

TEST_F(JpegFile, WritesUnderTheLongestNameTheFileSystemAccepts) {
  // 251 bytes plus ".jpg" gives 255 bytes.
  const std::string ascii = std::string(251, 'n') + ".jpg";
  std::string cjk;
  // 83 characters of 3 bytes each give 249 bytes; adding "nn.jpg" gives 255.
  for (int i = 0; i < 83; ++i) cjk += "词";  // 3 bytes each in UTF-8
  cjk += "nn.jpg";
  for (const std::string& name : {ascii, cjk}) {
    ASSERT_EQ(name.size(), 255u);
    const fs::path target = folder_ / path_from_utf8(name);
    write_file(target, image_);
    EXPECT_EQ(file_bytes(target), encode(image_));
    fs::remove(target);
  }
}

TEST_F(JpegFile, MissingDirectoryFailsClearly) {
  const fs::path target = folder_ / "absent" / path_from_utf8("词云.jpg");
  // The message names only the final component, not the folder path.
  EXPECT_EQ(write_failure(target, image_), "Could not write 词云.jpg: no such directory.");
  const fs::path under_a_file = folder_ / "plain.txt" / "cloud.jpg";
  // Creates plain.txt so that the target's parent is a file.
  std::ofstream(folder_ / "plain.txt") << "text";
  EXPECT_EQ(write_failure(under_a_file, image_),
            "Could not write cloud.jpg: the place it goes in is a file, not a folder.");
}

TEST_F(JpegFile, ReadOnlyDirectoryFailsClearly) {
  fs::permissions(folder_,
                  fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  // A process that can still create a file in the folder, such as one running as root, cannot test
  // the refusal, so the test is skipped.
  if (std::ofstream(folder_ / "probe")) {
    GTEST_SKIP() << "this user may write into read-only directories";
  }
  EXPECT_EQ(write_failure(folder_ / "cloud.jpg", image_),
            "Could not write cloud.jpg: permission denied.");
}

// A viewer showing the old picture: Windows refuses to replace a file another program holds
// open (this one, opened by the C library, shares neither deletion nor renaming), and says so
// after the retries; other systems replace it under the reader.
TEST_F(JpegFile, APictureAnotherProgramHasOpen) {
  const fs::path target = folder_ / path_from_utf8("talk_词云.jpg");
  write_file(target, synthetic_image(16, 16));
  // Keeps the old file open for the rest of the test while the rewrite is attempted.
  std::ifstream viewer(target, std::ios::binary);
  ASSERT_TRUE(viewer);
#ifdef _WIN32
  EXPECT_EQ(write_failure(target, image_),
            "Could not write talk_词云.jpg: another program has it open.");
  // After the failure the old file is the only entry, with no temporary beside it.
  EXPECT_EQ(names_in_folder(), std::vector<std::string>{"talk_词云.jpg"});
#else
  EXPECT_EQ(write_failure(target, image_), "no error");
  EXPECT_EQ(file_bytes(target), encode(image_));
#endif
}

TEST_F(JpegFile, InterruptionLeavesTheFinalNameUntouched) {
  const fs::path target = folder_ / "cloud.jpg";
  const base::Image earlier = synthetic_image(16, 16);
  write_file(target, earlier);
  // Throws from inside the write, after the temporary exists and before the rename.
  const auto interrupt = [] { throw std::runtime_error("stop"); };
  EXPECT_THROW(write_file(target, image_, interrupt), std::runtime_error);
  EXPECT_THROW(write_file(folder_ / "other.jpg", image_, interrupt), std::runtime_error);
  // Neither the interrupted rewrite nor the interrupted new file leaves a temporary or an
  // other.jpg behind.
  EXPECT_EQ(names_in_folder(), std::vector<std::string>{"cloud.jpg"});
  EXPECT_EQ(file_bytes(target), encode(earlier));
}

TEST_F(JpegFile, TwoWritersOfOneNameNeverMix) {
  const fs::path target = folder_ / "cloud.jpg";
  // Different shades make the two encodings differ, so a mixture of them could be told apart.
  const std::vector<base::Image> images = {synthetic_image(300, 200, 0),
                                           synthetic_image(300, 200, 99)};
  std::vector<std::thread> writers;
  for (const base::Image& image : images) {
    writers.emplace_back([&target, &image] {
      for (int round = 0; round < 20; ++round) write_file(target, image);
    });
  }
  for (std::thread& writer : writers) writer.join();
  const std::vector<std::uint8_t> result = file_bytes(target);
  // The result must be one writer's whole encoding.
  EXPECT_TRUE(result == encode(images[0]) || result == encode(images[1]));
  EXPECT_EQ(names_in_folder(), std::vector<std::string>{"cloud.jpg"});
}

TEST_F(JpegFile, RemovingFilesInFlightRemovesTheTemporary) {
  const fs::path target = folder_ / "cloud.jpg";
  std::vector<std::string> during_write;
  std::vector<std::string> after_removal;
  // Stands in for a termination handler running in the middle of a write: it looks at the folder,
  // removes the temporaries in flight, then looks again.
  const auto program_ends = [&] {
    during_write = names_in_folder();
    remove_files_in_flight();
    after_removal = names_in_folder();
  };
  // With its temporary gone, the write cannot finish and must report a JpegError.
  EXPECT_THROW(write_file(target, image_, program_ends), JpegError);
  ASSERT_EQ(during_write.size(), 1u);
  // The temporary is a dot-prefixed name in the same folder.
  EXPECT_TRUE(during_write[0].starts_with(".talvenor-") && during_write[0].ends_with(".tmp"))
      << during_write[0];
  EXPECT_TRUE(after_removal.empty());
  EXPECT_TRUE(names_in_folder().empty());
  // Removing files in flight does not stop later writes from working.
  write_file(target, image_);  // later writes are not affected
  EXPECT_EQ(names_in_folder(), std::vector<std::string>{"cloud.jpg"});
}

TEST_F(JpegFile, ReadFailuresNameTheFile) {
  // A text file under a .jpg name, so that the failure comes from decoding, not from opening.
  std::ofstream(folder_ / path_from_utf8("笔记.jpg")) << "not a picture";
  // A directory under a .jpg name.
  fs::create_directory(folder_ / "folder.jpg");
  struct Case {
    const char* name;
    const char* message;
  };
  for (const Case& c : {Case{"absent.jpg", "Could not read absent.jpg: no such file."},
                        Case{"folder.jpg", "Could not read folder.jpg: it is a directory."},
                        Case{"笔记.jpg", "Could not read 笔记.jpg: it is not a JPEG picture."}}) {
    try {
      read_file(folder_ / path_from_utf8(c.name));
      ADD_FAILURE() << c.name << " was read";
    } catch (const JpegError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

}  // namespace
}  // namespace talvenor::jpeg
