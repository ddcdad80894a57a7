// The optimizer over a keystroke listing on disk: the files it leaves, its
// screen and its pauses.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <streambuf>
#include <string>

#include "console/failures.h"
#include "pass3/pass3.h"
#include "tests/support/memory_run.h"

namespace zyl59 {
namespace {

using test::MemoryRun;

const std::string kStars(68, '*');

int bg(MemoryRun& m, int row, int col) {
  int v = 0;
  m.con().with_screen([&](const console::Screen& sc) { v = sc.cell(row, col).bg; });
  return v;
}

// A listing as pass two leaves it: the preamble, empty separator lines,
// headers, labels, a line of blanks and lines with leading and repeated
// blanks.
const std::string kListing =
    "LBL PRT 3  STO 01 RTN\r\n"
    "LBL ADV ( ( ( LOG INT + 1 ) / 2 + . 5 ) INT * 2 ) RTN\r\n"
    "\r\n"
    "{BASIC line #10}\r\n"
    "LBL A\r\n"
    "( RCL 5  +  1   ) STO 5\r\n"
    "    \r\n"
    "  {BASIC line #20}  \r\n"
    "   RCL 5  X:T RCL 4 INV GE A";

const std::string kOptimized =
    "LBL PRT 3 STO 01 RTN\r\n"
    "LBL ADV ( ( ( LOG INT + 1 ) / 2 + . 5 ) INT * 2 ) RTN\r\n"
    "\r\n"
    "{BASIC line #10}\r\n"
    "LBL A\r\n"
    "OP 25\r\n"
    "\r\n"
    "{BASIC line #20}\r\n"
    "RCL 05 X:T RCL 04 INV GE A\r\n";

TEST(OptimizeListingTest, RewritesTheListingInItsPlace) {
  MemoryRun m;
  m.write_file("PROG.SOA", kListing);
  m.write_file("PROG.OPT", "an old optimized listing\r\n");
  optimize_listing(m.run(), "PROG", kFalse, kFalse, 25);
  EXPECT_EQ(m.read_file("PROG.SOA"), kOptimized);
  EXPECT_FALSE(std::filesystem::exists(m.folder() / "PROG.OPT"));
}

TEST(OptimizeListingTest, ShowsTheBannerAndEachLineAsReadAndAsRewritten) {
  MemoryRun m;
  m.write_file("PROG.SOA", kListing);
  optimize_listing(m.run(), "PROG", kFalse, kFalse, 25);
  EXPECT_EQ(m.screen_text(),
            kStars + "\n"
            "       ZYL59 PASS THREE : OPTIMIZER\n" +
                kStars + "\n"
                "LBL PRT 3  STO 01 RTN\n"
                "LBL PRT 3 STO 01 RTN\n"
                "LBL ADV ( ( ( LOG INT + 1 ) / 2 + . 5 ) INT * 2 ) RTN\n"
                "LBL ADV ( ( ( LOG INT + 1 ) / 2 + . 5 ) INT * 2 ) RTN\n"
                "{BASIC line #10}\n"
                "LBL A\n"
                "LBL A\n"
                "( RCL 5  +  1   ) STO 5\n"
                "OP 25\n"
                "{BASIC line #20}\n"
                "RCL 5  X:T RCL 4 INV GE A\n"
                "RCL 05 X:T RCL 04 INV GE A\n");
  for (int row = 1; row <= 3; ++row) {
    EXPECT_EQ(m.fg(row, 1), 11) << row;
  }
  // A keystroke line as read: reverse video over the text only.
  EXPECT_EQ(m.fg(4, 1), 0);
  EXPECT_EQ(bg(m, 4, 1), 7);
  EXPECT_EQ(bg(m, 4, 21), 7);
  EXPECT_EQ(bg(m, 4, 22), 0);
  // As rewritten, and a header, in normal colours.
  EXPECT_EQ(m.fg(5, 1), 7);
  EXPECT_EQ(bg(m, 5, 1), 0);
  EXPECT_EQ(m.fg(8, 1), 7);
  EXPECT_EQ(bg(m, 8, 1), 0);
  EXPECT_EQ(m.con().cursor_row(), 16);
}

TEST(OptimizeListingTest, AnEmptyListingStaysEmpty) {
  MemoryRun m;
  m.write_file("PROG.SOA", "");
  optimize_listing(m.run(), "PROG", kFalse, kFalse, 25);
  EXPECT_TRUE(std::filesystem::exists(m.folder() / "PROG.SOA"));
  EXPECT_EQ(m.read_file("PROG.SOA"), "");
  EXPECT_FALSE(std::filesystem::exists(m.folder() / "PROG.OPT"));
  EXPECT_EQ(m.screen_text(), kStars + "\n       ZYL59 PASS THREE : OPTIMIZER\n" + kStars + "\n");
}

TEST(OptimizeListingTest, OnlyEmptyLinesAndBlanksGiveEmptyLinesAndNoEcho) {
  MemoryRun m;
  m.write_file("PROG.SOA", "\r\n   \r\n\r\n");
  optimize_listing(m.run(), "PROG", kFalse, kFalse, 25);
  EXPECT_EQ(m.read_file("PROG.SOA"), "\r\n\r\n\r\n");
  EXPECT_EQ(m.con().cursor_row(), 4);
}

TEST(OptimizeListingTest, AMissingListingIsFileNotFound) {
  MemoryRun m;
  try {
    optimize_listing(m.run(), "PROG", kFalse, kFalse, 25);
    FAIL() << "no failure";
  } catch (const RuntimeFailure& f) {
    EXPECT_EQ(f.number, failure::kFileNotFound);
  }
}

TEST(OptimizeListingTest, LineModeWaitsAfterEveryLineThatIsNotEmpty) {
  // Two keystroke lines and a header: three waits. The empty line is
  // passed without one.
  const std::string listing = "RCL 5\r\n\r\n{BASIC line #10}\r\nRCL 6\r\n";
  {
    MemoryRun m("abc");
    m.write_file("PROG.SOA", listing);
    optimize_listing(m.run(), "PROG", kTrue, kFalse, 25);
    EXPECT_EQ(m.read_file("PROG.SOA"), "RCL 05\r\n\r\n{BASIC line #10}\r\nRCL 06\r\n");
  }
  {
    // One key too few: the third wait finds none and the run stops there,
    // with the last line already written and shown.
    MemoryRun m("ab");
    m.write_file("PROG.SOA", listing);
    EXPECT_THROW(optimize_listing(m.run(), "PROG", kTrue, kFalse, 25), StopRequest);
    EXPECT_EQ(m.row(8), "RCL 06");
    EXPECT_TRUE(std::filesystem::exists(m.folder() / "PROG.OPT"));
  }
}

std::string keystroke_lines(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    s += "RCL 12\r\n";
  }
  return s;
}

TEST(OptimizeListingTest, PageModePausesWhenTheCursorReachesTheSecondToLastRow) {
  {
    // The banner takes rows 1 to 3 and each keystroke line two rows: after
    // the tenth the cursor stands on row 24.
    MemoryRun m("");
    m.write_file("PROG.SOA", keystroke_lines(10));
    EXPECT_THROW(optimize_listing(m.run(), "PROG", kFalse, kTrue, 25), StopRequest);
    EXPECT_EQ(m.row(23), "RCL 12");
    EXPECT_EQ(m.row(24), "----- More -----");
    EXPECT_EQ(m.fg(24, 1), 8);
    EXPECT_EQ(m.fg(24, 16), 8);
  }
  {
    // Nine lines: no pause at all.
    MemoryRun m("");
    m.write_file("PROG.SOA", keystroke_lines(9));
    optimize_listing(m.run(), "PROG", kFalse, kTrue, 25);
    EXPECT_EQ(m.con().cursor_row(), 22);
  }
  {
    // After the key the screen is cleared and output goes on from row 1.
    MemoryRun m("x");
    m.write_file("PROG.SOA", keystroke_lines(11));
    optimize_listing(m.run(), "PROG", kFalse, kTrue, 25);
    EXPECT_EQ(m.screen_text(), "RCL 12\nRCL 12\n");
    EXPECT_EQ(m.con().cursor_row(), 3);
  }
  {
    // With 43 rows the pause comes at row 42.
    MemoryRun m("", 43);
    m.write_file("PROG.SOA", keystroke_lines(19));
    EXPECT_THROW(optimize_listing(m.run(), "PROG", kFalse, kTrue, 43), StopRequest);
    EXPECT_EQ(m.row(41), "RCL 12");
    EXPECT_EQ(m.row(42), "----- More -----");
  }
}

// Keys handed out one at a time, with a hook that runs before each one is
// read: the test can act while the optimizer waits at a pause.
class HookedKeys : public std::streambuf {
 public:
  HookedKeys(std::string keys, std::function<void(std::size_t)> hook)
      : keys_(std::move(keys)), hook_(std::move(hook)) {}

 protected:
  int_type underflow() override {
    if (next_ >= keys_.size()) {
      return traits_type::eof();
    }
    hook_(next_);
    ch_ = keys_[next_++];
    setg(&ch_, &ch_, &ch_ + 1);
    return traits_type::to_int_type(ch_);
  }

 private:
  std::string keys_;
  std::function<void(std::size_t)> hook_;
  std::size_t next_ = 0;
  char ch_ = 0;
};

TEST(OptimizeListingTest, AFailedRenameLeavesTheKeystrokeListingInPlace) {
  // The optimized listing disappears while the optimizer waits after its
  // last line, so the rename that ends the pass fails. The listing is
  // replaced by that one rename, never deleted first: the unoptimized
  // listing is still there, and the failure is fatal.
  MemoryRun m;
  const std::filesystem::path opt = m.folder() / "PROG.OPT";
  HookedKeys keys("ab", [&](std::size_t k) {
    if (k == 1) {
      std::filesystem::remove(opt);
    }
  });
  std::istream key_stream(&keys);
  console::HeadlessBackend backend(key_stream, nullptr);
  backend.set_instant(true);
  console::Console con(backend, 25);
  console::Files files(m.folder());
  zyl59::Run r(con, files);
  const std::string listing = "RCL 5\r\nRCL 6\r\n";
  m.write_file("PROG.SOA", listing);
  try {
    optimize_listing(r, "PROG", kTrue, kFalse, 25);
    FAIL() << "no failure";
  } catch (const RuntimeFailure& f) {
    EXPECT_EQ(f.number, failure::kFileNotFound);
  }
  EXPECT_EQ(m.read_file("PROG.SOA"), listing);
  EXPECT_FALSE(std::filesystem::exists(opt));
}

}  // namespace
}  // namespace zyl59
