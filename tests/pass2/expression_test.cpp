// The expression translator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pass2/expression.h"
#include "pass2/listing.h"
#include "tests/pass2/pass2_fixture.h"

namespace zyl59::test {
namespace {

// Registers from 10: I 10, J 11, X 12, Y 13, K 14; no arrays unless a test
// adds them; the digit-count routine is that of a program without arrays.
class ExpressionTest : public Pass2Test {
 protected:
  ExpressionTest() {
    for (const char* v : {"I", "J", "X", "Y", "K"}) {
      add_variable(v);
    }
    s().stack_routine_number = 1;
    s().digit_routine_number = 2;
  }
};

TEST_F(ExpressionTest, WorkedPieces) {
  EXPECT_EQ(expression_of({"2", "*", "SIN(", "X", ")"}), " 2   * ( RCL 12 ) SIN ");
  EXPECT_EQ(expression_of({"X", "^", "2"}), "RCL 12  Y^X  2  ");
}

TEST_F(ExpressionTest, ArrayElements) {
  add_array("A(", "3", "5");
  EXPECT_EQ(expression_of({"A(", "I", ",", "J", ")"}),
            "(  ( RCL 10  ) * 6 +  ( RCL 11 )  ) SBR PRT RC* 00 ");
  Pass2Env one;
  one.s().register_base = 10;
  one.add_variable("I");
  one.add_array("A(", "10", "-1");
  EXPECT_EQ(one.expression_of({"A(", "I", ")"}), "( RCL 10 ) SBR PRT RC* 00 ");
}

// A row of 10 columns or more: its length is a constant of two digits,
// keyed as two words like every other constant.
TEST_F(ExpressionTest, RowLengthOfTwoDigitsIsKeyedDigitByDigit) {
  add_array("A(", "3", "10");
  EXPECT_EQ(expression_of({"A(", "I", ",", "J", ")"}),
            "(  ( RCL 10  ) * 1 1 +  ( RCL 11 )  ) SBR PRT RC* 00 ");
  Pass2Env wide;
  wide.s().register_base = 10;
  wide.add_variable("I");
  wide.add_array("B(", "1", "123");
  EXPECT_EQ(wide.expression_of({"B(", "1", ",", "I", ")"}),
            "(  (  1   ) * 1 2 4 +  ( RCL 10 )  ) SBR PRT RC* 00 ");
}

TEST_F(ExpressionTest, UserFunctionCallPushesAndPops) {
  for (const char* t : {"10", "20", "100"}) {
    add_jump_target(t);
  }
  add_function("FNA(", "FNAX", "100", "FNAY");
  EXPECT_EQ(expression_of({"FNA(", "X", ",", "Y", ")"}),
            "( RCL 12  ) OP 21 ST* 01 ( RCL 13 ) SBR C  OP 31 ");
  add_function("FNB(", "FNBX", "20", "");
  EXPECT_EQ(expression_of({"FNB(", "X", ")"}), "( RCL 12 ) SBR B ");
}

std::vector<std::string> nested_calls(int depth) {
  // FNB(A, FNB(A, ... FNB(A, A) ...)): each call in the second argument.
  std::vector<std::string> t;
  for (int i = 0; i < depth; ++i) {
    t.insert(t.end(), {"FNB(", "X", ","});
  }
  t.push_back("Y");
  for (int i = 0; i < depth; ++i) {
    t.push_back(")");
  }
  return t;
}

// The expression writes every push; how many registers of the function
// stack the statement fills is its measure's to judge.
TEST_F(ExpressionTest, EveryPendingPushIsKeyed) {
  add_jump_target("50");
  add_function("FNB(", "FNBX", "50", "FNBY");
  for (int depth : {5, 6, 7}) {
    s().TokenList.clear();
    s().TokenList(1) = "10";
    s().TokenList(2) = "PRINT";
    int i = 2;
    for (const auto& t : nested_calls(depth)) {
      s().TokenList(++i) = t;
    }
    s().token_count = i;
    s().call_context_depth = 0;
    const std::string keys = expression(3, i);
    EXPECT_EQ(s().error_count, 0) << depth;
    std::size_t pushes = 0;
    for (std::size_t p = keys.find("OP 21"); p != std::string::npos; p = keys.find("OP 21", p + 1)) {
      ++pushes;
    }
    EXPECT_EQ(pushes, static_cast<std::size_t>(depth));
  }
  // Calls in first arguments pop before the outer comma pushes.
  s().error_count = 0;
  std::vector<std::string> t;
  for (int i = 0; i < 7; ++i) {
    t.push_back("FNB(");
  }
  t.push_back("X");
  for (int i = 0; i < 7; ++i) {
    t.insert(t.end(), {",", "Y", ")"});
  }
  s().TokenList.clear();
  int i = 2;
  for (const auto& tok : t) {
    s().TokenList(++i) = tok;
  }
  s().call_context_depth = 0;
  expression(3, i);
  EXPECT_EQ(s().error_count, 0);
}

TEST_F(ExpressionTest, Constants) {
  const struct {
    const char* token;
    const char* keys;
  } cases[] = {
      {"12.5", " 1 2 . 5  "},
      {"7", " 7  "},
      {"0.5", " 0 . 5  "},
      // EE leaves scientific display on; INV EE ends it.
      {"1E5", " 1  EE 5  INV EE "},
      {"1E-5", " 1  EE 5  +/-  INV EE "},
      {"2.5E-3", " 2 . 5  EE 3  +/-  INV EE "},
      // The calculator takes at most 10 digits as a number is keyed, and EE
      // starts the exponent only after at most 8; leading zeros of the
      // integer part count for neither. A constant that does not fit is
      // keyed as its mantissa rounded half up to 8 significant digits, EE
      // and the exponent. Keyed as written: 10 digits, or 8 before an
      // exponent.
      {"1234567890", " 1 2 3 4 5 6 7 8 9 0  "},
      {"0.1234567891", " 0 . 1 2 3 4 5 6 7 8 9 1  "},
      {"0001234567890", " 0 0 0 1 2 3 4 5 6 7 8 9 0  "},
      {"12345678E5", " 1 2 3 4 5 6 7 8  EE 5  INV EE "},
      {"1.2345679E-6", " 1 . 2 3 4 5 6 7 9  EE 6  +/-  INV EE "},
      {"0001.2345678E-6", " 0 0 0 1 . 2 3 4 5 6 7 8  EE 6  +/-  INV EE "},
      // 11 digits, or 9 before an exponent.
      {"12345678901", " 1 . 2 3 4 5 6 7 9  EE 1 0  INV EE "},
      {"00012345678901", " 1 . 2 3 4 5 6 7 9  EE 1 0  INV EE "},
      {"98765400000", " 9 . 8 7 6 5 4  EE 1 0  INV EE "},
      {"10000000000", " 1  EE 1 0  INV EE "},
      {"0.000001234567886", " 1 . 2 3 4 5 6 7 9  EE 6  +/-  INV EE "},
      {"1.2345678912", " 1 . 2 3 4 5 6 7 9  EE 0  INV EE "},
      {"1.23456789E10", " 1 . 2 3 4 5 6 7 9  EE 1 0  INV EE "},
      {"1.23456789E-6", " 1 . 2 3 4 5 6 7 9  EE 6  +/-  INV EE "},
      {"1.23456784E05", " 1 . 2 3 4 5 6 7 8  EE 5  INV EE "},
      {"123456789E-20", " 1 . 2 3 4 5 6 7 9  EE 1 2  +/-  INV EE "},
      // A carry past the first digit moves the exponent.
      {"99999999999", " 1  EE 1 1  INV EE "},
      {"1.99999995E3", " 2  EE 3  INV EE "},
      {"9.999999949E3", " 9 . 9 9 9 9 9 9 9  EE 3  INV EE "},
      // The exponent keeps its last two digits ("1 EE 1 0 0" enters 1): one
      // written with more is keyed from the value, which pass one has found
      // within the calculator's range.
      {"0.001E102", " 1  EE 9 9  INV EE "},
      {"1000E-102", " 1  EE 9 9  +/-  INV EE "},
      {"123E-101", " 1 . 2 3  EE 9 9  +/-  INV EE "},
      {"25E-007", " 2 . 5  EE 6  +/-  INV EE "},
      {"1E005", " 1  EE 5  INV EE "},
      {"0E500", " 0  EE 0  INV EE "},
      // Zero, and an exponent past the calculator's range, as they come.
      {"0.00000000000", " 0  EE 0  INV EE "},
      {"123456789E95", " 1 . 2 3 4 5 6 7 9  EE 1 0 3  INV EE "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(expression_of({c.token}), c.keys) << c.token;
  }
}

TEST_F(ExpressionTest, OperatorsChangeOfSignAndPi) {
  EXPECT_EQ(expression_of({"X", "*", "Y", "~"}), "RCL 12  * RCL 13  +/- ");
  EXPECT_EQ(expression_of({"(", "X", "+", "1", ")", "/", "2"}),
            " ( RCL 12  +  1  )  /  2  ");
  EXPECT_EQ(expression_of({"#PI", "*", "2"}), " PI  *  2  ");
  EXPECT_EQ(s().TokenList(3), "PI");
  EXPECT_EQ(expression_of({"PI", "*", "X"}), " PI  * RCL 12 ");
  EXPECT_EQ(s().TokenList(3), "PI");
}

// Only LET joins texts: an "&" anywhere else has no key to write.
TEST_F(ExpressionTest, AnAmpersandOutsideAJoinIsATranslationError) {
  EXPECT_EQ(expression_of({"X", "&", "Y"}), "RCL 12 RCL 13 ");
  EXPECT_EQ(s().error_count, 1);
}

TEST_F(ExpressionTest, NamesThatAreNoVariablesAndLoneParenthesesWriteNothingMore) {
  EXPECT_EQ(expression_of({"NOT", "X", "THEN"}), "RCL 12 ");
  EXPECT_EQ(expression_of({")", ")"}), ") ) ");
  Pass2Env low;
  low.s().register_base = 4;
  low.add_variable("A");
  EXPECT_EQ(low.expression_of({"A"}), "RCL 4 ");
}

TEST_F(ExpressionTest, BuiltInFunctions) {
  const struct {
    const char* name;
    const char* keys;
  } cases[] = {
      {"SGN(", "OP 10 "},
      {"RND(", "PGM 15 SBR DMS "},
      {"COT(", "TAN 1/X "},
      {"TAB(", "OP 07 "},
      {"EXP(", "INV LNX "},
      {"LOG(", "LNX "},
      {"ATN(", "INV TAN "},
      {"ABS(", "IXI "},
      {"LGD(", "LOG "},
      {"CHR$(", "IXI INT "},
      {"FRAC(", "INV INT "},
      {"INT(", "INT "},
      {"SIN(", "SIN "},
      {"COS(", "COS "},
      {"TAN(", "TAN "},
      {"SQR(", "SQR "},
      // The first character's code digits, without rounding up into the
      // second character.
      {"ASC(", "STO 00 ( RCL 00 / ( SBR ADV - 2 ) INV LOG ) INT "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(expression_of({c.name, "1", ")"}), std::string("(  1  ) ") + c.keys) << c.name;
  }
  EXPECT_EQ(expression_of({"RND(", "1", ")", "*", "2"}), "(  1  ) PGM 15 SBR DMS  *  2  ");
}

TEST_F(ExpressionTest, LiteralAtTheOuterLevelEndsTheRange) {
  EXPECT_EQ(expression_of({"\"ABCDEFG\"", "+", "X"}), " 1 3 1 4 1 5 1 6 1 7");
  EXPECT_EQ(expression_of({"\"A7 \""}), " 1 3 0 8 0 0");
}

TEST_F(ExpressionTest, EmptyLiteralEntersZero) {
  EXPECT_EQ(expression_of({"\"\""}), " 0 ");
  EXPECT_EQ(expression_of({"ASC(", "\"\"", ")"}), "(  0 ) STO 00 ( RCL 00 / ( SBR ADV - 2 ) INV LOG ) INT ");
}

TEST_F(ExpressionTest, LiteralInsideAContextKeepsTranslatingTheRange) {
  EXPECT_EQ(expression_of({"ASC(", "\"A\"", ")"}),
            "(  1 3 ) STO 00 ( RCL 00 / ( SBR ADV - 2 ) INV LOG ) INT ");
  EXPECT_EQ(expression_of({"ASC(", "\"A(\"", ")", "+", "1"}),
            "(  1 3 5 5 ) STO 00 ( RCL 00 / ( SBR ADV - 2 ) INV LOG ) INT  +  1  ");
  add_jump_target("100");
  add_function("FNA(", "FNAX", "100", "");
  EXPECT_EQ(expression_of({"FNA(", "\"AB\"", ")"}), "(  1 3 1 4 ) SBR A ");
}

// The stride of a two-dimensional subscript belongs to its own element.
TEST_F(ExpressionTest, ElementInsideTheSecondSubscriptOfAnotherKeepsParenthesesBalanced) {
  add_array("A(", "3", "5");
  add_array("B(", "2", "3");
  const std::string keys = expression_of({"A(", "I", ",", "B(", "J", ",", "K", ")", ")"});
  EXPECT_EQ(keys,
            "(  ( RCL 10  ) * 6 +  ( (  ( RCL 11  ) * 4 +  ( RCL 14 )  ) SBR ADV RC* 00 )  ) "
            "SBR PRT RC* 00 ");
  int balance = 0;
  for (char c : keys) {
    balance += c == '(' ? 1 : c == ')' ? -1 : 0;
  }
  EXPECT_EQ(balance, 0);
}

TEST_F(ExpressionTest, LetTargetElementTakesItsAddress) {
  add_array("A(", "10", "-1");
  set_line("20 LET A(I) = 5", {"20", "LET", "A(", "I", ")", "=", "5"});
  EXPECT_EQ(expression(3, 5), "( RCL 10 ) SBR PRT RCL 00 STO 03");
  EXPECT_EQ(s().array_target_flag, kTrue);
  s().array_target_flag = kFalse;
  set_line("20 IF A(I) = 5 THEN 10", {"20", "IF", "A(", "I", ")", "=", "5", "THEN", "10"});
  EXPECT_EQ(expression(3, 5), "( RCL 10 ) SBR PRT RC* 00 ");
  EXPECT_EQ(s().array_target_flag, kFalse);
}

TEST_F(ExpressionTest, TwoDimensionalLetTarget) {
  add_array("A(", "3", "5");
  set_line("20 LET A(I,J) = 0", {"20", "LET", "A(", "I", ",", "J", ")", "=", "0"});
  EXPECT_EQ(expression(3, 7), "(  ( RCL 10  ) * 6 +  ( RCL 11 )  ) SBR PRT RCL 00 STO 03");
}

// Only the target itself takes the target form; an element in its
// subscript is fetched.
TEST_F(ExpressionTest, ElementInsideTheSubscriptOfALetTargetIsFetched) {
  add_array("A(", "10", "-1");
  add_array("B(", "10", "-1");
  set_line("20 LET A(B(1)) = 5", {"20", "LET", "A(", "B(", "1", ")", ")", "=", "5"});
  EXPECT_EQ(expression(3, 7), "( (  1  ) SBR ADV RC* 00 ) SBR PRT RCL 00 STO 03");
}

TEST_F(ExpressionTest, PowerStaysPowerWhenARangeIsTranslatedTwice) {
  set_line("20 LET X = Y = I ^ 2", {"20", "LET", "X", "=", "Y", "=", "I", "^", "2"});
  EXPECT_EQ(expression(7, 9), "RCL 10  Y^X  2  ");
  EXPECT_EQ(expression(7, 9), "RCL 10  Y^X  2  ");
}

TEST_F(ExpressionTest, ContextsOfALineCarryOverBetweenItsRanges) {
  add_array("A(", "10", "-1");
  set_line("20 PRINT A(I) ; X", {"20", "PRINT", "A(", "I", ")", ";", "X"});
  EXPECT_EQ(expression(3, 4), "( RCL 10 ");
  EXPECT_EQ(s().call_context_depth, 1);
  EXPECT_EQ(expression(5, 5), ") SBR PRT RC* 00 ");
  EXPECT_EQ(s().call_context_depth, 0);
  EXPECT_EQ(expression(7, 6), "");
}

TEST_F(ExpressionTest, The51stOpenContextIsInternalError9) {
  s().TokenList.clear();
  for (int i = 3; i <= 53; ++i) {
    s().TokenList(i) = "(";
  }
  s().call_context_depth = 0;
  try {
    expression(3, 53);
    FAIL();
  } catch (const RuntimeFailure& e) {
    EXPECT_EQ(e.number, 9);
  }
}

TEST(IsArrayNameTest, FirstMatchingArray) {
  Pass2Env e;
  e.add_array("A(", "3", "-1");
  e.add_array("B$(", "3", "-1");
  EXPECT_EQ(is_array_name(e.s(), "B$("), 2);
  EXPECT_EQ(is_array_name(e.s(), "A("), 1);
  EXPECT_EQ(is_array_name(e.s(), "SIN("), 0);
  EXPECT_EQ(is_array_name(e.s(), ""), 0);
}

}  // namespace
}  // namespace zyl59::test
