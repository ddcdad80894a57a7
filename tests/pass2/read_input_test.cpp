// READ and INPUT: one keystroke line per item, the DATA pointer and the
// type check against the DATA items.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "console/failures.h"
#include "tests/pass2/remaining_support.h"

namespace zyl59::test {
namespace {

// I, J, X, Y, A$ in registers 10 to 14; A one-dimensional (label PRT), B
// dimensioned (3,5) (label ADV), S$ a text array (label DSZ); DATA 5, 7,
// "AB" with the pointer register 15.
void declare_program(Pass2Env& e) {
  for (const char* v : {"I", "J", "X", "Y", "A$"}) {
    e.add_variable(v);
  }
  e.add_array("A(", "10", "-1");
  e.add_array("B(", "3", "5");
  e.add_array("S$(", "10", "-1");
  for (const char* item : {"5", "7", "\"AB\""}) {
    e.add_data(item);
  }
  e.s().data_pointer_register = 15;
  e.s().first_numeric_item = 1;
  e.s().first_text_item = 3;
}

class ReadInputTest : public Pass2Test {
 protected:
  ReadInputTest() { declare_program(*this); }
};

struct Case {
  const char* line;
  const char* keys;
  int read_index;
};

// Each line translated alone, in a program made by declare: its keys, the
// DATA items it counts, and no error.
void expect_items(std::initializer_list<Case> cases, void (*declare)(Pass2Env&)) {
  for (const Case& c : cases) {
    Pass2Env e;
    declare(e);
    EXPECT_EQ(translate_one(e, c.line), c.keys) << c.line;
    EXPECT_EQ(e.s().data_read_index, c.read_index) << c.line;
    EXPECT_EQ(e.s().error_count, 0) << c.line;
  }
}

TEST(ReadInputKeysTest, EveryItemIsOneLine) {
  expect_items({
      {"10 READ X", "1 SUM 15  RC* 15 STO 12\r\n", 1},
      {"10 READ A(I)", "1 SUM 15 ( RCL 10 )  SBR PRT RC* 15 ST* 00\r\n", 1},
      {"10 READ X,Y", "1 SUM 15  RC* 15 STO 12\r\n1 SUM 15  RC* 15 STO 13\r\n", 2},
      {"10 READ X, A(I), A$",
       "1 SUM 15  RC* 15 STO 12\r\n"
       "1 SUM 15 ( RCL 10 )  SBR PRT RC* 15 ST* 00\r\n"
       "1 SUM 15  RC* 15 STO 14\r\n",
       3},
      // INV EE after the stop ends the scientific display of a value typed
      // with EE, before the store.
      {"10 INPUT X", "R/S INV EE STO 12\r\n", 0},
      {"10 INPUT A(I)", "( RCL 10 )  SBR PRT R/S INV EE ST* 00\r\n", 0},
      // The prompt and its ";" write nothing.
      {"10 INPUT \"VALUE\";X", "R/S INV EE STO 12\r\n", 0},
      {"10 INPUT \"VALUE\",X,Y", "R/S INV EE STO 12\r\nR/S INV EE STO 13\r\n", 0},
      // The subscript is everything between "A(" and its ")".
      {"10 INPUT A(I+1)", "( RCL 10  +  1  )  SBR PRT R/S INV EE ST* 00\r\n", 0},
      {"10 INPUT A(A(I))", "( ( RCL 10 ) SBR PRT RC* 00 )  SBR PRT R/S INV EE ST* 00\r\n", 0},
  }, declare_program);
}

// The program with three functions: FNM (label A) has a multi-line body,
// FNN (label B) a one-line body that calls one, FNO (label C) neither.
void declare_program_with_functions(Pass2Env& e) {
  declare_program(e);
  for (const char* t : {"5", "6", "7"}) {
    e.add_jump_target(t);
  }
  declare_function(e, 1, "FNM(", "FNMX", "5", "");
  declare_function(e, 2, "FNN(", "FNNX", "6", "");
  declare_function(e, 3, "FNO(", "FNOX", "7", "");
  e.s().user_function_count = 3;
  e.s().MultiLineCallTable(1) = kTrue;
  e.s().MultiLineCallTable(2) = kTrue;
  e.s().MultiLineCallTable(3) = kFalse;
}

// BASIC computes an element's subscript before it reads the item. A
// subscript that calls a multi-line function (FNM, or FNN through its
// body), which may READ or RESTORE, is keyed before the pointer advances:
// the item taken is the one after those the call read. A call that runs
// no such body (FNO) keeps the advance first; INPUT reads no item.
TEST(ReadInputKeysTest, PointerAdvancesAfterASubscriptThatCallsAMultiLineFunction) {
  expect_items({
      {"10 READ A(FNM(I))", "( ( RCL 10 ) SBR A )  SBR PRT 1 SUM 15  RC* 15 ST* 00\r\n", 1},
      {"10 READ A(FNN(I)), X",
       "( ( RCL 10 ) SBR B )  SBR PRT 1 SUM 15  RC* 15 ST* 00\r\n"
       "1 SUM 15  RC* 15 STO 12\r\n",
       2},
      {"10 READ X, A(I + FNM(J))",
       "1 SUM 15  RC* 15 STO 12\r\n"
       "( RCL 10  + ( RCL 11 ) SBR A )  SBR PRT 1 SUM 15  RC* 15 ST* 00\r\n",
       2},
      {"10 READ A(FNO(I))", "1 SUM 15 ( ( RCL 10 ) SBR C )  SBR PRT RC* 15 ST* 00\r\n", 1},
      {"10 INPUT A(FNM(I))", "( ( RCL 10 ) SBR A )  SBR PRT R/S INV EE ST* 00\r\n", 0},
  }, declare_program_with_functions);
  // The item's kind is still checked: item 1 is a number.
  Pass2Env e;
  declare_program_with_functions(e);
  EXPECT_EQ(translate_one(e, "10 READ S$(FNM(I))"),
            "( ( RCL 10 ) SBR A )  SBR DSZ 1 SUM 15  RC* 15 ST* 00\r\n");
  EXPECT_EQ(e.s().error_count, 1);
}

// Both subscripts of a two-dimensional element are combined into one
// offset as an expression does, and the item after it is an item of its
// own: a separator after the element's ")" may also be ";".
TEST_F(ReadInputTest, TwoDimensionalElementTakesBothSubscripts) {
  EXPECT_EQ(translate_one(*this, "10 READ B(I,J),X"),
            "1 SUM 15 (  ( RCL 10  ) * 6 +  ( RCL 11 )  )  SBR ADV RC* 15 ST* 00\r\n"
            "1 SUM 15  RC* 15 STO 12\r\n");
  EXPECT_EQ(s().data_read_index, 2);
  EXPECT_EQ(s().error_count, 0);
  EXPECT_EQ(s().call_context_depth, 0);
}

// A comma inside a call in the subscript is the call's: only the
// element's own comma separates its two subscripts.
TEST_F(ReadInputTest, TwoParameterCallInsideASubscript) {
  add_jump_target("5");
  declare_function(*this, 1, "FNB(", "FNBX", "5", "FNBY");
  s().user_function_count = 1;
  EXPECT_EQ(translate_one(*this, "10 READ B(FNB(I,J),1)"),
            "1 SUM 15 (  ( ( RCL 10  ) OP 21 ST* 01 ( RCL 11 ) SBR A  OP 31  ) * 6 +  (  1  )  ) "
            " SBR ADV RC* 15 ST* 00\r\n");
  EXPECT_EQ(s().data_read_index, 1);
  EXPECT_EQ(s().error_count, 0);
}

TEST_F(ReadInputTest, InputOfATwoDimensionalElementAndASecondItem) {
  EXPECT_EQ(translate_one(*this, "10 INPUT B(I+1,J);Y"),
            "(  ( RCL 10  +  1   ) * 6 +  ( RCL 11 )  )  SBR ADV R/S INV EE ST* 00\r\n"
            "R/S INV EE STO 13\r\n");
  EXPECT_EQ(s().error_count, 0);
}

TEST_F(ReadInputTest, TextTargetWithANumberItemIsTranslationError) {
  EXPECT_EQ(translate_one(*this, "10 READ A$"), "1 SUM 15  RC* 15 STO 14\r\n");
  EXPECT_EQ(s().error_count, 1);
  EXPECT_EQ(row(1), "1 SUM 15 ^ TRANSLATION ERROR");
  EXPECT_EQ(row(2), " RC* 15 STO 14");
}

TEST_F(ReadInputTest, OneErrorPerMismatchingItem) {
  // Items 1 and 2 are numbers, item 3 a text.
  EXPECT_EQ(translate_one(*this, "10 READ A$, S$(I), X"),
            "1 SUM 15  RC* 15 STO 14\r\n"
            "1 SUM 15 ( RCL 10 )  SBR DSZ RC* 15 ST* 00\r\n"
            "1 SUM 15  RC* 15 STO 12\r\n");
  EXPECT_EQ(s().error_count, 3);
}

TEST_F(ReadInputTest, MatchingKindsPass) {
  s().data_read_index = 2;
  translate_one(*this, "10 READ S$(J)");
  EXPECT_EQ(s().error_count, 0);
  EXPECT_EQ(s().data_read_index, 3);
}

TEST_F(ReadInputTest, ReadAfterRestoreTextChecksTheFirstTextItem) {
  const std::string l = translate_lines(*this, {"10 RESTORE$", "20 READ X"});
  EXPECT_EQ(l,
            "\r\n{BASIC line #10}\r\n 1 7  STO  15\r\n"
            "\r\n{BASIC line #20}\r\n1 SUM 15  RC* 15 STO 12\r\n");
  EXPECT_EQ(s().error_count, 1);
  EXPECT_EQ(s().data_read_index, 3);
}

TEST_F(ReadInputTest, ReadPastTheLastItemTakesANumber) {
  s().data_read_index = 3;
  EXPECT_EQ(translate_one(*this, "10 READ X"), "1 SUM 15  RC* 15 STO 12\r\n");
  EXPECT_EQ(s().error_count, 0);
}

TEST_F(ReadInputTest, ReadPastTheHundredthItemStopsTheRun) {
  s().data_read_index = 100;
  s().current_line = "10 READ X";
  s().line_count = 1;
  try {
    translate_line(run());
    FAIL() << "no failure";
  } catch (const RuntimeFailure& f) {
    EXPECT_EQ(f.number, 9);
  }
}

// A name in neither table gets no store: the line stays open, and in READ
// the item is counted all the same.
TEST_F(ReadInputTest, NameThatIsNoVariableGetsNoStore) {
  EXPECT_EQ(translate_one(*this, "10 READ Q, X"), "1 SUM 15 1 SUM 15  RC* 15 STO 12\r\n");
  EXPECT_EQ(s().data_read_index, 2);
}

// Inside a multi-line function its parameter is the function's own.
TEST_F(ReadInputTest, ParameterInsideAFunctionBody) {
  const int hidden = add_variable("FNCX");
  declare_function(*this, 1, "FNC(", "FNCX", "5", "");
  s().user_function_count = 1;
  s().first_parameter_name = "X";
  s().in_function_flag = kTrue;
  EXPECT_EQ(hidden, 15);
  EXPECT_EQ(translate_one(*this, "10 INPUT X"), "R/S INV EE STO 15\r\n");
}

}  // namespace
}  // namespace zyl59::test
