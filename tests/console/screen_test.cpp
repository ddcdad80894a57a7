/*
 * Checks the Screen's cursor and cell rules on an 80-column grid. A text that ends exactly at
 * column 80 holds the cursor at column 81 instead of opening an empty row. Tabs count columns
 * modulo 80, and numbers print with a sign slot and a trailing blank. Scrolling spares the last
 * row, and a bad colour or place throws RuntimeFailure. Each test builds its own Screen, so no
 * state passes between tests.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "console/failures.h"

namespace zyl59::console {
namespace {

// Strips trailing blanks from row_text, so a row can be compared with the short text printed on it
// whatever padding follows.
std::string trimmed(const Screen& s, int row) {
  std::string t = s.row_text(row);
  while (!t.empty() && t.back() == ' ') {
    t.pop_back();
  }
  return t;
}

// The second print starts with the cursor held at 81, so it lands on row 2. line_end then moves to
// row 3 with no blank row between. Background 7 marks the printed cells; row 3 keeps the starting
// background 0.
TEST(ScreenTest, EightyBlanksTwiceFillTwoRowsWithNoEmptyRowBetween) {
  Screen s;
  s.color(0, 7);
  s.print(std::string(80, ' '));
  EXPECT_EQ(s.row(), 1);
  EXPECT_EQ(s.column(), 81);  // held at the end of the row
  s.print(std::string(80, ' '));
  EXPECT_EQ(s.row(), 2);
  s.line_end();
  EXPECT_EQ(s.row(), 3);
  EXPECT_EQ(s.column(), 1);
  for (int c = 1; c <= 80; ++c) {
    EXPECT_EQ(s.cell(1, c).bg, 7);
    EXPECT_EQ(s.cell(2, c).bg, 7);
    EXPECT_EQ(s.cell(3, c).bg, 0);
  }
}

TEST(ScreenTest, LineEndAfterAFullRowAddsNoEmptyRow) {
  Screen s;
  s.print(std::string(80, 'x'));
  s.line_end();
  s.print("y");
  EXPECT_EQ(trimmed(s, 2), "y");
}

TEST(ScreenTest, TabRules) {
  struct Case {
    int start_col;
    int tab;
    int row_after;
    int col_after;
  };
  // From column 12, tab 9 lies behind the cursor, so the cursor moves to column 9 of the next row.
  // 85 mod 80 gives column 5, and 160 mod 80 gives 0, which is raised to 1.
  const Case cases[] = {
      {1, 80, 1, 80},   // 79 blanks
      {12, 9, 2, 9},    // past the column: next row, 8 blanks
      {5, 5, 1, 5},     // already there
      {1, 0, 1, 1},     // below 1 counts as 1
      {1, 85, 1, 5},    // above 80 modulo 80
      {1, 160, 1, 1},   // 160 modulo 80 is 0, then 1
  };
  for (const auto& c : cases) {
    Screen s;
    // start_col - 1 dots leave the cursor at start_col; zero dots for column 1.
    s.print(std::string(static_cast<size_t>(c.start_col - 1), '.'));
    s.tab(c.tab);
    EXPECT_EQ(s.row(), c.row_after) << c.start_col << " tab " << c.tab;
    EXPECT_EQ(s.column(), c.col_after) << c.start_col << " tab " << c.tab;
  }
}

TEST(ScreenTest, TabFromHeldRowStartsNextRow) {
  Screen s;
  s.print(std::string(80, 'x'));
  s.tab(9);
  EXPECT_EQ(s.row(), 2);
  EXPECT_EQ(s.column(), 9);
}

TEST(ScreenTest, NumberForm) {
  Screen s;
  s.print_number(-3);
  s.print_number(0);
  s.print_number(12);
  // The forms -3 , " 0 " and " 12 " join into ten characters, and the eleventh is the blank that
  // follows them.
  EXPECT_EQ(s.row_text(1).substr(0, 11), "-3  0  12  ");
  EXPECT_EQ(number_form(-3), "-3 ");
  EXPECT_EQ(number_form(0), " 0 ");
}

TEST(ScreenTest, PlacementRuleStartsANewRowForATextThatDoesNotFit) {
  Screen s;
  s.print(std::string(75, 'a'));
  s.print("bcdef");  // 76..80 fits exactly
  EXPECT_EQ(s.row(), 1);
  s.line_end();
  s.print(std::string(78, 'a'));
  s.print("^ ");  // 79..80 fits
  EXPECT_EQ(s.row(), 2);
  s.line_end();
  s.print(std::string(79, 'a'));
  // After 79 letters on row 3 the cursor is at 80, and "^ " would need columns 80 and 81. The
  // whole text therefore moves to row 4 instead of being split.
  s.print("^ ");  // would end at 81: new row first
  EXPECT_EQ(s.row(), 4);
  EXPECT_EQ(trimmed(s, 4), "^");
}

TEST(ScreenTest, LongTextWraps) {
  Screen s;
  s.print(std::string(100, 'w'));
  EXPECT_EQ(trimmed(s, 1), std::string(80, 'w'));
  EXPECT_EQ(trimmed(s, 2), std::string(20, 'w'));
  EXPECT_EQ(s.column(), 21);
}

TEST(ScreenTest, ScrollingLeavesTheLastRowAlone) {
  Screen s(25);
  s.locate(25, 1);
  s.print("LAST");
  s.locate(1, 1);
  for (int i = 1; i <= 30; ++i) {
    s.print("line " + std::to_string(i));
    s.line_end();
  }
  EXPECT_EQ(s.row(), 24);
  EXPECT_EQ(trimmed(s, 23), "line 30");
  EXPECT_EQ(trimmed(s, 1), "line 8");
  EXPECT_EQ(trimmed(s, 24), "");
  EXPECT_EQ(trimmed(s, 25), "LAST");
}

// clear fills the cells with the current background (1, set by color) and homes the cursor; resize
// also homes it.
TEST(ScreenTest, ClearAndResize) {
  Screen s;
  s.print("abc");
  s.color(14, 1);
  s.clear();
  EXPECT_EQ(s.row(), 1);
  EXPECT_EQ(s.column(), 1);
  EXPECT_EQ(s.cell(1, 1).ch, ' ');
  EXPECT_EQ(s.cell(1, 1).bg, 1);
  s.resize(43);
  EXPECT_EQ(s.rows(), 43);
  EXPECT_EQ(s.row(), 1);
}

// A foreground above 15 or a background above 7 is rejected. Row 26 lies outside the default
// screen.
TEST(ScreenTest, BadColourOrPlaceIsIllegalCall) {
  Screen s;
  EXPECT_THROW(s.color(16, 0), RuntimeFailure);
  EXPECT_THROW(s.color(7, 8), RuntimeFailure);
  EXPECT_THROW(s.locate(26, 1), RuntimeFailure);
}

}  // namespace
}  // namespace zyl59::console
