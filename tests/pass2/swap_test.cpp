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

// While the second element's address is computed, register 02 holds the
// first's. When the second subscript calls a routine that may write
// register 02, the first address waits on the function stack instead; when
// the routine clears all registers, no keying holds it and the statement
// is refused. FNC (label A, one parameter) writes the registers of the
// case; FNB (label B) has two parameters.
TEST(SwapTest, FirstAddressWaitsOnTheStackWhenTheSecondSubscriptWritesRegister2) {
  const int r2 = written_register_bit(2);
  const int r3 = written_register_bit(3);
  const WritingCallCase cases[] = {
      {"10 SWAP X(I), Y(FNC(J))", r3,
       "( RCL 10 )  SBR PRT RCL 00 STO 02 ( ( RCL 11 ) SBR A )  SBR ADV RC* 02 EX* 00 ST* 02\r\n"},
      {"10 SWAP X(I), Y(FNC(J))", r2,
       "( RCL 10 )  SBR PRT RCL 00 OP 21 ST* 01 ( ( RCL 11 ) SBR A )  SBR ADV RC* 01 OP 31 STO 02 "
       "RC* 02 EX* 00 ST* 02\r\n"},
      {"10 SWAP X(I), Z(1,FNC(J))", r2,
       "( RCL 10 )  SBR PRT RCL 00 OP 21 ST* 01 (  (  1   ) * 6 +  ( ( RCL 11 ) SBR A )  )  "
       "SBR WRT RC* 01 OP 31 STO 02 RC* 02 EX* 00 ST* 02\r\n"},
      // A call in the first subscript runs before the address is held; the
      // second operand a scalar holds nothing across a call.
      {"10 SWAP X(FNC(I)), Y(J)", r2,
       "( ( RCL 10 ) SBR A )  SBR PRT RCL 00 STO 02 ( RCL 11 )  SBR ADV RC* 02 EX* 00 ST* 02\r\n"},
      {"10 SWAP A, X(FNC(J))", r2, "( ( RCL 11 ) SBR A )  SBR PRT RCL 12 EX* 00 STO 12\r\n"},
      // The push of the address counts toward the function stack, which
      // ends at register 99: 94 is the last register used.
      {"10 SWAP X(I), Y(FNC(1) + FNB(1, FNB(2, FNB(3, FNB(4, 5)))))", r2, nullptr},
      {"10 SWAP X(I), Y(FNC(1) + FNB(1, FNB(2, FNB(3, FNB(4, FNB(5, 6))))))", r2, nullptr, 1},
      {"10 SWAP X(I), Y(FNC(J))", kClearsAllRegisters, "", 1},
  };
  for (const WritingCallCase& c : cases) {
    Pass2Env e;
    declare_program(e);
    e.add_writing_functions("FNC(", c.writes);
    e.s().last_register_used = 94;
    const std::string keys = translate_one(e, c.line);
    if (c.keys != nullptr) {
      EXPECT_EQ(keys, c.keys) << c.line;
    }
    EXPECT_EQ(e.s().error_count, c.errors) << c.line << "\n" << keys;
  }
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
