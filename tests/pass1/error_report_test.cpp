/*
 * Checks where pass one's error reports land on the console of a MemoryRun, and in what colour.
 * Each test either echoes a source line, sets the error column and number in the run state and
 * calls report_error, or prints keystrokes and calls report_translation_error. It then reads back
 * the row text, single-cell colours and the error count. Reports are drawn in colour 14, and later
 * output is back in 7.
 */
#include <gtest/gtest.h>

#include <string>

#include "pass1/pass1.h"
#include "tests/support/memory_run.h"

namespace zyl59::test {
namespace {

// The source line echoed, then one report under it.
void echo_and_report(MemoryRun& m, const std::string& echo, int column, int number) {
  // The echo ends its own row, so the report of a short line begins on row 2.
  m.con().print(echo);
  m.con().line_end();
  m.state().error_column = column;
  m.state().error_number = number;
  report_error(m.run());
}

TEST(ReportErrorTest, ColumnOneInYellowThenBackToNormal) {
  MemoryRun m;
  echo_and_report(m, "PRINT X", 1, 2);
  EXPECT_EQ(m.row(2), "^ LINE NUMBER ERROR");
  EXPECT_EQ(m.fg(2, 1), 14);
  EXPECT_EQ(m.fg(2, 19), 14);
  EXPECT_EQ(m.state().error_count, 1);
  m.con().print("Z");
  EXPECT_EQ(m.row(3), "Z");
  EXPECT_EQ(m.fg(3, 1), 7);
}

TEST(ReportErrorTest, ColumnSixHasFiveBlanksBefore) {
  MemoryRun m;
  echo_and_report(m, "10 A=5", 6, 3);
  EXPECT_EQ(m.row(2), "     ^ STATEMENT ERROR");
  EXPECT_EQ(m.fg(2, 6), 14);
}

TEST(ReportErrorTest, ColumnEightyStartsTheNextRow) {
  MemoryRun m;
  echo_and_report(m, "10 END", 80, 0);
  // Column 80 sends both caret and message to the start of row 3 and leaves row 2 blank; the
  // cursor then waits on row 4.
  EXPECT_EQ(m.row(2), "");
  EXPECT_EQ(m.row(3), "^ ILLEGAL CHARACTER");
  EXPECT_EQ(m.row(4), "");
  m.con().print("N");
  EXPECT_EQ(m.row(4), "N");
}

TEST(ReportErrorTest, ColumnPastTheRowWrapsModulo80) {
  MemoryRun m;
  // A source line of 84 characters: the caret one past its end.
  echo_and_report(m, "10 PRINT " + std::string(75, 'A'), 85, 1);
  // 84 characters fill row 1 and put 4 on row 2, so the report goes on row 3; column 85 wraps to
  // 85 - 80 = 5, four blanks before the caret.
  EXPECT_EQ(m.row(3), "    ^ UNMATCHED PARENTHESIS");
}

TEST(ReportErrorTest, MessageThatDoesNotFitMovesToTheNextRow) {
  MemoryRun m;
  echo_and_report(m, "10 END", 70, 5);
  EXPECT_EQ(m.row(2), std::string(69, ' ') + "^");
  EXPECT_EQ(m.row(3), "ARRAY WITH MORE TWO DIM ERROR");
}

TEST(ReportErrorTest, TwoReportsCountTwo) {
  MemoryRun m;
  echo_and_report(m, "1O PRINT", 1, 2);
  // A second call with no new echo puts the same report on the next row; each call adds one to
  // error_count.
  report_error(m.run());
  EXPECT_EQ(m.row(2), "^ LINE NUMBER ERROR");
  EXPECT_EQ(m.row(3), "^ LINE NUMBER ERROR");
  EXPECT_EQ(m.state().error_count, 2);
}

TEST(ReportTranslationErrorTest, FollowsKeystrokesOnTheSameRow) {
  MemoryRun m;
  m.con().print("RCL 12");
  report_translation_error(m.run());
  EXPECT_EQ(m.row(1), "RCL 12^ TRANSLATION ERROR");
  EXPECT_EQ(m.fg(1, 7), 14);
  EXPECT_EQ(m.state().error_count, 1);
  m.con().print("N");
  EXPECT_EQ(m.row(2), "N");
  EXPECT_EQ(m.fg(2, 1), 7);
}

TEST(ReportTranslationErrorTest, CaretThatDoesNotFitStartsTheNextRow) {
  MemoryRun m;
  m.con().print(std::string(79, 'K'));
  report_translation_error(m.run());
  EXPECT_EQ(m.row(2), "^ TRANSLATION ERROR");
}

}  // namespace
}  // namespace zyl59::test
