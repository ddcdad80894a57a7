// SWAP: the four forms of operands, the exchange keys and the checks.
#include <gtest/gtest.h>

#include <string>

#include "tests/pass2/remaining_support.h"

namespace zyl59::test {
namespace {

// I, J, A, B, C, B$, F%, G% in registers 10 to 17; X (label PRT) and Y
// (label ADV) numeric arrays, A$ a text array (label DSZ), Z dimensioned
// (3,5) (label WRT).
void declare_program(Pass2Env& e) {
  for (const char* v : {"I", "J", "A", "B", "C", "B$", "F%", "G%"}) {
    e.add_variable(v);
  }
  e.add_array("X(", "10", "-1");
  e.add_array("Y(", "10", "-1");
  e.add_array("A$(", "10", "-1");
  e.add_array("Z(", "3", "5");
}

struct Case {
  const char* line;
  const char* keys;
  int errors;
};

void expect_cases(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    Pass2Env e;
    declare_program(e);
    EXPECT_EQ(translate_one(e, c->line), c->keys) << c->line;
    EXPECT_EQ(e.s().error_count, c->errors) << c->line;
  }
}

TEST(SwapTest, FourFormsOfOperands) {
  const Case cases[] = {
      {"10 SWAP A, B", " RCL 12 EXC 13 STO 12\r\n", 0},
      {"10 SWAP X(I), B", "( RCL 10 )  SBR PRT RCL 00 STO 02  RC* 00 EXC 13 ST* 00\r\n", 0},
      {"10 SWAP X(I), Y(J)",
       "( RCL 10 )  SBR PRT RCL 00 STO 02 ( RCL 11 )  SBR ADV RC* 02 EX* 00 ST* 02\r\n", 0},
      {"10 SWAP A$(1), B$", "(  1  )  SBR DSZ RCL 00 STO 02  RC* 00 EXC 15 ST* 00\r\n", 0},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

// Mend: the scalar is recalled after the element's address is computed,
// so that the element receives the scalar and not its own address.
TEST(SwapTest, ScalarWithElementRecallsTheScalarLast) {
  const Case cases[] = {
      {"10 SWAP A, X(I)", "( RCL 10 )  SBR PRT RCL 12 EX* 00 STO 12\r\n", 0},
      {"10 SWAP B$, A$(I+1)", "( RCL 10  +  1  )  SBR DSZ RCL 15 EX* 00 STO 15\r\n", 0},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

// Mend: an operand ends at a comma outside its parentheses, so an element
// of a two-dimensional array takes both subscripts.
TEST(SwapTest, TwoDimensionalElements) {
  const Case cases[] = {
      {"10 SWAP Z(I,J), A",
       "(  ( RCL 10  ) * 6 +  ( RCL 11 )  )  SBR WRT RCL 00 STO 02  RC* 00 EXC 12 ST* 00\r\n",
       0},
      {"10 SWAP A, Z(1,J)",
       "(  (  1   ) * 6 +  ( RCL 11 )  )  SBR WRT RCL 12 EX* 00 STO 12\r\n", 0},
      {"10 SWAP X(I), Z(I,J)",
       "( RCL 10 )  SBR PRT RCL 00 STO 02 (  ( RCL 10  ) * 6 +  ( RCL 11 )  )  SBR WRT RC* 02 "
       "EX* 00 ST* 02\r\n",
       0},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

TEST(SwapTest, TwoParameterCallInsideASubscript) {
  Pass2Env e;
  declare_program(e);
  e.add_jump_target("5");
  declare_function(e, 1, "FNB(", "FNBX", "5", "FNBY");
  e.s().user_function_count = 1;
  EXPECT_EQ(translate_one(e, "10 SWAP X(FNB(I,J)), A"),
            "( ( RCL 10  ) OP 21 ST* 01 ( RCL 11 ) SBR A  OP 31 )  SBR PRT RCL 00 STO 02  RC* 00 "
            "EXC 12 ST* 00\r\n");
  EXPECT_EQ(e.s().error_count, 0);
}

// The keys are written as far as the rules go, then STATEMENT ERROR.
TEST(SwapTest, MalformedStatements) {
  const Case cases[] = {
      {"10 SWAP A, B$", " RCL 12 EXC 15 STO 12\r\n", 1},
      {"10 SWAP A, B, C", " RCL 12 EXC 13 STO 12\r\n", 1},
      {"10 SWAP F%, G%", " RCL 16 EXC 17 STO 16\r\n", 1},
      {"10 SWAP X(I), B$", "( RCL 10 )  SBR PRT RCL 00 STO 02  RC* 00 EXC 15 ST* 00\r\n", 1},
      {"10 SWAP A$(1), X(2)",
       "(  1  )  SBR DSZ RCL 00 STO 02 (  2  )  SBR PRT RC* 02 EX* 00 ST* 02\r\n", 1},
      // One operand: nothing follows its recall and the line stays open.
      {"10 SWAP A", " RCL 12", 1},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

// Mend: fewer than two variable operands is a STATEMENT ERROR; an operand
// that is no variable writes nothing.
TEST(SwapTest, OperandsThatAreNoVariables) {
  const Case cases[] = {
      {"10 SWAP", "", 1},
      {"10 SWAP A, 5", " RCL 12", 1},
      {"10 SWAP 5, A", "", 1},
      {"10 SWAP A, SIN(B)", " RCL 12", 1},
      {"10 SWAP X(1) + 1, A", "", 1},
  };
  expect_cases(std::begin(cases), std::end(cases));
}

TEST(SwapTest, StatementErrorAtColumnOne) {
  Pass2Env e;
  declare_program(e);
  translate_one(e, "10 SWAP A, B$");
  EXPECT_EQ(e.row(1), " RCL 12 EXC 15 STO 12");
  EXPECT_EQ(e.row(2), "^ STATEMENT ERROR");
  Pass2Env f;
  declare_program(f);
  translate_one(f, "10 SWAP A");
  EXPECT_EQ(f.row(1), " RCL 12");
  EXPECT_EQ(f.row(2), "^ STATEMENT ERROR");
}

}  // namespace
}  // namespace zyl59::test
