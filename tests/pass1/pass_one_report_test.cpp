/*
 * Checks the text and colours of pass_one_report, drawn alone on a cleared console. Tables are
 * filled either by feeding whole lines through the pass-one steps or by writing entries straight
 * into the run state. The report is a header between 62-dash rules, then one row per table: its
 * name, count and '-->', followed by entries that wrap item by item at 80 columns. The Jumps row
 * ends with a rule when the rule fits there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pass1/pass1.h"
#include "tests/pass1/pass1_support.h"

namespace zyl59::test {
namespace {

const std::string kRule(62, '-');

std::vector<std::string> rows(MemoryRun& m, int from, int to) {
  std::vector<std::string> v;
  for (int r = from; r <= to; ++r) {
    v.push_back(m.row(r));
  }
  return v;
}

// The report alone on a cleared screen.
void report_only(MemoryRun& m) {
  // Clearing puts the report's first rule on row 1; otherwise it would sit below the echoes of the
  // fed lines.
  m.con().clear();
  pass_one_report(m.run());
}

TEST(PassOneReportTest, Sample) {
  MemoryRun m;
  feed_all(m, {"10 DATA 5, 7", "20 READ A", "30 READ B", "40 LET C% = 1", "50 DIM X(3)",
               "60 GOTO 100", "70 PRINT A", "80 PRINT B", "90 STOP", "100 PRINT X(1)", "110 REM",
               "120 END"});
  RunState& s = m.state();
  s.program_name = "DEMO";
  s.entry_point = 10;
  s.target_line = "10";  // the driver's entry point, found among the lines
  // Adds the entry point to the jump table after the GOTO target, which is why the Jumps row reads
  // 100 and then 10.
  record_jump_target(m.run());
  ASSERT_EQ(s.error_count, 0);
  report_only(m);
  EXPECT_EQ(rows(m, 1, 13), (std::vector<std::string>{
                                kRule,
                                "Program                : DEMO",
                                "Total BASIC Lines      : 12",
                                "BASIC Line Entry Point : 10",
                                kRule,
                                "Data     : 2 --> 5 7",
                                "Variables: 3 --> A B C%",
                                "Flags    : 1 --> C%",
                                "Array    : 1 --> X(",
                                "User Func: 0 -->",
                                "Jumps    : 2 --> 100  10",
                                kRule,
                                "",
                            }));
  // Trailing blanks are part of the rows.
  m.con().with_screen([](const console::Screen& sc) {
    // m.row cuts trailing blanks; row_text keeps them, showing the blanks after the line count,
    // after the last data item and after the jumps.
    EXPECT_EQ(sc.row_text(3).substr(0, 29), "Total BASIC Lines      : 12  ");
    EXPECT_EQ(sc.row_text(6).substr(0, 22), "Data     : 2 --> 5 7  ");
    EXPECT_EQ(sc.row_text(11).substr(0, 28), "Jumps    : 2 --> 100  10    ");
  });
  // Rows 1 to 12 are in colour 10; the first character printed after the report, on row 13, is
  // back in colour 7.
  for (int r = 1; r <= 12; ++r) {
    EXPECT_EQ(m.fg(r, 1), 10) << r;
  }
  m.con().print("x");
  EXPECT_EQ(m.fg(13, 1), 7);
}

TEST(PassOneReportTest, EmptyTablesAndDashesOnTheJumpsRow) {
  MemoryRun m;
  m.state().program_name = "E";
  report_only(m);
  // With no jumps, the 17 characters of 'Jumps    : 0 --> ' plus the 62-dash rule make 79 columns,
  // so the rule stays on that row.
  EXPECT_EQ(rows(m, 6, 12), (std::vector<std::string>{
                                "Data     : 0 -->",
                                "Variables: 0 -->",
                                "Flags    : 0 -->",
                                "Array    : 0 -->",
                                "User Func: 0 -->",
                                "Jumps    : 0 --> " + kRule,
                                "",
                            }));
}

TEST(PassOneReportTest, TextItemsKeepTheirQuotesAndFunctionsTheirParenthesis) {
  MemoryRun m;
  feed_all(m, {"10 DATA \"AB\", 3", "20 DEF FNA(X) = X"});
  report_only(m);
  EXPECT_EQ(m.row(6), "Data     : 2 --> \"AB\" 3");
  EXPECT_EQ(m.row(7), "Variables: 2 --> FNAX X");
  EXPECT_EQ(m.row(10), "User Func: 1 --> FNA(");
  EXPECT_EQ(m.row(11), "Jumps    : 1 --> 20");
  EXPECT_EQ(m.row(12), kRule);
}

// Every entry and separator is its own item: a separator blank that does
// not fit begins the next row.
TEST(PassOneReportTest, LongListWrapsItemByItem) {
  MemoryRun m;
  RunState& s = m.state();
  for (char letter : {'A', 'B', 'C'}) {
    for (int d = 1; d <= 9; ++d) {
      s.variable_count += 1;
      s.VariableTable(s.variable_count) = std::string(1, letter) + std::to_string(d);
    }
  }
  report_only(m);
  std::string first = "Variables: 27 -->";
  for (int i = 0; i < 21; ++i) {
    first += " " + s.VariableTable(i + 1);
  }
  // The 17-character heading plus 21 items of three characters, such as ' A1', make exactly 80, so
  // the 22nd item's leading blank begins row 8.
  EXPECT_EQ(first.size(), 80u);
  EXPECT_EQ(m.row(7), first);
  EXPECT_EQ(m.row(8), " C4 C5 C6 C7 C8 C9");
  EXPECT_EQ(m.row(9), "Flags    : 0 -->");
}

void fill_jumps(RunState& s, int n) {
  for (int i = 0; i < n; ++i) {
    s.jump_target_count += 1;
    s.JumpTargetTable(s.jump_target_count) = std::to_string(100 + 10 * i);
  }
}

TEST(PassOneReportTest, DashesStayOnAShortWrappedJumpsRow) {
  MemoryRun m;
  fill_jumps(m.state(), 15);
  report_only(m);
  // The heading is 17 characters and each ' NNN ' adds five: 12 jumps make 77, or 76 without the
  // final blank that m.row cuts, and a 13th would pass 80.
  std::string first = "Jumps    : 15 -->";
  for (int i = 0; i < 12; ++i) {
    first += " " + std::to_string(100 + 10 * i) + " ";
  }
  first.pop_back();
  EXPECT_EQ(m.row(11), first);
  EXPECT_EQ(m.row(12), "220  230  240  " + kRule);
  EXPECT_EQ(m.row(13), "");
}

TEST(PassOneReportTest, DashesStartTheirOwnRowWhenTheyDoNotFit) {
  MemoryRun m;
  fill_jumps(m.state(), 16);
  report_only(m);
  // Each jump is followed by two blanks, so four jumps take 20 columns; with the 62-dash rule that
  // is 82, past 80, so the rule moves to row 13.
  EXPECT_EQ(m.row(12), "220  230  240  250");
  EXPECT_EQ(m.row(13), kRule);
  EXPECT_EQ(m.row(14), "");
}

TEST(PassOneReportTest, TenFlagsAreAllListed) {
  MemoryRun m;
  for (int i = 1; i <= 11; ++i) {
    feed(m, std::to_string(i) + " LET F" + std::to_string(i) + "% = 1");
  }
  report_only(m);
  // Eleven LET lines are fed; the row counts 10 flags and lists F1% to F10%.
  EXPECT_EQ(m.row(8), "Flags    : 10 --> F1% F2% F3% F4% F5% F6% F7% F8% F9% F10%");
}

}  // namespace
}  // namespace zyl59::test
