#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/failures.h"
#include "driver/end_of_run.h"
#include "tests/support/kv4_runner.h"
#include "tests/support/memory_run.h"

namespace zyl59::test {
namespace {

TEST(FatalErrorTest, MissingFontIsInternalError258OnRow7) {
  Kv4Folder f;
  const auto r = f.run({}, "", {{"SYSTEMROOT", "/nonexistent"}});
  EXPECT_EQ(r.row(7), "Internal error 258");
  EXPECT_EQ(r.rows.at(6).substr(0, 19), "Internal error 258 ");
  EXPECT_EQ(r.row(25), "Press any key to continue");
  EXPECT_EQ(r.status, 255);
}

// A program of 1001 lines passes pass one and stops on its 1001st line in
// pass two, after 1000 lines of keys were written: the listing is left
// empty, so that nobody keys a program cut off there.
TEST(FatalErrorTest, AFatalErrorInPassTwoLeavesAnEmptyListing) {
  std::string program;
  for (int n = 1; n <= 1000; ++n) {
    program += std::to_string(n) + " LET A = " + std::to_string(n) + "\r\n";
  }
  program += "1001 END\r\n";
  Kv4Folder f;
  f.write("LONG.BAS", program);
  const auto r = f.run({"LONG", "/50"}, "1\n\n");
  EXPECT_EQ(r.row(7), "Internal error 9") << r.text();
  EXPECT_EQ(r.status, 255);
  EXPECT_TRUE(std::filesystem::exists(r.folder / "LONG.SOA"));
  EXPECT_EQ(r.file("LONG.SOA"), "");
  EXPECT_FALSE(std::filesystem::exists(r.folder / "LONG.OPT"));
}

// Answers that run out stop the run where it waits, as closing the window
// does: in pass two at the question for the array's registers, after the
// DATA loader was written; in pass three (/L) at the pause after its first
// line, with the optimized listing begun. Either leaves what a fatal error
// leaves. Keys for every pause reach the final prompt: the listing stays.
TEST(FatalErrorTest, AStoppedRunLeavesAnEmptyListing) {
  const std::string program =
      crlf_lines({"10 DATA 1,2", "20 DIM A(3)", "30 READ A(1)", "40 PRINT A(1)", "50 END"});
  const std::string pass_one = "\n";  // the entry point
  const std::string lines(5, 'x');    // one key per line in /L mode
  const std::string areas = "\n\n\n";  // registers, DATA area, array A
  const struct {
    std::string keys;
    std::string last_row;
    int status;
    bool listing_kept;
  } cases[] = {
      {pass_one + lines + "\n\n", "Memory area for array A([ 7 ]?", 255, false},
      {pass_one + lines + areas + lines + "x", "OP 24 1 ST* 04", 255, false},
      {pass_one + lines + areas + lines + std::string(25, 'x'), "Press any key to continue", 0,
       true},
  };
  for (const auto& c : cases) {
    Kv4Folder f;
    f.write("PROG.BAS", program);
    const auto r = f.run({"PROG", "/L", "/50"}, c.keys);
    std::string last_row;
    for (int n = 1; n <= static_cast<int>(r.rows.size()); ++n) {
      last_row = r.row(n).empty() ? last_row : r.row(n);
    }
    EXPECT_EQ(last_row, c.last_row) << r.text();
    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(r.has_file("PROG.SOA"));
    EXPECT_EQ(r.file("PROG.SOA").empty(), !c.listing_kept) << r.file("PROG.SOA");
    EXPECT_FALSE(r.has_file("PROG.OPT"));
  }
}

// The run bodies of the test below: each makes what a run makes before
// its failure, then fails.
void write_listing(Run& r) {
  r.files.open_write(2, r.s.listing_path);
  r.s.listing_created_flag = kTrue;
  r.files.write(2, "LBL PRT 5 STO 01 RTN", true);
  r.files.close(2);
}

void fail_in_pass_two(Run& r) {
  write_listing(r);
  throw RuntimeFailure(failure::kSubscript);
}

void fail_in_pass_three(Run& r) {
  write_listing(r);
  r.files.open_read(1, r.s.listing_path);
  r.files.open_write(2, r.s.listing_stem + ".OPT");
  r.s.optimized_listing_flag = kTrue;
  r.files.write(2, "LBL PRT 5", false);
  throw RuntimeFailure(failure::kSubscript);
}

void fail_before_the_listing(Run&) { throw RuntimeFailure(failure::kSubscript); }

// A failure while pass three writes the optimized listing: the keystroke
// listing is emptied and the cut-off optimized listing removed. A failure
// before the listing was created leaves no listing at all.
TEST(FatalErrorTest, AFatalErrorEmptiesTheListingsTheRunMade) {
  const struct {
    void (*body)(zyl59::Run&);
    bool listing_left;
  } cases[] = {
      {fail_in_pass_three, true},
      {fail_in_pass_two, true},
      {fail_before_the_listing, false},
  };
  for (const auto& c : cases) {
    MemoryRun m;
    RunState& s = m.state();
    s.listing_stem = (m.folder() / "PROG").string();
    s.listing_path = s.listing_stem + ".SOA";
    EXPECT_EQ(run_to_end(m.run(), c.body), 255);
    EXPECT_EQ(m.row(7), "Internal error 9");
    EXPECT_EQ(std::filesystem::exists(m.folder() / "PROG.SOA"), c.listing_left);
    if (c.listing_left) {
      EXPECT_EQ(m.read_file("PROG.SOA"), "");
    }
    EXPECT_FALSE(std::filesystem::exists(m.folder() / "PROG.OPT"));
  }
}

}  // namespace
}  // namespace zyl59::test
