// The optimizer's text rules, each on its own and all seven in order.
#include <gtest/gtest.h>

#include <string>

#include "pass3/pass3.h"
#include "pass3/rewrite_rules.h"
#include "tables/built_in_list.h"
#include "tables/text.h"

namespace zyl59 {
namespace {

struct Case {
  const char* before;
  const char* after;
};

void PrintTo(const Case& c, std::ostream* os) { *os << "«" << c.before << "»"; }

// --- replace_all -------------------------------------------------------------

std::string replaced(int start, std::string line, const std::string& pattern,
                     const std::string& replacement) {
  replace_all(start, line, pattern, replacement);
  return line;
}

TEST(ReplaceAllTest, OneCallHalvesEachRunOfBlanks) {
  // The scan resumes after the inserted blank, so a run of n blanks keeps
  // half of them, a half counting as a whole.
  EXPECT_EQ(replaced(1, "A  B", "  ", " "), "A B");
  EXPECT_EQ(replaced(1, "A   B", "  ", " "), "A  B");
  EXPECT_EQ(replaced(1, "A    B", "  ", " "), "A  B");
  EXPECT_EQ(replaced(1, "A     B", "  ", " "), "A   B");
  EXPECT_EQ(replaced(1, "A   B    C     D", "  ", " "), "A  B  C   D");
}

TEST(ReplaceAllTest, TheInsertedReplacementIsNeverSearchedAgain) {
  EXPECT_EQ(replaced(1, "A A", "A", "AA"), "AA AA");
  EXPECT_EQ(replaced(1, "RCL 5 RCL 5", "RCL 5 ", "( RCL 5 ) "), "( RCL 5 ) ( RCL 5 )");
}

TEST(ReplaceAllTest, APatternEndingInABlankMatchesAtTheLineEnd) {
  EXPECT_EQ(replaced(1, "RCL 5", "RCL 5 ", "RCL 05 "), "RCL 05");
  EXPECT_EQ(replaced(1, "RCL 56", "RCL 5 ", "RCL 05 "), "RCL 56");
}

TEST(ReplaceAllTest, TrailingBlanksGoLeadingBlanksStay) {
  EXPECT_EQ(replaced(1, "  X  ", "Q", "R"), "  X");
  EXPECT_EQ(replaced(1, "X Q", "Q", "  "), "X");
  EXPECT_EQ(replaced(1, "   ", "Q", "R"), "");
  EXPECT_EQ(replaced(1, "", "Q", "R"), "");
}

TEST(ReplaceAllTest, StartPosition) {
  EXPECT_EQ(replaced(3, "A A A", "A", "B"), "A B B");
  EXPECT_EQ(replaced(9, "A A A", "A", "B"), "A A A");
  // No start position: nothing replaced, the line still trimmed.
  EXPECT_EQ(replaced(0, "A A ", "A", "B"), "A A");
}

TEST(ReplaceAllTest, NoMatchLeavesTheLine) {
  EXPECT_EQ(replaced(1, "RCL 12 STO 13", "RCL 1 ", "RCL 01 "), "RCL 12 STO 13");
  // A pattern longer than the line.
  EXPECT_EQ(replaced(1, "OP", "OP 1 ", "OP 01 "), "OP");
}

// --- the rules one by one ---------------------------------------------------------

TEST(RewriteRulesTest, DoubleBlanksTwoCallsLeaveOneOfEveryRunUpToFour) {
  EXPECT_EQ(reduce_double_blanks("A  B   C    D"), "A B C D");
  EXPECT_EQ(reduce_double_blanks("A     B"), "A  B");
  EXPECT_EQ(reduce_double_blanks("RCL  12 RTN  "), "RCL 12 RTN");
}

class SquaresTest : public ::testing::TestWithParam<Case> {};

TEST_P(SquaresTest, Rewrites) { EXPECT_EQ(rewrite_squares(GetParam().before), GetParam().after); }

INSTANTIATE_TEST_SUITE_P(
    Rule2, SquaresTest,
    ::testing::Values(
        // The square ends the line.
        Case{"RCL 12 Y^X 2", "RCL 12 X^2"},
        // Only one character after the 2: nothing in the next word's place.
        Case{"RCL 12 Y^X 2)", "RCL 12 X^2)"},
        Case{"RCL 12 Y^X 2 ) STO 14", "RCL 12 X^2 ) STO 14"},
        // A digit or a point continues the exponent.
        Case{"RCL 12 Y^X 2 5 )", "RCL 12 Y^X 2 5 )"},
        Case{"RCL 12 Y^X 2 . 5 )", "RCL 12 Y^X 2 . 5 )"},
        // Each occurrence is decided by its own next word.
        Case{"( RCL 12 Y^X 2 5 + RCL 13 Y^X 2 ) STO 14",
             "( RCL 12 Y^X 2 5 + RCL 13 X^2 ) STO 14"},
        Case{"( RCL 12 Y^X 2 + RCL 13 Y^X 2 ) STO 14", "( RCL 12 X^2 + RCL 13 X^2 ) STO 14"},
        // At position 1 or 2 of the line the keys stay.
        Case{"Y^X 2 )", "Y^X 2 )"},
        Case{"(Y^X 2 )", "(Y^X 2 )"},
        Case{"( Y^X 2 )", "( X^2 )"},
        // A change of sign or an exponent after the 2 belongs to the power:
        // x to the power -2 is not minus x squared.
        Case{"RCL 12 Y^X 2 +/- )", "RCL 12 Y^X 2 +/- )"},
        Case{"RCL 12 Y^X 2 +/-", "RCL 12 Y^X 2 +/-"},
        Case{"RCL 12 Y^X 2 EE 3 )", "RCL 12 Y^X 2 EE 3 )"},
        // Other words after the 2 are no part of the exponent.
        Case{"RCL 12 Y^X 2 * RCL 13", "RCL 12 X^2 * RCL 13"},
        Case{"RCL 12 Y^X 2 EQ A", "RCL 12 X^2 EQ A"},
        Case{"RCL 12 Y^X 3", "RCL 12 Y^X 3"}));

// X^2 squares the display at once, while "Y^X 2" first completes a power
// waiting at its level: after one the square would take the last operand
// alone. Any other operation, "=", "CLR" or a closing parenthesis
// completes the power; a parenthesis opened after it starts a level of its
// own; a call or an element leaves it waiting.
INSTANTIATE_TEST_SUITE_P(
    Rule2AfterAPower, SquaresTest,
    ::testing::Values(
        // 2^3^2 is (2^3)^2: 64, not 2^9.
        Case{"( 2 Y^X 3 Y^X 2 ) PRT", "( 2 Y^X 3 Y^X 2 ) PRT"},
        Case{"( 2 Y^X 0 . 5 Y^X 2 ) PRT", "( 2 Y^X 0 . 5 Y^X 2 ) PRT"},
        Case{"( RCL 5 Y^X ( 1 + 2 ) Y^X 2 ) PRT", "( RCL 5 Y^X ( 1 + 2 ) Y^X 2 ) PRT"},
        Case{"2 Y^X 3 Y^X 2 Y^X 2", "2 Y^X 3 Y^X 2 Y^X 2"},
        Case{"RCL 4 Y^X ( RCL 5 ) SBR A Y^X 2 ) STO 6",
             "RCL 4 Y^X ( RCL 5 ) SBR A Y^X 2 ) STO 6"},
        Case{"RCL 4 Y^X ( RCL 5 ) SBR PRT RC* 00 Y^X 2",
             "RCL 4 Y^X ( RCL 5 ) SBR PRT RC* 00 Y^X 2"},
        // A ")" with none open completes nothing.
        Case{"2 Y^X 3 ) Y^X 2", "2 Y^X 3 ) Y^X 2"},
        // A square made first leaves no power waiting: B^2^2 is B^4.
        Case{"( RCL 5 Y^X 2 Y^X 2 ) PRT", "( RCL 5 X^2 X^2 ) PRT"},
        Case{"RCL 12 Y^X 2 Y^X 2 Y^X 3", "RCL 12 X^2 X^2 Y^X 3"},
        Case{"( RCL 4 Y^X 2 Y^X 0 . 5 ) PRT", "( RCL 4 X^2 Y^X 0 . 5 ) PRT"},
        // Completed by another operation, "=", "CLR" or its parenthesis.
        Case{"( 3 * 2 Y^X 2 Y^X 3 / 2 ) PRT", "( 3 * 2 X^2 Y^X 3 / 2 ) PRT"},
        Case{"2 Y^X 3 * 4 Y^X 2", "2 Y^X 3 * 4 X^2"},
        Case{"2 Y^X 3 + 4 Y^X 2", "2 Y^X 3 + 4 X^2"},
        Case{"2 Y^X 3 = Y^X 2", "2 Y^X 3 = X^2"},
        Case{"2 Y^X 3 CLR 4 Y^X 2", "2 Y^X 3 CLR 4 X^2"},
        Case{"( ( RCL 4 + 1 ) Y^X 2 + 2 Y^X RCL 5 Y^X 2 ) PRT",
             "( ( RCL 4 + 1 ) X^2 + 2 Y^X RCL 5 Y^X 2 ) PRT"},
        Case{"( 2 Y^X 3 ) Y^X 2", "( 2 Y^X 3 ) X^2"},
        // Inside a parenthesis opened after the power.
        Case{"2 Y^X ( 3 Y^X 2 ) PRT", "2 Y^X ( 3 X^2 ) PRT"},
        // A label key "Y^X" is no power, and label keys "(" and ")" open
        // and close nothing.
        Case{"LBL Y^X 3 Y^X 2", "LBL Y^X 3 X^2"},
        Case{"2 Y^X 3 GTO ) Y^X 2", "2 Y^X 3 GTO ) Y^X 2"},
        Case{"2 Y^X GE ( 3 Y^X 2", "2 Y^X GE ( 3 Y^X 2"}));

class ZeroTestsTest : public ::testing::TestWithParam<Case> {};

TEST_P(ZeroTestsTest, Rewrites) {
  EXPECT_EQ(rewrite_zero_tests(GetParam().before), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Rule3, ZeroTestsTest,
    ::testing::Values(
        Case{"RCL 12 X:T 0 X:T", "RCL 12 X:T CP"},
        Case{"RCL 12 X:T 0 X:T RCL 4 GE A", "RCL 12 X:T CP RCL 4 GE A"},
        Case{"X:T 0 X:T 0 X:T", "X:T CP CP"},
        // The zero is the last digit of a longer constant.
        Case{"( 1 0 X:T RCL 12 )", "( 1 0 X:T RCL 12 )"},
        Case{"RCL 12 X:T 2 . 0 X:T", "RCL 12 X:T 2 . 0 X:T"},
        // A line that begins with the zero has no leading blank to match.
        Case{"0 X:T RCL 4", "0 X:T RCL 4"},
        // After an exponent or operator key the zero is an operand: 1 EE 0
        // is 1, RCL 5 - 0 is the value of register 5.
        Case{"1 EE 0 X:T RCL 4 GE A", "1 EE 0 X:T RCL 4 GE A"},
        Case{"RCL 5 + 0 X:T RCL 4 GE A", "RCL 5 + 0 X:T RCL 4 GE A"},
        Case{"RCL 5 - 0 X:T RCL 4 GE A", "RCL 5 - 0 X:T RCL 4 GE A"},
        Case{"RCL 5 * 0 X:T RCL 4 GE A", "RCL 5 * 0 X:T RCL 4 GE A"},
        Case{"RCL 5 / 0 X:T RCL 4 GE A", "RCL 5 / 0 X:T RCL 4 GE A"},
        Case{"RCL 5 Y^X 0 X:T RCL 4 GE A", "RCL 5 Y^X 0 X:T RCL 4 GE A"},
        Case{"( 0 X:T RCL 4 )", "( 0 X:T RCL 4 )"},
        // Each occurrence is decided by its own preceding word.
        Case{"RCL 5 - 0 X:T 0 X:T", "RCL 5 - 0 X:T CP"}));

class UserKeyCallsTest : public ::testing::TestWithParam<Case> {};

TEST_P(UserKeyCallsTest, Rewrites) {
  EXPECT_EQ(rewrite_user_key_calls(GetParam().before), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Rule4, UserKeyCallsTest,
                         ::testing::Values(Case{"SBR A OP 31", "A OP 31"},
                                           Case{"SBR B' STO 5", "B' STO 5"},
                                           Case{"SBR B STO 5", "B STO 5"},
                                           Case{"SBR C", "C"}, Case{"SBR E'", "E'"},
                                           Case{"SBR D' SBR E SBR A'", "D' E A'"},
                                           // Other keys keep their call.
                                           Case{"SBR PRT", "SBR PRT"},
                                           Case{"SBR CLR", "SBR CLR"},
                                           Case{"SBR ADV RTN", "SBR ADV RTN"}));

class LowRegistersTest : public ::testing::TestWithParam<Case> {};

TEST_P(LowRegistersTest, Rewrites) {
  EXPECT_EQ(rewrite_low_registers(GetParam().before), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Rule5, LowRegistersTest,
    ::testing::Values(
        // a: a bracketed digit.
        Case{"X ( 5 ) Y", "X  5 Y"}, Case{"( 5 ) SUM 12", " 5 SUM 12"},
        // b: a bracketed recall.
        Case{"( RCL 5 ) STO 12", "RCL 05 STO 12"},
        // c, d: increment and decrement.
        Case{"( RCL 5 + 1 ) STO 5", "OP 25"}, Case{"( RCL 5 - 1 ) STO 5", "OP 35"},
        Case{"( RCL 0 + 1 ) STO 0 RTN", "OP 20 RTN"},
        Case{"( RCL 4 + 1 ) STO 45", "( RCL 04 + 1 ) STO 45"},
        // e, f: a one added or subtracted.
        Case{"1 SUM 5", "OP 25"}, Case{"1 INV SUM 3", "OP 33"},
        Case{"1 SUM 9 RCL 9", "OP 29 RCL 09"}, Case{"1 SUM 56", "1 SUM 56"},
        Case{"1 SUM 12", "1 SUM 12"}, Case{"1 INV SUM 12", "1 INV SUM 12"},
        // Only a 1 that is a number of its own: the 1 of a register 01, the
        // last digit of the constant 21 and an operation's operand stay.
        Case{"( RCL 1 ) SUM 2 OP 10", "RCL 01 SUM 2 OP 10"},
        Case{"2 1 SUM 5 RCL 6", "2 1 SUM 5 RCL 06"}, Case{". 1 SUM 5", ". 1 SUM 5"},
        Case{"RCL 12 + 1 SUM 5", "RCL 12 + 1 SUM 5"},
        Case{"SBR PRT 1 SUM 5", "SBR PRT OP 25"},
        // g, h: operands of OP and RCL.
        Case{"OP 1 OP 2", "OP 01 OP 02"}, Case{"OP 17", "OP 17"}, Case{"RCL 5", "RCL 05"},
        Case{"RCL 12", "RCL 12"}, Case{"RCL 0 RCL 9", "RCL 00 RCL 09"},
        // i, j, k: stores, products and flag sets, only in a line that ends
        // with one.
        Case{"RCL 14 STO 4", "RCL 14 STO 04"}, Case{"STO 4 RCL 5", "STO 4 RCL 05"},
        Case{"STO 45 RCL 12 STO 4", "STO 45 RCL 12 STO 04"},
        Case{"STO 4 RCL 12 STO 4", "STO 04 RCL 12 STO 04"},
        Case{"RCL 12 ST* 3", "RCL 12 ST* 03"}, Case{"ST* 3 RCL 12", "ST* 3 RCL 12"},
        Case{"STF 7", "STF 07"}, Case{"STF 7 RCL 12", "STF 7 RCL 12"},
        Case{"STO 4 ST* 3", "STO 4 ST* 03"},
        // l: flag tests.
        Case{"IFF 5 A", "IFF 05 A"}, Case{"INV IFF 0 B", "INV IFF 00 B"},
        Case{"IFF 15 A", "IFF 15 A"}));

class Registers10To20Test : public ::testing::TestWithParam<Case> {};

TEST_P(Registers10To20Test, Rewrites) {
  EXPECT_EQ(rewrite_registers_10_to_20(GetParam().before), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Rule6, Registers10To20Test,
    ::testing::Values(Case{"( RCL 12 ) STO 13", "RCL 12 STO 13"},
                      Case{"( RCL 12 + 1 ) STO 12", "1 SUM 12"},
                      Case{"( RCL 15 - 1 ) STO 15", "1 INV SUM 15"},
                      Case{"( RCL 10 + 1 ) STO 10", "1 SUM 10"},
                      Case{"( RCL 20 - 1 ) STO 20", "1 INV SUM 20"},
                      Case{"( RCL 21 + 1 ) STO 21", "( RCL 21 + 1 ) STO 21"},
                      Case{"( RCL 25 - 1 ) STO 25", "( RCL 25 - 1 ) STO 25"},
                      Case{"( RCL 9 ) STO 12", "( RCL 9 ) STO 12"},
                      Case{"( RCL 12 + 1 ) STO 13", "( RCL 12 + 1 ) STO 13"}));

// --- all seven rules ----------------------------------------------------------------

class OptimizeLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(OptimizeLineTest, Rewrites) { EXPECT_EQ(optimize_line(GetParam().before), GetParam().after); }

INSTANTIATE_TEST_SUITE_P(
    AllRules, OptimizeLineTest,
    ::testing::Values(
        // LET A = A + 1 with A in register 5: rule 1, then rule 5c.
        Case{"( RCL 5  +  1   ) STO 5", "OP 25"},
        // The operand 12 is not the digit 1, and rule 6 rewrites only the
        // bracketed form.
        Case{"1 INV SUM 12 RCL 12 X:T 1 0 INV GE B", "1 INV SUM 12 RCL 12 X:T 1 0 INV GE B"},
        Case{"SBR A  OP 31", "A OP 31"},
        Case{"( 1 0 X:T RCL 12 )", "( 1 0 X:T RCL 12 )"},
        Case{"RCL 12 X:T 0 X:T", "RCL 12 X:T CP"},
        Case{"RCL 5", "RCL 05"},
        Case{"RCL 12", "RCL 12"},
        Case{"OP 17", "OP 17"},
        Case{"OP 1 1 7 OP 2", "OP 01 1 7 OP 02"},
        Case{"RCL 14 STO 4", "RCL 14 STO 04"},
        Case{"STO 4 RCL 5", "STO 4 RCL 05"},
        Case{"STO 45 RCL 12 STO 4", "STO 45 RCL 12 STO 04"},
        Case{"STO 4 RCL 12 STO 4", "STO 04 RCL 12 STO 04"},
        Case{"( RCL 4 + 1 ) STO 45", "( RCL 04 + 1 ) STO 45"},
        Case{"1 INV SUM 12", "1 INV SUM 12"},
        Case{"1 SUM 12", "1 SUM 12"},
        Case{"1 INV SUM 3", "OP 33"},
        // NEXT with STEP -1: rule 5a for the digit 1 leaves the line's
        // leading blank, rule 5f for the digit 4 makes the decrement.
        Case{"( 1 ) INV SUM 4 RCL 4 X:T 1 0 INV GE A", " OP 34 RCL 04 X:T 1 0 INV GE A"},
        Case{"( 1 ) INV SUM 12 RCL 12 X:T 1 0 INV GE A",
             " 1 INV SUM 12 RCL 12 X:T 1 0 INV GE A"},
        Case{"( RCL 15 - 1 ) STO 15", "1 INV SUM 15"},
        Case{"( RCL 25 - 1 ) STO 25", "( RCL 25 - 1 ) STO 25"},
        Case{"RCL 12 Y^X 2", "RCL 12 X^2"},
        Case{"( RCL 12 Y^X 2 5 + RCL 13 Y^X 2 ) STO 14",
             "( RCL 12 Y^X 2 5 + RCL 13 X^2 ) STO 14"},
        Case{"SBR B' STO 5", "B' STO 05"},
        Case{"SBR B STO 5", "B STO 05"},
        // Rule 7 removes the double blank that rule 5a leaves.
        Case{"RCL 12 * ( 5 ) = STO 13", "RCL 12 * 5 = STO 13"},
        // Keystroke lines as pass two writes them.
        Case{"RCL 5  X:T RCL 4 INV GE A", "RCL 05 X:T RCL 04 INV GE A"},
        Case{"1 SUM 4 RCL 4 X:T RCL 5 GE A", "OP 24 RCL 04 X:T RCL 05 GE A"},
        Case{"LBL PRT 3  STO 01 RTN", "LBL PRT 3 STO 01 RTN"},
        Case{"LBL ADV ( ( ( LOG INT + 1 ) / 2 + . 5 ) INT * 2 ) RTN",
             "LBL ADV ( ( ( LOG INT + 1 ) / 2 + . 5 ) INT * 2 ) RTN"},
        // The mended rules 2 and 3 inside the whole rewrite.
        Case{"( RCL 5  Y^X  2  +/- ) STO 6", "( RCL 05 Y^X 2 +/- ) STO 06"},
        Case{"( 2  Y^X  3  Y^X  2   ) STO 6", "( 2 Y^X 3 Y^X 2 ) STO 06"},
        Case{"RCL 5  -  0  X:T RCL 4 GE A", "RCL 05 - 0 X:T RCL 04 GE A"},
        Case{"1  EE 0  X:T RCL 4 GE A", "1 EE 0 X:T RCL 04 GE A"}));

// --- the operands of a jump ---------------------------------------------------------

// Every label key after every jump form, alone and with keys after it that
// some rule would join with a label key before them into its pattern:
// "Y^X 2" (rule 2), "IFF 0 X:T" and "DSZ 0 X:T" (rule 3), "SBR A" (rule 4),
// "( 5 )", "OP 5", "1 SUM 5", "STO 5" at the line's end (rule 5),
// "( RCL 12 )" (rule 6). On their own the keys after need no rewrite. The
// optimized line keeps the jump, its flag or register (a one-digit flag is
// widened) and its label; "SBR" with a user key becomes that key.
TEST(JumpOperandsTest, NoRuleChangesTheOperandsOfAJump) {
  RunState s;
  load_data_tables(s);
  struct Form {
    const char* written;
    const char* optimized;
  };
  const Form forms[] = {{"GTO ", "GTO "},     {"SBR ", "SBR "},
                        {"GE ", "GE "},       {"INV GE ", "INV GE "},
                        {"EQ ", "EQ "},       {"INV EQ ", "INV EQ "},
                        {"LBL ", "LBL "},     {"IFF 0 ", "IFF 00 "},
                        {"INV IFF 0 ", "INV IFF 00 "}, {"DSZ 0 ", "DSZ 0 "},
                        {"DSZ 1 ", "DSZ 1 "}};
  const char* const afters[] = {"",     " 2 +", " 5 ) +", " RCL 12 ) +", " A +",
                                " A' +", " 5 +", " 5",     " SUM 5 +"};
  const std::string user_keys = " A B C D E A' B' C' D' E' ";
  for (int slot = s.KeyMnemonicTable.kLow; slot <= s.KeyMnemonicTable.kHigh; ++slot) {
    const std::string label = s.KeyMnemonicTable(slot);
    for (const Form& form : forms) {
      const std::string written = form.written + label;
      std::string kept = form.optimized + label;
      if (std::string(form.written) == "SBR " && contains(user_keys, " " + label + " ")) {
        kept = label;
      }
      for (const char* after : afters) {
        EXPECT_EQ(optimize_line(written + after), kept + after) << written << after;
      }
    }
  }
}

}  // namespace
}  // namespace zyl59
