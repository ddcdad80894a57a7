// User-defined functions: one-line and multi-line DEF, FNEND, the hidden
// parameter variables and the renaming inside a multi-line body.
#include <gtest/gtest.h>

#include <string>

#include "pass2/listing.h"
#include "tests/pass2/remaining_support.h"

namespace zyl59::test {
namespace {

// P and Q in registers 10 and 11, then the hidden variables of FNA
// (FNAX in 12) and FNB (FNBX in 13, FNBY in 14); the DEF lines 100 and 110
// are the first two jump targets.
class OneLineDefTest : public Pass2Test {
 protected:
  OneLineDefTest() {
    for (const char* v : {"P", "Q", "FNAX", "FNBX", "FNBY"}) {
      add_variable(v);
    }
    add_jump_target("100");
    add_jump_target("110");
    declare_function(*this, 1, "FNA(", "FNAX", "100", "");
    declare_function(*this, 2, "FNB(", "FNBX", "110", "FNBY");
  }
};

TEST_F(OneLineDefTest, OneParameter) {
  EXPECT_EQ(translate_one(*this, "100 DEF FNA(X) = X * X"),
            "LBL A\r\nSTO  12 ( RCL 12  * RCL 12  ) RTN\r\n");
  EXPECT_EQ(s().user_function_count, 1);
  EXPECT_EQ(s().in_function_flag, kFalse);
  EXPECT_EQ(s().error_count, 0);
}

// The second argument comes in the display, the first on top of the
// function stack.
TEST_F(OneLineDefTest, TwoParameters) {
  s().user_function_count = 1;
  EXPECT_EQ(translate_one(*this, "110 DEF FNB(X, Y) = X - Y"),
            "LBL B\r\nSTO  14 RC* 01 STO  13 ( RCL 13  - RCL 14  ) RTN\r\n");
  EXPECT_EQ(s().user_function_count, 2);
  EXPECT_EQ(s().second_hidden_name, "FNBY");
}

// Only the parameter is renamed; P and Q stay the program's variables, and
// the calls of other functions write their pushes and pops.
TEST(DefTest, BodyWithProgramVariablesAndNestedCalls) {
  Pass2Env f;
  for (const char* v : {"P", "Q", "FNAX", "FNBX", "FNBY", "FNCX"}) {
    f.add_variable(v);
  }
  for (const char* t : {"100", "110", "120"}) {
    f.add_jump_target(t);
  }
  declare_function(f, 1, "FNA(", "FNAX", "100", "");
  declare_function(f, 2, "FNB(", "FNBX", "110", "FNBY");
  declare_function(f, 3, "FNC(", "FNCX", "120", "");
  f.s().user_function_count = 2;
  // FNB(P, FNB(Q, X)) + FNA(X): two pushes before the first pop.
  EXPECT_EQ(translate_one(f, "120 DEF FNC(X) = FNB(P, FNB(Q, X)) + FNA(X)"),
            "LBL C\r\n"
            "STO  15 ( ( RCL 10  ) OP 21 ST* 01 ( ( RCL 11  ) OP 21 ST* 01 ( RCL 15 ) SBR B "
            " OP 31 ) SBR B  OP 31  + ( RCL 15 ) SBR A  ) RTN\r\n");
  EXPECT_EQ(f.s().error_count, 0);
}

// X, Y, A, B, C in registers 10 to 14; FNC with FNCX in 15 and its result
// FNC in 16; FND(X, Y) with FNDX in 17, FND in 18, FNDY in 19.
class MultiLineDefTest : public Pass2Test {
 protected:
  MultiLineDefTest() {
    for (const char* v : {"X", "Y", "A", "B", "C", "FNCX", "FNC", "FNDX", "FND", "FNDY"}) {
      add_variable(v);
    }
    add_jump_target("200");
    add_jump_target("400");
    declare_function(*this, 1, "FNC(", "FNCX", "200", "");
    declare_function(*this, 2, "FND(", "FNDX", "400", "FNDY");
  }
};

TEST_F(MultiLineDefTest, BodyUsesTheHiddenVariablesUntilFnend) {
  EXPECT_EQ(translate_lines(*this, {"200 DEF FNC(X)", "210 SWAP X, Y", "220 INPUT X",
                                    "230 RETURN", "290 FNEND", "300 RETURN", "310 INPUT X"}),
            "\r\n{BASIC line #200}\r\nLBL A\r\nSTO  15\r\n"
            "\r\n{BASIC line #210}\r\n RCL 15 EXC 11 STO 15\r\n"
            "\r\n{BASIC line #220}\r\nR/S INV EE STO 15\r\n"
            "\r\n{BASIC line #230}\r\nNOP\r\n"
            "\r\n{BASIC line #290}\r\nRCL  16 RTN\r\n"
            "\r\n{BASIC line #300}\r\nRTN\r\n"
            "\r\n{BASIC line #310}\r\nR/S INV EE STO 10\r\n");
  EXPECT_EQ(s().in_function_flag, kFalse);
  EXPECT_EQ(s().first_parameter_name, "");
  EXPECT_EQ(s().open_function_number, 1);
  EXPECT_EQ(s().error_count, 0);
}

// LET FNC = X + 1 in the body is translated as LET FNC = FNCX + 1; the
// keyword and the line number are never renamed.
TEST_F(MultiLineDefTest, BodyLineTokensAreRenamed) {
  s().current_line = "200 DEF FNC(X)";
  s().line_count = 1;
  translate_line(run());
  s().current_line = "210 LET FNC = X + 1";
  s().line_count = 2;
  begin_listing_line(run());
  ASSERT_EQ(s().token_count, 7);
  const char* const want[] = {"210", "LET", "FNC", "=", "FNCX", "+", "1"};
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(s().TokenList(i), want[i - 1]) << i;
  }
}

TEST_F(MultiLineDefTest, TwoParameters) {
  s().user_function_count = 1;
  EXPECT_EQ(translate_lines(*this, {"400 DEF FND(X, Y)", "410 INPUT Y, X", "420 SWAP A, B",
                                    "490 FNEND"}),
            "\r\n{BASIC line #400}\r\nLBL B\r\nSTO  19 RC* 01 STO  17\r\n"
            "\r\n{BASIC line #410}\r\nR/S INV EE STO 19\r\nR/S INV EE STO 17\r\n"
            "\r\n{BASIC line #420}\r\n RCL 12 EXC 13 STO 12\r\n"
            "\r\n{BASIC line #490}\r\nRCL  18 RTN\r\n");
  EXPECT_EQ(s().error_count, 0);
}

// Mend: an FNEND without an open multi-line DEF has no result to return.
TEST_F(MultiLineDefTest, FnendWithoutOpenFunctionIsTranslationError) {
  EXPECT_EQ(translate_one(*this, "90 FNEND"), "");
  EXPECT_EQ(s().error_count, 1);
  EXPECT_EQ(row(1), "^ TRANSLATION ERROR");
}

TEST_F(MultiLineDefTest, SecondFnendIsTranslationError) {
  EXPECT_EQ(translate_lines(*this, {"200 DEF FNC(X)", "290 FNEND", "295 FNEND"}),
            "\r\n{BASIC line #200}\r\nLBL A\r\nSTO  15\r\n"
            "\r\n{BASIC line #290}\r\nRCL  16 RTN\r\n"
            "\r\n{BASIC line #295}\r\n");
  EXPECT_EQ(s().error_count, 1);
}

// A call of a multi-line function, or of a one-line function whose body
// calls one, runs a body whose own tests change t; the DEF records it.
TEST(DefTest, RecordsWhetherACallRunsAMultiLineBody) {
  Pass2Env e;
  for (const char* v : {"FNMX", "FNM", "FNAX", "FNBX", "FNCX"}) {
    e.add_variable(v);
  }
  for (const char* t : {"100", "200", "210", "220", "230"}) {
    e.add_jump_target(t);
  }
  declare_function(e, 1, "FNM(", "FNMX", "100", "");
  declare_function(e, 2, "FNA(", "FNAX", "200", "");
  declare_function(e, 3, "FNB(", "FNBX", "210", "");
  declare_function(e, 4, "FNC(", "FNCX", "220", "");
  translate_lines(e, {"100 DEF FNM(X)", "110 LET FNM = X", "120 FNEND", "200 DEF FNA(X) = X + 1",
                      "210 DEF FNB(X) = 2 * FNM(X)", "220 DEF FNC(X) = FNA(FNB(X))"});
  EXPECT_EQ(e.s().MultiLineCallTable(1), kTrue);
  EXPECT_EQ(e.s().MultiLineCallTable(2), kFalse);
  EXPECT_EQ(e.s().MultiLineCallTable(3), kTrue);
  EXPECT_EQ(e.s().MultiLineCallTable(4), kTrue);
  EXPECT_EQ(e.s().error_count, 0);
}

// Mend: the result variable is named by the first three characters of the
// function's name, as pass one registered it.
TEST(FnendTest, LongNameReturnsTheVariableOfItsFirstThreeCharacters) {
  Pass2Env e;
  for (const char* v : {"FNAX", "FNA", "FNAB"}) {
    e.add_variable(v);
  }
  e.add_jump_target("10");
  declare_function(e, 1, "FNAB(", "FNAX", "10", "");
  EXPECT_EQ(translate_lines(e, {"10 DEF FNAB(X)", "20 FNEND"}),
            "\r\n{BASIC line #10}\r\nLBL A\r\nSTO  10\r\n"
            "\r\n{BASIC line #20}\r\nRCL  11 RTN\r\n");
  EXPECT_EQ(e.s().error_count, 0);
}

}  // namespace
}  // namespace zyl59::test
