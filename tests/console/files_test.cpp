/*
 * Tests Files reading and writing numbered files in a fresh MemoryRun folder, the failure numbers
 * its operations throw, the errno mapping, and the layout of the file listing. failure_of turns a
 * thrown RuntimeFailure into its number so tests can compare failures as plain ints. Each test
 * makes its own MemoryRun, so files written by one test do not reach another.
 */
#include "console/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>

#include "console/failures.h"
#include "console/file_listing.h"
#include "tests/support/memory_run.h"

namespace zyl59::console {
namespace {

namespace fs = std::filesystem;

// Gives 0 when f returns normally; exceptions other than RuntimeFailure pass through and fail the
// test.
int failure_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeFailure& e) {
    return e.number;
  }
  return 0;
}

TEST(FilesTest, ReadsCrLfLfAndALastLineWithoutNewline) {
  test::MemoryRun m;
  // Mixes CRLF, a bare LF, an empty CRLF line and a last line with no line end.
  m.write_file("a.txt", "one\r\ntwo\nthree\r\n\r\nlast");
  Files files(m.folder());
  files.open_read(1, "a.txt");
  std::vector<std::string> lines;
  // at_end is asked before each read; reading once more after the end fails with kPastEnd.
  while (!files.at_end(1)) {
    lines.push_back(files.read_line(1));
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three", "", "last"}));
  EXPECT_EQ(failure_of([&] { files.read_line(1); }), failure::kPastEnd);
}

TEST(FilesTest, EmptyFileIsAtItsEnd) {
  test::MemoryRun m;
  m.write_file("e.txt", "");
  Files files(m.folder());
  files.open_read(1, "e.txt");
  // An empty file is at its end straight after opening.
  EXPECT_TRUE(files.at_end(1));
}

TEST(FilesTest, WritesCrLfAndPartialLines) {
  test::MemoryRun m;
  Files files(m.folder());
  files.open_write(2, "OUT.SOA");
  // The third argument true ends the line with CRLF; false writes none, so "RCL" and " 12" join on
  // one unterminated line.
  files.write(2, "LBL A", true);
  files.write(2, "RCL", false);
  files.write(2, " 12", false);
  files.close(2);
  EXPECT_EQ(m.read_file("OUT.SOA"), "LBL A\r\nRCL 12");
}

TEST(FilesTest, BackslashAndCaseInsensitiveNames) {
  test::MemoryRun m;
  fs::create_directories(m.folder() / "src");
  m.write_file("src/prog.bas", "10 END\r\n");
  Files files(m.folder());
  // A backslash path in capitals finds the lower-case file in a subfolder.
  files.open_read(1, "SRC\\PROG.BAS");
  EXPECT_EQ(files.read_line(1), "10 END");
}

TEST(FilesTest, FailureNumbers) {
  test::MemoryRun m;
  Files files(m.folder());
  EXPECT_EQ(failure_of([&] { files.open_read(1, "missing.bas"); }), failure::kFileNotFound);
  // A missing folder gives kPathNotFound for reading and writing alike, a missing file in an
  // existing folder kFileNotFound.
  EXPECT_EQ(failure_of([&] { files.open_read(1, "nodir\\x.bas"); }), failure::kPathNotFound);
  EXPECT_EQ(failure_of([&] { files.open_write(2, "nodir\\x.soa"); }), failure::kPathNotFound);
  fs::create_directories(m.folder() / "d.bas");
  // Opening a folder as a file gives kPathAccess.
  EXPECT_EQ(failure_of([&] { files.open_read(1, "d.bas"); }), failure::kPathAccess);
  EXPECT_EQ(failure_of([&] { files.open_read(1, ""); }), failure::kBadFileName);
  EXPECT_EQ(failure_of([&] { files.remove("missing.soa"); }), failure::kFileNotFound);
}

TEST(FilesTest, ErrnoMapping) {
  // ENOENT gets 53 with true and 76 with false, the number ENOTDIR gets.
  EXPECT_EQ(failure_for_errno(ENOENT, true), 53);
  EXPECT_EQ(failure_for_errno(ENOENT, false), 76);
  EXPECT_EQ(failure_for_errno(ENOTDIR, true), 76);
  EXPECT_EQ(failure_for_errno(EACCES, false), 70);
  EXPECT_EQ(failure_for_errno(EPERM, true), 70);
  EXPECT_EQ(failure_for_errno(EISDIR, true), 75);
  EXPECT_EQ(failure_for_errno(EROFS, false), 75);
  EXPECT_EQ(failure_for_errno(ENAMETOOLONG, true), 64);
  EXPECT_EQ(failure_for_errno(ENOSPC, false), 61);
  EXPECT_EQ(failure_for_errno(EIO, false), 57);
}

TEST(FilesTest, FullDiskIsFailure61) {
  // /dev/full accepts the open but fails writes with ENOSPC; the test is skipped where it is
  // absent.
  if (!fs::exists("/dev/full")) {
    GTEST_SKIP() << "no /dev/full";
  }
  Files files("/");
  files.open_write(2, "/dev/full");
  // The write may be buffered; the failure shows at the latest when closing.
  const int n = failure_of([&] {
    // About a megabyte is written so that buffered data must reach the device.
    for (int i = 0; i < 10000; ++i) {
      files.write(2, std::string(100, 'x'), true);
    }
    files.close(2);
  });
  EXPECT_EQ(n, failure::kDiskFull);
}

TEST(FilesTest, RenameReplacesTheTarget) {
  test::MemoryRun m;
  m.write_file("A.OPT", "new");
  m.write_file("A.SOA", "old");
  Files files(m.folder());
  // Renaming onto an existing file replaces it and removes the source name.
  files.rename("A.OPT", "A.SOA");
  EXPECT_EQ(m.read_file("A.SOA"), "new");
  EXPECT_FALSE(fs::exists(m.folder() / "A.OPT"));
}

TEST(FileListingTest, LayoutOfTheListing) {
  test::MemoryRun m;
  fs::create_directories(m.folder() / "src");
  for (const char* n : {"a.bas", "PROG.BAS", "x1.Bas", "z.bas", "readme.txt"}) {
    // readme.txt fails the pattern; old.bas is a folder and must show as <DIR>.
    std::ofstream(m.folder() / "src" / n) << "10 END\n";
  }
  fs::create_directories(m.folder() / "src" / "old.bas");
  print_file_listing(m.con(), m.run().files, "src\\*.bas");
  // The first row is the folder path in capitals, upper-cased here the same way upper_case does.
  std::string dir = m.folder().string();
  for (char& c : dir) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  EXPECT_EQ(m.row(1), dir);
  // Names come out sorted, in capitals, as padded name and extension fields, four entries to a
  // row, with <DIR> or blanks after each.
  EXPECT_EQ(m.row(2),
            "A       .BAS      OLD     .BAS<DIR> PROG    .BAS      X1      .BAS");
  EXPECT_EQ(m.row(3), "Z       .BAS");
  // The last row starts with a blank and ends with the free space.
  EXPECT_TRUE(m.row(4).ends_with(" Bytes free"));
  EXPECT_EQ(m.row(4)[0], ' ');
}

TEST(FileListingTest, NoMatchIsFileNotFound) {
  test::MemoryRun m;
  EXPECT_EQ(failure_of([&] { print_file_listing(m.con(), m.run().files, "*.bas"); }),
            failure::kFileNotFound);
}

TEST(FileListingTest, NameField) {
  EXPECT_EQ(listing_name_field("prog.bas"), "PROG    .BAS");
  EXPECT_EQ(listing_name_field("NOEXT"), "NOEXT       ");
  // A name longer than eight letters is neither cut nor padded.
  EXPECT_EQ(listing_name_field("averylongname.bas"), "AVERYLONGNAME.BAS");
}

}  // namespace
}  // namespace zyl59::console
