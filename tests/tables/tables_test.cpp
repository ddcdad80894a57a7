/*
 * Tests of the built-in data tables loaded into a run state, of the range-checked table types, and
 * of the text helpers that upper-case, convert and classify number tokens. Each table test builds
 * its own RunState and calls load_data_tables before probing, so the lookups read only what that
 * call put there. The probes fix where each table starts: error messages at 0, function names and
 * labels at 1, key mnemonics at slot 10, and printer cells by a tens digit and a units digit. The
 * list test ties the flat built-in list to those same tables by index.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "tables/built_in_list.h"
#include "tables/checked_table.h"
#include "tables/run_state.h"
#include "tables/text.h"

namespace zyl59 {
namespace {

// Each error message's name gives its text.
TEST(BuiltInTablesTest, ErrorMessageNames) {
  RunState s;
  load_data_tables(s);
  const std::pair<int, const char*> names[] = {
      {kIllegalCharacter, "ILLEGAL CHARACTER"},
      {kUnmatchedParenthesis, "UNMATCHED PARENTHESIS"},
      {kLineNumberError, "LINE NUMBER ERROR"},
      {kStatementError, "STATEMENT ERROR"},
      {kFunctionError, "FUNCTION ERROR"},
      {kArrayDimensionError, "ARRAY WITH MORE TWO DIM ERROR"},
      {kVariableError, "VARIABLE ERROR"},
      {kConstantError, "CONSTANT ERROR"},
      {kForNextError, "FOR..NEXT ERROR"},
      {kIfThenError, "IF..THEN ERROR"},
      {kOnGotoError, "ON..GOTO ERROR"},
      {kWhileWendError, "WHILE..WEND ERROR"},
      {kEndInstructionError, "END INSTRUCTION ERROR"},
      {kChangeInstructionError, "CHANGE INSTRUCTION ERROR"},
      {kImageError, "IMAGE ERROR"},
      {kOptionError, "OPTION ERROR"},
      {kTooManyFlags, "TOO MANY FLAGS"},
      {kTranslationError, "TRANSLATION ERROR"},
      {kClearError, "CLEAR ERROR"},
  };
  // The error number is streamed into the failure message, so a mismatch names the number whose
  // text was wrong.
  for (const auto& [number, text] : names) {
    EXPECT_EQ(s.ErrorMessageTable(number), text) << number;
  }
}

TEST(BuiltInTablesTest, Probes) {
  RunState s;
  load_data_tables(s);
  EXPECT_EQ(s.ErrorMessageTable(12), "END INSTRUCTION ERROR");
  // Error numbers start at 0, so 0 is the first of the nineteen messages and 18 the last.
  EXPECT_EQ(s.ErrorMessageTable(0), "ILLEGAL CHARACTER");
  EXPECT_EQ(s.ErrorMessageTable(18), "CLEAR ERROR");
  // Function names start at 1, and 17 is the last one filled.
  EXPECT_EQ(s.FunctionNameTable(1), "ABS(");
  EXPECT_EQ(s.FunctionNameTable(16), "CHR$(");
  EXPECT_EQ(s.FunctionNameTable(17), "FRAC(");
  // Slots 18 to 20 are inside the table but empty: the lookup returns an empty string there
  // instead of failing.
  for (int i = 18; i <= 20; ++i) {
    EXPECT_EQ(s.FunctionNameTable(i), "");
  }
  // Key mnemonics are indexed by slot, from 10 to 91, the same range the label test walks.
  EXPECT_EQ(s.KeyMnemonicTable(10), "E'");
  EXPECT_EQ(s.KeyMnemonicTable(29), "X:T");
  EXPECT_EQ(s.KeyMnemonicTable(68), "LBL");
  EXPECT_EQ(s.KeyMnemonicTable(90), "ADV");
  EXPECT_EQ(s.KeyMnemonicTable(91), "PRT");
  // A printer cell is addressed by a tens digit and a units digit, here from (0,0) up to (9,9).
  EXPECT_EQ(s.PrinterCodeTable(0, 0), " ");
  EXPECT_EQ(s.PrinterCodeTable(9, 9), "8");
  EXPECT_EQ(s.PrinterCodeTable(1, 3), "A");
  EXPECT_EQ(s.PrinterCodeTable(4, 8), "x");
  EXPECT_EQ(s.PrinterCodeTable(5, 4), "e");
}

// Labels are handed out from the keys in slot order, passing over the ten
// that no single key gives.
TEST(BuiltInTablesTest, TheLabelSequenceHoldsOnlyKeys) {
  RunState s;
  load_data_tables(s);
  std::string skipped;
  int n = 0;
  // Each slot is visited once, in increasing order, so a slot either matches the next label or is
  // skipped for good; a label sequence out of slot order would leave n short.
  for (int slot = 10; slot <= 91; ++slot) {
    // The n < kLabelCount test keeps the lookup from reading past the last label once every label
    // has been matched.
    if (n < kLabelCount && s.LabelSequenceTable(n + 1) == slot) {
      ++n;
    } else {
      // Each skipped mnemonic is followed by a space, which is why the expected string ends in
      // one.
      skipped += s.KeyMnemonicTable(slot) + " ";
    }
  }
  EXPECT_EQ(n, kLabelCount);
  // The 82 slots from 10 to 91, less these ten, leave 72 labels, which must equal kLabelCount.
  EXPECT_EQ(skipped, "PG* EX* PD* ST* RC* SM* HIR GO* OP* RTN ");
  // The 44th label after the DATA loader's is the first one that moves.
  EXPECT_EQ(s.KeyMnemonicTable(s.LabelSequenceTable(44)), "GTO");
  EXPECT_EQ(s.KeyMnemonicTable(s.LabelSequenceTable(45)), "*");
  // The last label is the last slot, 91.
  EXPECT_EQ(s.KeyMnemonicTable(s.LabelSequenceTable(kLabelCount)), "PRT");
}

TEST(BuiltInTablesTest, CodePage437BytesAreRawBytes) {
  RunState s;
  load_data_tables(s);
  // Two cells, (6,8) and (7,0), expect the same byte, so different cells may share a code.
  const struct {
    int tens, units;
    unsigned char code;
  } cases[] = {{5, 2, 251}, {5, 3, 227}, {6, 6, 252}, {6, 8, 253}, {7, 0, 253},
               {7, 2, 246}, {7, 4, 186}, {7, 5, 127}, {7, 6, 227}, {7, 7, 228}};
  for (const auto& c : cases) {
    const std::string& t = s.PrinterCodeTable(c.tens, c.units);
    // ASSERT leaves the test at once, so t[0] is never read from an empty cell.
    ASSERT_EQ(t.size(), 1u);
    // Both sides are compared as unsigned char because plain char may be signed, where 251 would
    // read as -5.
    EXPECT_EQ(static_cast<unsigned char>(t[0]), c.code) << c.tens << c.units;
  }
}

TEST(BuiltInTablesTest, ListHas218ItemsEndingWithTheLastPrinterCell) {
  // The probed indices fit 19 error messages (0 to 18), 17 function names (19 to 35), key
  // mnemonics for slots 10 to 91 (36 to 117) and 100 printer cells (118 to 217).
  EXPECT_EQ(kBuiltInList.size(), 218u);
  EXPECT_EQ(kBuiltInList[0], "ILLEGAL CHARACTER");
  EXPECT_EQ(kBuiltInList[19], "ABS(");
  EXPECT_EQ(kBuiltInList[36], "E'");
  EXPECT_EQ(kBuiltInList[117], "PRT");
  EXPECT_EQ(kBuiltInList[118], " ");
  EXPECT_EQ(kBuiltInList[217], "8");
}

TEST(CheckedTableTest, AccessOutsideTheRangeIsFailure9) {
  // Both bounds are inclusive: 1 and 100 can be written.
  CheckedTable<std::string, 1, 100> t;
  t(1) = "a";
  t(100) = "b";
  // The failure is caught by hand rather than with EXPECT_THROW so that its number can be checked.
  try {
    t(101) = "c";
    FAIL();
  } catch (const RuntimeFailure& e) {
    EXPECT_EQ(e.number, 9);
  }
  EXPECT_THROW(t(0), RuntimeFailure);
  // peek returns an empty value outside the range instead of throwing, and the stored value inside
  // it.
  EXPECT_EQ(t.peek(0), "");
  EXPECT_EQ(t.peek(101), "");
  EXPECT_EQ(t.peek(100), "b");
  // Each index is checked against its own bounds: the first from 1 to 10, the second from 0 to 2.
  CheckedTable2<std::string, 1, 10, 0, 2> a;
  a(10, 2) = "x";
  EXPECT_THROW(a(11, 0), RuntimeFailure);
  EXPECT_THROW(a(1, 3), RuntimeFailure);
}

TEST(TextTest, UpperCaseTouchesOnlyAtoZ) {
  // High bytes and the braces pass through unchanged.
  EXPECT_EQ(upper_case("abc xyz\x82\xE4{}"), "ABC XYZ\x82\xE4{}");
}

TEST(TextTest, NumericValue) {
  // Leading zeros and surrounding blanks are ignored, and reading stops at the first character
  // that cannot continue a number, so "12AB" gives 12 and text with no leading number gives 0.
  EXPECT_EQ(numeric_value("100"), 100);
  EXPECT_EQ(numeric_value("010"), 10);
  EXPECT_EQ(numeric_value(" 12 "), 12);
  EXPECT_EQ(numeric_value("1E5"), 100000);
  EXPECT_EQ(numeric_value("2.5"), 2.5);
  EXPECT_EQ(numeric_value("-3"), -3);
  EXPECT_EQ(numeric_value("N"), 0);
  EXPECT_EQ(numeric_value(""), 0);
  EXPECT_EQ(numeric_value("12AB"), 12);
  // A non-negative value gets a leading blank in place of a sign, so 12 gives " 12" while -1 gives
  // "-1".
  EXPECT_EQ(number_text(12), " 12");
  EXPECT_EQ(number_text(-1), "-1");
  EXPECT_EQ(number_text(0), " 0");
}

// The form of a number token: digits with at most one point, then an
// optional exponent of "E", an optional "-" and digits.
TEST(TextTest, NumberParts) {
  const struct {
    const char* token;
    const char* whole;
    const char* fraction;
    const char* exponent;  // "-" before the digits of a negative one
  } numbers[] = {
      {"12", "12", "", ""},       {"1.5", "1", "5", ""},     {"5.", "5", "", ""},
      {".5", "", "5", ""},        {"0.5E-3", "0", "5", "-3"}, {"1E5", "1", "", "5"},
      {"007E012", "007", "", "012"},
  };
  for (const auto& n : numbers) {
    const auto p = number_parts(n.token);
    ASSERT_TRUE(p.has_value()) << n.token;
    EXPECT_EQ(p->whole, n.whole) << n.token;
    EXPECT_EQ(p->fraction, n.fraction) << n.token;
    // The exponent's sign is held apart in negative_exponent, so it is joined back onto the digits
    // here to compare with the table's text.
    EXPECT_EQ((p->negative_exponent ? "-" : "") + std::string(p->exponent), n.exponent)
        << n.token;
    EXPECT_EQ(p->has_exponent, *n.exponent != '\0') << n.token;
  }
  // These are rejected: an empty or point-only token, a second point or a second E, an E with no
  // digits, a "+" sign, other letters, a point in the exponent, a "-" with no E, an embedded
  // blank, and trailing text.
  for (const char* t : {"", ".", "1.2.3", "1E", "1E-", "1E5E6", "1E5.5", "1E+5", "1D3", "2A",
                        "E5", ".E5", "1-5", "1 5", "0.5E-3X"}) {
    EXPECT_FALSE(number_parts(t).has_value()) << t;
  }
}

// The calculator holds magnitudes from 1E-99 to 9.9999999E99 and zero;
// the value is taken after rounding to 8 digits, by decimal arithmetic on
// the digits whatever their number.
TEST(TextTest, BeyondTheCalculatorRange) {
  // A hundred nines is a 100-digit whole number that rounds to 1E100 and is beyond the range,
  // while "9" followed by 99 zeros is 9E99 and lies within it.
  const std::string hundred_nines(100, '9');
  const std::string one_and_hundred_zeros = "1" + std::string(100, '0');
  const std::string ninety_nine_zeros(99, '0');
  // Traced cases: 0.01E-98 is 1E-100 and is beyond the range, while 1000E-102 is 1E-99 and is
  // within it. Zero with any exponent, even a twenty-digit one, stays within. A twenty-digit
  // exponent puts a non-zero value beyond the range unless its value is small, as 1E-000…001 is
  // only 1E-1.
  const struct {
    std::string token;
    bool beyond;
  } cases[] = {
      {"1E99", false},
      {"9.9999999E99", false},
      {"99999999E92", false},
      {"9.99999994E99", false},
      {"9.99999995E99", true},  // rounds to 1E100
      {"1E100", true},
      {"10E99", true},
      {"0.001E102", false},
      {one_and_hundred_zeros, true},
      {"9" + std::string(99, '0'), false},
      {hundred_nines, true},
      {"1E-99", false},
      {"1E-100", true},
      {"0.01E-98", true},
      {"1000E-102", false},
      {"9.99999995E-100", false},  // rounds to 1E-99
      {"9.99999994E-100", true},
      {"0." + std::string(98, '0') + "1", false},
      {"0." + ninety_nine_zeros + "1", true},
      {"0." + std::string(200, '0') + "1E300", false},
      {"0", false},
      {"0E500", false},
      {"0.000E-500", false},
      {"0E12345678901234567890", false},
      {"1E12345678901234567890", true},
      {"1E-12345678901234567890", true},
      {"1E-00000000000000000000001", false},
      {"1.2.3", false},  // no number: the form check reports it
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_beyond_calculator_range(c.token), c.beyond) << c.token;
  }
}

}  // namespace
}  // namespace zyl59
