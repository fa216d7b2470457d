/*
 * Tests the File functions against real files: reading lines and text, writing, appending,
 * existence and failures. Put and Bytes go around File and handle raw bytes, so a test of reading
 * does not depend on File's writing, or the other way round. Failures must arrive as an
 * IOException that names the path.
 */
#include "engine/classlib/File.h"
#include "engine/classlib/IOException.h"
#include "support/EngineTest.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using engine::File;
namespace fs = std::filesystem;

// Each test works in a fresh folder of its own under the system's temporary folder.
class FileTest : public lantern_test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name keep test runs at the same time out of each other's
    // folders.
    dir = fs::temp_directory_path() /
          ("lantern_file_" + std::to_string(::getpid()) + "_" + info->name());
    // Clears what an earlier run with the same process id may have left behind.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
    EngineTest::TearDown();
  }

  // Binary mode keeps line breaks as given. The stream is a temporary, so the file is closed
  // before the next statement reads it.
  void Put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // The message must name the path so that a log line says which file failed.
  template <typename F>
  void ExpectFailureNaming(const fs::path& path, F action) {
    // An exception of another type is not caught here and so fails the test as well.
    try {
      action();
      ADD_FAILURE() << "no exception for " << path;
    } catch (const engine::IOException& e) {
      EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
  }

  fs::path dir;
};

TEST_F(FileTest, ReadAllLinesSplitsOnEveryLineBreak) {
  using Lines = std::vector<std::string>;
  struct Case {
    std::string bytes;
    Lines lines;
  };
  // A break ends a line, so "a\n" is one line, "\n" is one empty line and an empty file has none.
  // CR LF is one break. The byte order mark is a separate literal because the "a" after it would
  // be taken as another hex digit.
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\n\r", {"a", ""}},  // LF then a lone CR: two breaks
      {"\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"\xEF\xBB\xBF"
       "a\nb",
       {"a", "b"}},
      {"\xEF\xBB\xBF", {}},
      {"x\xEF\xBB\xBF", {"x\xEF\xBB\xBF"}},  // only a leading mark is one
      {"K\xC3\xA4se\n", {"K\xC3\xA4se"}},
  };
  const fs::path path = dir / "lines.txt";
  for (const Case& c : cases) {
    Put(path, c.bytes);
    EXPECT_EQ(File::ReadAllLines(path), c.lines) << '"' << c.bytes << '"';
  }
}

TEST_F(FileTest, ReadAllTextKeepsBreaksAndDropsTheMark) {
  const fs::path path = dir / "text.txt";
  Put(path,
      "\xEF\xBB\xBF"
      "one\r\ntwo\n");
  // Unlike ReadAllLines, this leaves CR LF as it is.
  EXPECT_EQ(File::ReadAllText(path), "one\r\ntwo\n");
}

TEST_F(FileTest, WriteAllTextReplacesTheFileWithoutAMark) {
  const fs::path path = dir / "out.txt";
  File::WriteAllText(path, "a longer first text");
  // Shorter than the first text, so any remains of the old content would show.
  File::WriteAllText(path, "K\xC3\xA4se");
  EXPECT_EQ(Bytes(path), "K\xC3\xA4se");
  // Writing nothing must still leave an empty file, not remove it.
  File::WriteAllText(path, "");
  EXPECT_TRUE(File::Exists(path));
  EXPECT_EQ(Bytes(path), "");
}

TEST_F(FileTest, AppendingCreatesAndExtends) {
  const fs::path path = dir / "log.txt";
  File::AppendLine(path, "first");
  // Adds no break, so "sec" and the "ond" appended next join into one line.
  File::AppendAllText(path, "sec");
  File::AppendLine(path, "ond");
  EXPECT_EQ(Bytes(path), "first\nsecond\n");
  EXPECT_EQ(File::ReadAllLines(path), (std::vector<std::string>{"first", "second"}));
}

TEST_F(FileTest, ExistsOnlyForFiles) {
  Put(dir / "here.txt", "x");
  EXPECT_TRUE(File::Exists(dir / "here.txt"));
  EXPECT_FALSE(File::Exists(dir / "missing.txt"));
  // A folder exists on disk but is not a file. The empty path below must also give false and not
  // throw.
  EXPECT_FALSE(File::Exists(dir));
  EXPECT_FALSE(File::Exists(""));
}

TEST_F(FileTest, FailuresNameThePath) {
  const fs::path missing = dir / "missing.txt";
  // The parent folder does not exist, and writing must fail and not create it.
  const fs::path in_missing_folder = dir / "no_such_folder" / "out.txt";
  ExpectFailureNaming(missing, [&] { File::ReadAllLines(missing); });
  ExpectFailureNaming(missing, [&] { File::ReadAllText(missing); });
  ExpectFailureNaming(in_missing_folder, [&] { File::WriteAllText(in_missing_folder, "x"); });
  ExpectFailureNaming(in_missing_folder, [&] { File::AppendLine(in_missing_folder, "x"); });
  // Here the path exists but is a folder, a different failure from a missing file.
  ExpectFailureNaming(dir, [&] { File::ReadAllText(dir); });
  ExpectFailureNaming(dir, [&] { File::WriteAllText(dir, "x"); });
}

TEST_F(FileTest, NoPermissionIsAFailure) {
  // The superuser passes permission checks, so the failures expected below would not happen.
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  const fs::path locked = dir / "locked";
  fs::create_directories(locked);
  // Written before the folder is locked, since afterwards nothing can be created in it.
  Put(locked / "secret.txt", "x");
  // The rights are taken from the folder, not the file: without them no path through it can be
  // opened, whether the file exists or not.
  fs::permissions(locked, fs::perms::owner_all, fs::perm_options::remove);
  ExpectFailureNaming(locked / "secret.txt", [&] { File::ReadAllText(locked / "secret.txt"); });
  ExpectFailureNaming(locked / "new.txt", [&] { File::WriteAllText(locked / "new.txt", "x"); });
}

}  // namespace
