// The keystroke listing writer, its text helpers, the printer codes and the
// head of every source line's block.
#include <gtest/gtest.h>

#include "pass2/listing.h"
#include "pass2/pass2.h"
#include "pass2/translators.h"
#include "tests/pass2/pass2_fixture.h"

namespace zyl59::test {
namespace {

using ListingTest = Pass2Test;

// Each call's piece has its first tilde turned into the change-sign key, and later tildes stay as
// typed. So "( 3 ~ )" gives "( 3 +/- )" and " ~ ~" gives " +/- ~". Ending with 1 closes the
// listing line with CR LF.
TEST_F(ListingTest, FirstTildeOfAPieceIsTheChangeSignKey) {
  emit_keystrokes(run(), "( 3 ~ )", 0);
  emit_keystrokes(run(), " ~ ~", 1);
  EXPECT_EQ(listing(), "( 3 +/- ) +/- ~\r\n");
}

// With 0 the line stays open, so the second piece joins the same screen row. Both pieces are in
// colour 15, while the next print goes to row 2 in colour 7.
TEST_F(ListingTest, EchoIsInColour15AndTheLineStaysOpenWithoutLineEnd) {
  emit_keystrokes(run(), "RCL 12 ", 0);
  emit_keystrokes(run(), "STO 13", 1);
  run().con.print("X");
  EXPECT_EQ(row(1), "RCL 12 STO 13");
  EXPECT_EQ(fg(1, 1), 15);
  EXPECT_EQ(fg(1, 13), 15);
  EXPECT_EQ(row(2), "X");
  EXPECT_EQ(fg(2, 1), 7);
  EXPECT_EQ(listing(), "RCL 12 STO 13\r\n");
}

// Digits and the point each get a trailing space, and blanks and other characters pass through
// unchanged. So "12.5" gives "1 2 . 5 ", and an empty text gives an empty one.
TEST(KeyDigitsTest, OneKeyPerWord) {
  const struct {
    const char* text;
    const char* keys;
  } cases[] = {
      {"12.5", "1 2 . 5 "},
      {" 24", " 2 4 "},
      {" 1 EE 5 +/- ", " 1  EE 5  +/- "},
      {"", ""},
      {"EE", "EE"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(key_digits(c.text), c.keys) << c.text;
  }
  // drop_last_char removes the trailing "(" from a function name.
  EXPECT_EQ(drop_last_char("FNA("), "FNA");
  EXPECT_EQ(drop_last_char("SIN("), "SIN");
}

// Each character becomes two digit keys, each led by a blank. The tens and units fields keep the
// last code written, so after 'Z' (" 4 6") they hold 4 and 6.
TEST_F(ListingTest, PrinterCodeIsTheFirstCellInSearchOrder) {
  const struct {
    char c;
    const char* keys;
  } cases[] = {
      {'7', " 0 8"}, {'8', " 0 9"}, {'9', " 1 2"}, {'M', " 2 8"}, {'N', " 2 9"}, {'x', " 4 8"},
      {'*', " 4 9"}, {'?', " 6 9"}, {'^', " 8 0"}, {' ', " 0 0"}, {'A', " 1 3"}, {'Z', " 4 6"},
  };
  for (const auto& c : cases) {
    s().open_listing_line.clear();
    emit_printer_code(run(), c.c);
    EXPECT_EQ(s().open_listing_line, c.keys) << c.c;
  }
  EXPECT_EQ(s().printer_code_tens, 4);
  EXPECT_EQ(s().printer_code_units, 6);
}

// Writing 'A' first makes the fields nonzero. The zeros checked below can then only come from the
// missing character, which writes the same " 0 0" as a blank.
TEST_F(ListingTest, CharacterThePrinterLacksIsTheBlanksCode) {
  for (char c : std::string("#$&;<>")) {
    emit_printer_code(run(), 'A');
    s().open_listing_line.clear();
    emit_printer_code(run(), c);
    EXPECT_EQ(s().open_listing_line, " 0 0") << c;
    EXPECT_EQ(s().printer_code_tens, 0);
    EXPECT_EQ(s().printer_code_units, 0);
  }
}

// The three-line program of the listing layout: 10 REM TEST, 20 GOTO 10,
// 30 END; no variable, register base 4, line 10 the only jump target.
TEST_F(ListingTest, ListingOfAThreeLineProgram) {
  // With register base 4, the set-up routines write the two routine lines seen before the first
  // header.
  s().register_base = 4;
  add_jump_target("10");
  sort_jump_targets(run());
  emit_data_area(run());
  emit_array_areas(run());
  emit_stack_init(run());
  emit_digits_routine(run());
  // Slot 11 is the slot whose label is A.
  s().next_label_slot = 11;
  s().line_count = 1;
  set_line("10 REM TEST", {"10", "REM", "TEST"});
  translate_line(run());
  s().line_count = 2;
  set_line("20 GOTO 10", {"20", "GOTO", "10"});
  translate_line(run());
  s().line_count = 3;
  set_line("30 END", {"30", "END"});
  translate_line(run());
  // REM becomes NOP, GOTO becomes GTO with the target's label, and END becomes R/S. Each source
  // line's block starts with an empty line and a header.
  EXPECT_EQ(listing(),
            "LBL PRT 3  STO 01 RTN\r\n"
            "LBL ADV STO 00 . 5 SUM 00 ( ( RCL 00 LOG / 2 + 1 ) INT * 2 ) RTN\r\n"
            "\r\n"
            "{BASIC line #10}\r\n"
            "LBL A\r\n"
            "NOP\r\n"
            "\r\n"
            "{BASIC line #20}\r\n"
            "GTO A\r\n"
            "\r\n"
            "{BASIC line #30}\r\n"
            "R/S\r\n");
  // Each line's number is stored under its line_count index.
  EXPECT_EQ(s().LineNumberTable(1), 10);
  EXPECT_EQ(s().LineNumberTable(2), 20);
  EXPECT_EQ(s().LineNumberTable(3), 30);
}

// The screen shows only the keys, while the listing file also gets the blank line and the header.
TEST_F(ListingTest, HeaderGoesToTheFileOnly) {
  s().line_count = 1;
  set_line("10 END", {"10", "END"});
  translate_line(run());
  EXPECT_EQ(row(1), "R/S");
  EXPECT_EQ(listing(), "\r\n{BASIC line #10}\r\nR/S\r\n");
}

// add_variable puts A in register 4 and B in register 5, so the comparison recalls 5, exchanges,
// then recalls 4.
TEST_F(ListingTest, AnOpenLineIsEndedByTheNextHeaderAndLastOpenLineStaysOpen) {
  // A and B in registers 4 and 5; 100 is no jump target, so the IF's
  // comparison stays on an open line.
  s().register_base = 4;
  add_variable("A");
  add_variable("B");
  s().line_count = 1;
  set_line("20 IF A < B THEN 100", {"20", "IF", "A", "<", "B", "THEN", "100"});
  translate_line(run());
  EXPECT_EQ(s().listing_line_open, kTrue);
  s().line_count = 2;
  set_line("30 END", {"30", "END"});
  translate_line(run());
  s().line_count = 3;
  set_line("40 IF A < B THEN 100", {"40", "IF", "A", "<", "B", "THEN", "100"});
  translate_line(run());
  EXPECT_EQ(listing(),
            "\r\n{BASIC line #20}\r\n"
            "RCL 5  X:T RCL 4 INV GE \r\n"
            "{BASIC line #30}\r\nR/S\r\n"
            "\r\n{BASIC line #40}\r\n"
            "RCL 5  X:T RCL 4 INV GE ");
}

TEST_F(ListingTest, LabelsAreTheSlotsOfTheSortedJumpTargets) {
  add_jump_target("30");
  add_jump_target("10");
  sort_jump_targets(run());
  s().next_label_slot = 11;
  int n = 0;
  for (const char* line : {"10", "20", "30"}) {
    s().line_count = ++n;
    set_line(std::string(line) + " REM", {line, "REM"});
    translate_line(run());
  }
  EXPECT_EQ(listing(),
            "\r\n{BASIC line #10}\r\nLBL A\r\nNOP\r\n"
            "\r\n{BASIC line #20}\r\nNOP\r\n"
            "\r\n{BASIC line #30}\r\nLBL B\r\nNOP\r\n");
}

// Lines out of order: every line is labelled with the slot its jumps use.
TEST_F(ListingTest, LinesOutOfOrderGetTheLabelOfTheirSortedEntry) {
  add_jump_target("30");
  add_jump_target("10");
  add_jump_target("20");
  sort_jump_targets(run());
  s().next_label_slot = 11;
  int n = 0;
  for (const char* line : {"30", "10", "20"}) {
    s().line_count = ++n;
    set_line(std::string(line) + " REM", {line, "REM"});
    translate_line(run());
  }
  label_lookup(run(), "GTO ", "30");
  EXPECT_EQ(listing(),
            "\r\n{BASIC line #30}\r\nLBL C\r\nNOP\r\n"
            "\r\n{BASIC line #10}\r\nLBL A\r\nNOP\r\n"
            "\r\n{BASIC line #20}\r\nLBL B\r\nNOP\r\n"
            "GTO C\r\n");
}

// A CHANGE line is headed by its label like every other jump-target line
// (here its translator finds no operands and writes nothing more).
TEST_F(ListingTest, ChangeLineWritesItsLabelLikeEveryLine) {
  add_jump_target("10");
  add_jump_target("20");
  add_jump_target("30");
  s().next_label_slot = 11;
  s().line_count = 1;
  set_line("10 REM", {"10", "REM"});
  translate_line(run());
  s().line_count = 2;
  set_line("20 CHANGE S$ TO A", {"20", "CHANGE", "S$", "TO", "A"});
  translate_line(run());
  s().line_count = 3;
  set_line("30 REM", {"30", "REM"});
  translate_line(run());
  EXPECT_EQ(listing(),
            "\r\n{BASIC line #10}\r\nLBL A\r\nNOP\r\n"
            "\r\n{BASIC line #20}\r\nLBL B\r\n"
            "\r\n{BASIC line #30}\r\nLBL C\r\nNOP\r\n");
  EXPECT_EQ(s().next_label_slot, 14);
}

// Pass one records 10 and 010 as one jump target; both name line 10.
TEST_F(ListingTest, LineNumbersWithLeadingZerosNameTheSameLine) {
  add_jump_target("010");
  s().line_count = 1;
  set_line("10 REM", {"10", "REM"});
  translate_line(run());
  EXPECT_TRUE(label_lookup(run(), "GTO ", "10"));
  EXPECT_TRUE(label_lookup(run(), "SBR ", "0010"));
  EXPECT_FALSE(label_lookup(run(), "GTO ", "100"));
  EXPECT_EQ(listing(), "\r\n{BASIC line #10}\r\nLBL A\r\nNOP\r\nGTO A\r\nSBR A\r\n");
}

// A number that is no target returns false and writes nothing. A found target appends the prefix
// and label to the open line and then ends it: "RCL 4 " becomes "RCL 4 A".
TEST_F(ListingTest, LabelLookupOfATargetWithoutLabelWritesNothing) {
  add_jump_target("100");
  emit_keystrokes(run(), "RCL 4 ", 0);
  EXPECT_FALSE(label_lookup(run(), "GTO ", "200"));
  EXPECT_TRUE(label_lookup(run(), "", "100"));
  EXPECT_TRUE(label_lookup(run(), " 1 EQ ", "100"));
  EXPECT_EQ(listing(), "RCL 4 A\r\n 1 EQ A\r\n");
}

// While in_function_flag is set, tokens matching the parameter names become the function's hidden
// names from add_function. Z is untouched; once the flag is cleared, X stays as X.
TEST_F(ListingTest, ParametersAreRenamedInsideAMultiLineFunction) {
  add_function("FNA(", "FNAX", "10", "FNAY");
  s().in_function_flag = kTrue;
  s().first_parameter_name = "X";
  s().second_parameter_name = "Y";
  s().line_count = 1;
  set_line("20 LET Z = X * Y", {"20", "LET", "Z", "=", "X", "*", "Y"});
  begin_listing_line(run());
  const char* expected[] = {"20", "LET", "Z", "=", "FNAX", "*", "FNAY"};
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(s().TokenList(i), expected[i - 1]);
  }
  s().in_function_flag = kFalse;
  set_line("30 LET Z = X", {"30", "LET", "Z", "=", "X"});
  s().line_count = 2;
  begin_listing_line(run());
  EXPECT_EQ(s().TokenList(5), "X");
}

// A pending FOR gets this line's number in ForStack at its depth (2, column 8). The pending flag
// and the call-context depth are cleared, and the number goes into LineNumberTable at index 7.
TEST_F(ListingTest, PendingForAndContextDepthAreSettled) {
  s().for_depth = 2;
  s().for_pending_flag = kTrue;
  s().call_context_depth = 3;
  s().line_count = 7;
  set_line("40 REM", {"40", "REM"});
  begin_listing_line(run());
  EXPECT_EQ(s().ForStack(2, 8), "40");
  EXPECT_EQ(s().for_pending_flag, kFalse);
  EXPECT_EQ(s().call_context_depth, 0);
  EXPECT_EQ(s().LineNumberTable(7), 40);
}

// A line count of 1001 makes begin_listing_line throw internal error 9. FAIL is reached only if
// nothing is thrown.
TEST_F(ListingTest, The1001stLineIsInternalError9) {
  s().line_count = 1001;
  set_line("10 REM", {"10", "REM"});
  try {
    begin_listing_line(run());
    FAIL();
  } catch (const RuntimeFailure& e) {
    EXPECT_EQ(e.number, 9);
  }
}

}  // namespace
}  // namespace zyl59::test
