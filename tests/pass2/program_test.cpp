// Whole programs through pass two: the driver's pass-two run (register
// question, memory-area questions, register summary, the line loop) over a
// source file, with the symbol tables as pass one leaves them, and the
// whole compiler run in-process up to the closed keystroke listing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "driver/pass_loops.h"
#include "tests/pass2/pass2_fixture.h"
#include "tests/support/compile_run.h"

namespace zyl59::test {
namespace {

// Keys that follow the label of the last helper routine in every listing here: after WRT when the
// program has arrays, after ADV when it has none. The leading blank joins them to the label, and
// the CR LF ends that routine's line.
const char* const kDigitsRoutineKeys =
    " STO 00 . 5 SUM 00 ( ( RCL 00 LOG / 2 + 1 ) INT * 2 ) RTN\r\n";

// Pass two over PROG.BAS; the tables must already hold what pass one found.
class PassTwoRun {
 public:
  // The source goes into PROG.BAS in the environment's folder, and the listing is named PROG.SOA,
  // so listing() later reads that same file back.
  PassTwoRun(const std::string& source, const std::string& keys) : e_(keys, 50) {
    e_.m_.write_file("PROG.BAS", source);
    e_.s().source_path = (e_.m_.folder() / "PROG.BAS").string();
    e_.s().register_base = 0;
    e_.run().files.close(2);
    e_.s().listing_path = "PROG.SOA";
    // With this flag, pass two ends by throwing RunEnd, and run() turns that into the status it
    // returns.
    e_.run().stop_after_pass_two = true;
  }
  Pass2Env& env() { return e_; }
  // Returns RunEnd's status; -1 means run_pass_two came back without ending the run.
  int run() {
    try {
      run_pass_two(e_.run());
    } catch (const RunEnd& end) {
      return end.status;
    }
    return -1;
  }
  std::string listing() { return e_.m_.read_file("PROG.SOA"); }
  // The screen rows from the first one that equals the given row.
  std::vector<std::string> rows_from(const std::string& first) {
    // Keeps every row from the first match to the end of the screen, later matches included; no
    // match gives an empty vector.
    std::vector<std::string> rows;
    std::istringstream in(e_.m_.screen_text());
    std::string line;
    bool found = false;
    while (std::getline(in, line)) {
      found = found || line == first;
      if (found) {
        rows.push_back(line);
      }
    }
    return rows;
  }

 private:
  Pass2Env e_;
};

TEST(PassTwoRunTest, DataArraysAndTheirQuestions) {
  // The keys answer the register question, the DATA area and array A with their defaults, and
  // array B with 40.
  PassTwoRun p(
      "10 DIM A(3), B(2,4)\r\n"
      "20 DATA 1.5, \"AB\", -2\r\n"
      "30 RESTORE\r\n"
      "40 CLEAR\r\n"
      "50 END\r\n",
      "\n\n\n40\n");
  Pass2Env& e = p.env();
  e.add_array("A(", "3", "-1");
  e.add_array("B(", "2", "4");
  e.add_data("1.5");
  e.add_data("\"AB\"");
  e.add_data("-2");
  EXPECT_EQ(p.run(), 0);
  // DATA sits at 4: register 4 is the pointer that E' first sets to 4 and SUM steps before each
  // indirect store, so the three items go to 5, 6 and 7 and A's default area is 8. A(3) takes four
  // registers, 8 to 11, so B's default is 12.
  EXPECT_EQ(p.listing(),
            "LBL E' 4  STO  4\r\n"
            "1 SUM 4 1 . 5  ST* 4\r\n"
            "1 SUM 4 1 3 1 4  ST* 4\r\n"
            "1 SUM 4 2  +/- ST* 4\r\n"
            " 4  STO  4\r\n"
            "RTN\r\n"
            "LBL PRT STO 00 8 SUM 00 RCL 00 RTN\r\n"
            "LBL ADV STO 00 4 0 SUM 00 RCL 00 RTN\r\n"
            "LBL DSZ 5 4  STO 01 RTN\r\n"
            "LBL WRT" +
                std::string(kDigitsRoutineKeys) +
                "\r\n{BASIC line #10}\r\nNOP\r\n"
                "\r\n{BASIC line #20}\r\nNOP\r\n"
                "\r\n{BASIC line #30}\r\n 4  STO  4\r\n"
                "\r\n{BASIC line #40}\r\nCMS SBR DSZ SBR E'\r\n"
                "\r\n{BASIC line #50}\r\nR/S\r\n");
  // B(2,4), answered with 40, takes 3 × 5 = 15 registers, 40 to 54, which the summary reports as
  // the last register used.
  const std::vector<std::string> expected = {
      "BASIC variables begin at TI-59 reg #[4]?",
      "Memory area for DATA [ 4 ]?",
      "LBL E' 4  STO  4",
      "1 SUM 4 1 . 5  ST* 4",
      "1 SUM 4 1 3 1 4  ST* 4",
      "1 SUM 4 2  +/- ST* 4",
      " 4  STO  4",
      "RTN",
      "Memory area for array A([ 8 ]?",
      "LBL PRT STO 00 8 SUM 00 RCL 00 RTN",
      "Memory area for array B([ 12 ]? 40",
      "LBL ADV STO 00 4 0 SUM 00 RCL 00 RTN",
      "LBL DSZ 5 4  STO 01 RTN",
      "LBL WRT STO 00 . 5 SUM 00 ( ( RCL 00 LOG / 2 + 1 ) INT * 2 ) RTN",
      "===============================",
      "LAST REGISTER USED ==> 54",
      "   plus  2-var functions stack",
      "   (max. 5 registers)",
      "===============================",
      "10 DIM A(3), B(2,4)",
      "NOP",
      "20 DATA 1.5, \"AB\", -2",
      "NOP",
      "30 RESTORE",
      " 4  STO  4",
      "40 CLEAR",
      "CMS SBR DSZ SBR E'",
      "50 END",
      "R/S",
  };
  EXPECT_EQ(p.rows_from(expected.front()), expected);
  // The stack top is the last register plus the five stack registers: 54 + 5 = 59.
  EXPECT_EQ(e.s().stack_top_register, 59);
}

// Lines out of order: each line is labelled with the slot of its entry in
// the sorted jump targets, the slot every jump to it uses.
TEST(PassTwoRunTest, LinesOutOfOrderAreLabelledByTheirSortedEntries) {
  // The empty source line gets no block and no line-table entry.
  PassTwoRun p("30 REM C\r\n10 REM A\r\n\r\n20 REM B\r\n40 END\r\n", "\n");
  Pass2Env& e = p.env();
  for (const char* t : {"30", "10", "20"}) {
    e.add_jump_target(t);
  }
  e.add_variable("X");
  EXPECT_EQ(p.run(), 0);
  EXPECT_EQ(p.listing(),
            "LBL PRT 4  STO 01 RTN\r\n"
            "LBL ADV" +
                std::string(kDigitsRoutineKeys) +
                "\r\n{BASIC line #30}\r\nLBL C\r\nNOP\r\n"
                "\r\n{BASIC line #10}\r\nLBL A\r\nNOP\r\n"
                "\r\n{BASIC line #20}\r\nLBL B\r\nNOP\r\n"
                "\r\n{BASIC line #40}\r\nR/S\r\n");
  // The line table keeps source order, not sorted order: 30, 10, 20, then 40.
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(e.s().LineNumberTable(n), (n == 4 ? 40 : (n == 1 ? 30 : n == 2 ? 10 : 20)));
  }
}

// The whole compiler: pass one, then pass two up to the closed listing.
TEST(CompileRunTest, SimpleStatementsGiveTheExactListing) {
  const auto r = compile_in_process(
      "10 REM TEST\r\n"
      "20 OPTION DISPLAYROUND\r\n"
      "30 CLEAR\r\n"
      "40 RANDOMIZE\r\n"
      "50 OPTION LISTREG 12\r\n"
      "60 RESTORE\r\n"
      "70 STOP\r\n"
      "80 END\r\n",
      "999\n\n", "PROG /50");
  EXPECT_EQ(r.status, 0);
  // RANDOMIZE keeps register 9 for its seed: the variables (none here)
  // begin at register 10 by default, so the stack begins after 9.
  EXPECT_EQ(r.state.register_base, 10);
  // With no DATA, CLEAR keys only CMS and the PRT call; RESTORE and REM give NOP, and STOP and END
  // both give R/S.
  EXPECT_EQ(r.listing,
            "LBL PRT 9  STO 01 RTN\r\n"
            "LBL ADV" +
                std::string(kDigitsRoutineKeys) +
                "\r\n{BASIC line #10}\r\nNOP\r\n"
                "\r\n{BASIC line #20}\r\nNOP\r\n"
                "\r\n{BASIC line #30}\r\nCMS SBR PRT\r\n"
                "\r\n{BASIC line #40}\r\nOP 00 3 6 1 7 1 7 1 6 7 1 OP 01 OP 05 R/S STO 09\r\n"
                "\r\n{BASIC line #50}\r\n1 2 INV LST\r\n"
                "\r\n{BASIC line #60}\r\nNOP\r\n"
                "\r\n{BASIC line #70}\r\nR/S\r\n"
                "\r\n{BASIC line #80}\r\nR/S\r\n");
  EXPECT_NE(r.screen.find("===============================\n"
                          "LAST REGISTER USED ==> 9\n"
                          "   plus  2-var functions stack\n"
                          "   (max. 5 registers)\n"
                          "===============================\n"
                          "10 REM TEST\n"
                          "NOP\n"),
            std::string::npos);
  // OPTION DISPLAYROUND writes only NOP on its own line and leaves its keys in rounding_sequence.
  EXPECT_EQ(r.state.rounding_sequence, " EE INV EE ");
}

TEST(CompileRunTest, DataAndArraysWithTheirQuestions) {
  const auto r = compile_in_process(
      "10 DIM A(3), B(2,4)\r\n"
      "20 DATA \"AB\", 1.5, -2, 1E5\r\n"
      "30 RESTORE*\r\n"
      "40 END\r\n",
      "999\n\n\n\n\n", "PROG /50");
  EXPECT_EQ(r.status, 0);
  // Four items move every area one register on from the pass-two run above: pointer 4, items 5 to
  // 8, A at 9, B at 13, and B's 15 registers end at 27. RESTORE* keys 5, so the next SUM takes
  // register 6, item 2, the first number.
  EXPECT_EQ(r.listing,
            "LBL E' 4  STO  4\r\n"
            "1 SUM 4 1 3 1 4  ST* 4\r\n"
            "1 SUM 4 1 . 5  ST* 4\r\n"
            "1 SUM 4 2  +/- ST* 4\r\n"
            "1 SUM 4 1  EE 5  INV EE ST* 4\r\n"
            " 4  STO  4\r\n"
            "RTN\r\n"
            "LBL PRT STO 00 9 SUM 00 RCL 00 RTN\r\n"
            "LBL ADV STO 00 1 3 SUM 00 RCL 00 RTN\r\n"
            "LBL DSZ 2 7  STO 01 RTN\r\n"
            "LBL WRT" +
                std::string(kDigitsRoutineKeys) +
                "\r\n{BASIC line #10}\r\nNOP\r\n"
                "\r\n{BASIC line #20}\r\nNOP\r\n"
                "\r\n{BASIC line #30}\r\n 5  STO  4\r\n"
                "\r\n{BASIC line #40}\r\nR/S\r\n");
  EXPECT_NE(r.screen.find("BASIC variables begin at TI-59 reg #[4]?\n"
                          "Memory area for DATA [ 4 ]?\n"
                          "LBL E' 4  STO  4\n"),
            std::string::npos);
  EXPECT_NE(r.screen.find("RTN\n"
                          "Memory area for array A([ 9 ]?\n"
                          "LBL PRT STO 00 9 SUM 00 RCL 00 RTN\n"
                          "Memory area for array B([ 13 ]?\n"
                          "LBL ADV STO 00 1 3 SUM 00 RCL 00 RTN\n"
                          "LBL DSZ 2 7  STO 01 RTN\n"
                          "LBL WRT STO 00 . 5 SUM 00 ( ( RCL 00 LOG / 2 + 1 ) INT * 2 ) RTN\n"
                          "===============================\n"
                          "LAST REGISTER USED ==> 27\n"),
            std::string::npos);
}

TEST(CompileRunTest, ClearErrorIsCountedUnderItsLine) {
  const auto r = compile_in_process("10 CLEAR 5\r\n20 END\r\n", "999\n\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.screen.find("10 CLEAR 5\n  ^ CLEAR ERROR\n"), std::string::npos);
  EXPECT_EQ(r.listing, "LBL PRT 3  STO 01 RTN\r\nLBL ADV" + std::string(kDigitsRoutineKeys) +
                           "\r\n{BASIC line #10}\r\n"
                           "\r\n{BASIC line #20}\r\nR/S\r\n");
}

}  // namespace
}  // namespace zyl59::test
