// LET and PRINT, one statement at a time: the line is tokenized as pass two
// does and translated; the block's keystroke lines are compared byte for
// byte.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/failures.h"
#include "pass1/pass1.h"
#include "pass2/let_statement.h"
#include "pass2/pass2.h"
#include "tests/pass2/pass2_fixture.h"

namespace zyl59::test {
namespace {

// The symbol tables of one case: scalar variables from register 10 in the
// order given (blank-separated), arrays "NAME( b1 b2", flag names.
struct Tables {
  std::string variables;
  std::vector<std::string> arrays = {};
  std::vector<std::string> flags = {};
};

void fill(Pass2Env& e, const Tables& t) {
  std::istringstream vars(t.variables);
  for (std::string v; vars >> v;) {
    e.add_variable(v);
  }
  for (const std::string& a : t.arrays) {
    std::istringstream in(a);
    std::string name, b1, b2;
    in >> name >> b1 >> b2;
    e.add_array(name, b1, b2);
  }
  for (const std::string& f : t.flags) {
    e.s().FlagTable(e.s().flag_count++) = f;
  }
  // The routines placed ahead of the program: arrays from label PRT down,
  // then the stack set-up and the digit-count routine.
  e.s().stack_routine_number = e.s().array_count + 1;
  e.s().digit_routine_number = e.s().array_count + 2;
}

// Translates one line; gives back its block after the header.
std::string translate(Pass2Env& e, const std::string& text) {
  e.s().current_line = text;
  e.s().line_count += 1;
  translate_line(e.run());
  const std::string l = e.listing();
  const std::string head = "\r\n{BASIC line #" + text.substr(0, text.find(' ')) + "}\r\n";
  EXPECT_EQ(l.substr(0, head.size()), head) << text;
  return l.substr(std::min(head.size(), l.size()));
}

struct Case {
  const char* line;
  Tables tables;
  const char* keys;
  int errors = 0;
  const char* rounding = " ";
};

void run_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    Pass2Env e;
    fill(e, c.tables);
    e.s().rounding_sequence = c.rounding;
    EXPECT_EQ(translate(e, c.line), c.keys) << c.line;
    EXPECT_EQ(e.s().error_count, c.errors) << c.line;
    EXPECT_EQ(e.s().array_target_flag, kFalse) << c.line;
  }
}

const Tables kIJAB{"I J A B C"};  // I 10, J 11, A 12, B 13, C 14

// --- LET ------------------------------------------------------------------

TEST(LetTest, WorkedLines) {
  run_cases({
      {"10 LET A = B + 1", kIJAB, "( RCL 13  +  1   ) STO 12\r\n"},
      {"10 LET A(I) = 5",
       {"I J", {"A( 10 -1"}},
       "( ( RCL 10 ) SBR PRT RCL 00 STO 03 ) (  5   ) ST* 03 \r\n"},
      {"10 LET A(I,J) = 0",
       {"I J", {"A( 3 5"}},
       "( (  ( RCL 10  ) * 6 +  ( RCL 11 )  ) SBR PRT RCL 00 STO 03 ) (  0   ) ST* 03 \r\n"},
      {"10 LET A = B = 0", kIJAB, "(  0   ) STO 12\r\n(  0   ) STO 13\r\n"},
      {"10 LET F% = 1", {"F%", {}, {"D%", "E%", "F%"}}, "STF 2\r\n"},
  });
}

TEST(LetTest, DisplayRoundComesBeforeEveryStore) {
  const char* round = " EE INV EE ";
  run_cases({
      {"10 LET A = B + 1", kIJAB, "( RCL 13  +  1   ) EE INV EE STO 12\r\n", 0, round},
      {"10 LET A(I) = 5",
       {"I J", {"A( 10 -1"}},
       "( ( RCL 10 ) SBR PRT RCL 00 STO 03 ) (  5   ) EE INV EE ST* 03 \r\n",
       0,
       round},
      {"10 LET C$ = A$ & B$",
       {"A$ B$ C$"},
       "( ( ( ( RCL 10  + RCL 11  / SBR ADV INV LOG STO 02 ) * RCL 02 + . 5 ) INT "
       "/ ( ( SBR ADV / 2 - 5 ) STO 02 IXI + RCL 02 ) INV LOG ) INT  ) EE INV EE "
       "STO 12\r\n",
       0,
       round},
      // A flag has no register store.
      {"10 LET F% = 1", {"F%", {}, {"F%"}}, "STF 0\r\n", 0, round},
  });
}

// A right-hand side that calls nothing and names no target gives every
// target the same value: each line computes it again.
TEST(LetTest, SeveralTargetsComputeTheRightHandSideEach) {
  run_cases({
      {"10 LET A = B = C + 1", kIJAB, "( RCL 14  +  1   ) STO 12\r\n( RCL 14  +  1   ) STO 13\r\n"},
      // A power stays a power in every line.
      {"10 LET A = B = C ^ 2", kIJAB,
       "( RCL 14  Y^X  2   ) STO 12\r\n( RCL 14  Y^X  2   ) STO 13\r\n"},
      {"10 LET A(I) = B = 5",
       {"I B", {"A( 10 -1"}},
       "( ( RCL 10 ) SBR PRT RCL 00 STO 03 ) (  5   ) ST* 03 \r\n(  5   ) STO 11\r\n"},
      {"10 LET F% = A = 1", {"F% A", {}, {"F%"}}, "STF 0\r\n(  1   ) STO 11\r\n"},
  });
}

TEST(LetTest, FlagTargets) {
  const Tables flags{"F% X", {}, {"D%", "E%", "F%"}};
  run_cases({
      // One constant: 0 clears the flag, any other value sets it. The
      // tokenizer writes "0 -" for the minus after "=".
      {"10 LET F% = -1", flags, "STF 2\r\n"},
      {"10 LET F% = 0", flags, "INV STF 2\r\n"},
      {"10 LET F% = -0", flags, "INV STF 2\r\n"},
      {"10 LET F% = 0.0", flags, "INV STF 2\r\n"},
      {"10 LET F% = 2", flags, "STF 2\r\n"},
      {"10 LET F% = +1", flags, "STF 2\r\n"},
      {"10 LET F% = .5", flags, "STF 2\r\n"},
      {"10 LET F% = 1E-5", flags, "STF 2\r\n"},
      // Anything else sets nothing.
      {"10 LET F% = 0 + 1", flags, "\r\n", 1},
      {"10 LET F% = X", flags, "\r\n", 1},
      {"10 LET F% = \"1\"", flags, "\r\n", 1},
      // A flag name that is no flag: flag number -1.
      {"10 LET G% = 1", flags, "STF-1\r\n"},
  });
}

TEST(LetTest, TypeCheck) {
  run_cases({
      {"10 LET A = B$", {"I J A B$"}, "( RCL 13  ) STO 12\r\n", 1},
      {"10 LET A$ = 5", {"I J A$"}, "(  5   ) STO 12\r\n"},
      {"10 LET A$ = B", {"I J A$ B"}, "( RCL 13  ) STO 12\r\n"},
      {"10 LET A = \"X\"", {"I J A"}, "(  4 4 ) STO 12\r\n"},
      {"10 LET A$ = \"TEXT\"", {"I J A$"}, "(  3 7 1 7 4 4 3 7 ) STO 12\r\n"},
      // Only five characters fit a register.
      {"10 LET A$ = \"TEXTS!\"", {"I J A$"}, "(  3 7 1 7 4 4 3 7 3 6 ) STO 12\r\n"},
      {"10 LET A$ = \"\"", {"I J A$"}, "(  0  ) STO 12\r\n"},
      {"10 LET A(I) = B$",
       {"I B$", {"A( 10 -1"}},
       "( ( RCL 10 ) SBR PRT RCL 00 STO 03 ) ( RCL 11  ) ST* 03 \r\n",
       1},
      // A text and a numeric target on one line: the numeric one is refused.
      {"10 LET A$ = B = \"X\"", {"A$ B"}, "(  4 4 ) STO 10\r\n(  4 4 ) STO 11\r\n", 1},
  });
}

// ASC( ... ) is a number whatever its operand; a text outside it still
// makes the right-hand side a text.
TEST(LetTest, TheCodeOfATextIsANumber) {
  run_cases({
      {"10 LET N = ASC(A$)", {"A$ N"},
       "( ( RCL 10 ) STO 00 ( RCL 00 / ( SBR ADV - 2 ) INV LOG ) INT  ) STO 11\r\n"},
      {"10 LET N = 2 * ASC(CHR$(A$))", {"A$ N"},
       "(  2   * ( ( RCL 10 ) IXI INT ) STO 00 ( RCL 00 / ( SBR ADV - 2 ) INV LOG ) INT  ) STO 11\r\n"},
      {"10 LET A$ = ASC(A$)", {"A$"},
       "( ( RCL 10 ) STO 00 ( RCL 00 / ( SBR ADV - 2 ) INV LOG ) INT  ) STO 10\r\n"},
      {"10 LET N = ASC(A$) + B$", {"A$ N B$"},
       "( ( RCL 10 ) STO 00 ( RCL 00 / ( SBR ADV - 2 ) INV LOG ) INT  + RCL 12  ) STO 11\r\n", 1},
  });
}

TEST(LetTest, NamesThatCannotBeAssigned) {
  run_cases({
      {"10 LET PI = 1", {"X"}, "(  1  \r\n", 1},
      {"10 LET FNA = 1", {"FNA"}, "(  1   ) STO 10\r\n", 1},
      {"10 LET SIN(X) = 1", {"X"}, "( ( RCL 10 ) SIN  ) (  1   ) ST* 00 \r\n", 1},
      {"10 LET FNA(X) = 1", {"X"}, "( ( RCL 10 )  ) (  1   ) ST* 00 \r\n", 1},
      // A name that is no variable gets no store.
      {"10 LET Q = 1", {"X"}, "(  1  \r\n"},
  });
  // Inside a multi-line function its result name is an ordinary target.
  Pass2Env e;
  fill(e, {"FNAX FNA"});
  e.add_function("FNA(", "FNAX", "5", "");
  e.s().first_parameter_name = "X";
  e.s().in_function_flag = kTrue;
  EXPECT_EQ(translate(e, "10 LET FNA = X"), "( RCL 10  ) STO 11\r\n");
  EXPECT_EQ(e.s().error_count, 0);
}

TEST(LetTest, ElementsInsideTheTargetsSubscriptAreFetched) {
  run_cases({
      {"10 LET A(B(I)) = 1",
       {"I", {"A( 10 -1", "B( 10 -1"}},
       "( ( ( RCL 10 ) SBR ADV RC* 00 ) SBR PRT RCL 00 STO 03 ) (  1   ) ST* 03 \r\n"},
  });
}

TEST(LetTest, NineTargetsFitTheTableATenthDoesNot) {
  Pass2Env e;
  fill(e, {"A B C D E F G H K"});
  std::string expected;
  for (int reg = 10; reg <= 18; ++reg) {
    expected += "(  0   ) STO " + std::to_string(reg) + "\r\n";
  }
  EXPECT_EQ(translate(e, "10 LET A = B = C = D = E = F = G = H = K = 0"), expected);
  EXPECT_EQ(e.s().let_target_count, 9);

  Pass2Env ten;
  fill(ten, {"A B C D E F G H K L"});
  ten.s().current_line = "10 LET A = B = C = D = E = F = G = H = K = L = 0";
  ten.s().line_count = 1;
  try {
    translate_line(ten.run());
    ADD_FAILURE() << "a tenth target fits";
  } catch (const RuntimeFailure& f) {
    EXPECT_EQ(f.number, 9);
  }
}

TEST(LetTest, ParseTargetsFillsTheTable) {
  Pass2Env e;
  fill(e, {"A B I", {"C( 10 -1"}});
  e.s().current_line = "10 LET A = C(I) = B = 1";
  tokenize_line(e.run());
  e.s().lookup_name = "X";
  const LetLine let = parse_let_targets(e.run());
  EXPECT_EQ(e.s().let_target_count, 3);
  EXPECT_EQ(let.last_equals_position, 10);
  EXPECT_EQ(let.right_hand_side_type, "*");
  const char* expected[4][3] = {
      {"", "", ""}, {"A", " 3", " 3"}, {"C(", " 5", " 7"}, {"B", " 9", " 9"}};
  for (int n = 1; n <= 3; ++n) {
    for (int f = 0; f <= 2; ++f) {
      EXPECT_EQ(e.s().LetTargetTable(n, f), expected[n][f]) << n << "," << f;
    }
  }
  // The right-hand side's first token was counted as a fourth record.
  EXPECT_EQ(e.s().LetTargetTable(4, 0), "1");
  EXPECT_EQ(e.s().lookup_name, "1");
}

// Mend: when the right-hand side names a target, the targets after the
// first take the first target's value instead of computing it again with
// the value just stored.
TEST(LetTest, LaterTargetsTakeTheFirstTargetsValueWhenTheRightHandSideNamesOne) {
  const Tables tables{"I J A B C", {"D( 10 -1"}};
  run_cases({
      {"10 LET A = B = A + 1", tables, "( RCL 12  +  1   ) STO 12\r\nRCL 12 STO 13\r\n"},
      {"10 LET A = B = C = B * 2", tables,
       "( RCL 13  *  2   ) STO 12\r\nRCL 12 STO 13\r\nRCL 12 STO 14\r\n"},
      {"10 LET A = D(I) = A + 1", tables,
       "( RCL 12  +  1   ) STO 12\r\n( ( RCL 10 ) SBR PRT RCL 00 STO 03 ) RCL 12 ST* 03 \r\n"},
      {"10 LET A = B = A + 1", tables,
       "( RCL 12  +  1   ) EE INV EE STO 12\r\nRCL 12 EE INV EE STO 13\r\n", 0, " EE INV EE "},
      {"10 LET A$ = B$ = A$ & \"X\"",
       {"A$ B$"},
       "( ( ( ( RCL 10  +  4 4 / SBR ADV INV LOG STO 02 ) * RCL 02 + . 5 ) INT "
       "/ ( ( SBR ADV / 2 - 5 ) STO 02 IXI + RCL 02 ) INV LOG ) INT  ) STO 10\r\n"
       "RCL 10 STO 11\r\n"},
      // The first target an element: the display still holds the value
      // it stored.
      {"10 LET D(I) = B = D(I) + 1", tables,
       "( ( RCL 10 ) SBR PRT RCL 00 STO 03 ) ( ( RCL 10 ) SBR PRT RC* 00  +  1   ) ST* 03 \r\n"
       "STO 13\r\n"},
      // The first target a flag, which stores no value: refused, only its
      // own line.
      {"10 LET F% = A = 1 + A", {"F% A", {}, {"F%"}}, "\r\n", 2},
  });
}

// The first target's register -1 (a register base below 0) is still a
// register to recall from.
TEST(LetTest, LaterTargetsRecallTheFirstAlsoAtANegativeRegister) {
  Pass2Env e;
  e.s().register_base = -1;
  fill(e, {"A B"});  // A -1, B 0
  EXPECT_EQ(translate(e, "10 LET A = B = A + 1"), "( RCL-1  +  1   ) STO-1\r\nRCL-1 STO 0\r\n");
  EXPECT_EQ(e.s().error_count, 0);
}

// Mend: a join is L * 10^dR + R, the plain concatenation.
TEST(LetTest, JoinKeysConcatenate) {
  run_cases({
      {"10 LET C$ = A$ & B$",
       {"A$ B$ C$"},
       "( ( ( ( RCL 10  + RCL 11  / SBR ADV INV LOG STO 02 ) * RCL 02 + . 5 ) INT "
       "/ ( ( SBR ADV / 2 - 5 ) STO 02 IXI + RCL 02 ) INV LOG ) INT  ) STO 12\r\n"},
      {"10 LET C$ = \"AB\" & \"CD\"",
       {"A$ B$ C$"},
       "( ( ( (  1 3 1 4 +  1 5 1 6 / SBR ADV INV LOG STO 02 ) * RCL 02 + . 5 ) INT "
       "/ ( ( SBR ADV / 2 - 5 ) STO 02 IXI + RCL 02 ) INV LOG ) INT  ) STO "
       "12\r\n"},
      // With one array the digit-count routine is labelled DSZ.
      {"10 LET A$(I) = B$ & \"X\"",
       {"I B$", {"A$( 10 -1"}},
       "( ( RCL 10 ) SBR PRT RCL 00 STO 03 ) ( ( ( ( RCL 11  +  4 4 / SBR DSZ INV LOG STO 02 ) * "
       "RCL 02 + . 5 ) INT "
       "/ ( ( SBR DSZ / 2 - 5 ) STO 02 IXI + RCL 02 ) INV LOG ) INT  ) ST* 03 \r\n"},
      {"10 LET A$ = B$ = \"A\" & C$",
       {"A$ B$ C$"},
       "( ( ( (  1 3 + RCL 12  / SBR ADV INV LOG STO 02 ) * RCL 02 + . 5 ) INT "
       "/ ( ( SBR ADV / 2 - 5 ) STO 02 IXI + RCL 02 ) INV LOG ) INT  ) STO 10\r\n"
       "( ( ( (  1 3 + RCL 12  / SBR ADV INV LOG STO 02 ) * RCL 02 + . 5 ) INT "
       "/ ( ( SBR ADV / 2 - 5 ) STO 02 IXI + RCL 02 ) INV LOG ) INT  ) STO 11\r\n"},
      {"10 LET A = B$ & C$",
       {"A B$ C$"},
       "( ( ( ( RCL 11  + RCL 12  / SBR ADV INV LOG STO 02 ) * RCL 02 + . 5 ) INT "
       "/ ( ( SBR ADV / 2 - 5 ) STO 02 IXI + RCL 02 ) INV LOG ) INT  ) STO 10\r\n",
       1},
  });
}

// Mend: an "&" inside a literal joins nothing; one outside the right-hand
// side's operands is refused.
TEST(LetTest, AmpersandInsideALiteralIsNoJoin) {
  run_cases({
      {"10 LET A$ = \"&\"", {"I J A$"}, "(  0 0 ) STO 12\r\n"},
      {"10 LET A$ = \"A&B\"", {"I J A$"}, "(  1 3 0 0 1 4 ) STO 12\r\n"},
      {"10 LET A$ = & B$", {"I J A$ B$"}, "( RCL 13  ) STO 12\r\n", 1},
  });
}

// A call that may write register 3 while it holds an element target's
// address: the address waits on the function stack, and the value in t
// while it comes off again. FNA (label A) writes the registers of the
// case, FNB (label B) has two parameters. I 10, J 11, B 12, B$ 13; A (label
// PRT) and A$ (ADV) arrays, so the digit-count routine is WRT.
TEST(LetTest, ElementTargetWaitsOnTheStackWhenTheRightHandSideWritesRegister3) {
  const int r2 = written_register_bit(2);
  const int r3 = written_register_bit(3);
  const WritingCallCase cases[] = {
      // Nothing written, or no register 3: the address stays in register 3.
      {"10 LET A(I) = FNA(J)", 0,
       "( ( RCL 10 ) SBR PRT RCL 00 STO 03 ) ( ( RCL 11 ) SBR A  ) ST* 03 \r\n"},
      {"10 LET A(I) = FNA(J)", r2,
       "( ( RCL 10 ) SBR PRT RCL 00 STO 03 ) ( ( RCL 11 ) SBR A  ) ST* 03 \r\n"},
      {"10 LET A(I) = FNA(J)", r3,
       "( ( RCL 10 ) SBR PRT RCL 00 OP 21 ST* 01 ) ( ( RCL 11 ) SBR A  ) X:T RC* 01 OP 31 STO 03 "
       "X:T ST* 03 \r\n"},
      {"10 LET A(I) = FNA(J)", r3,
       "( ( RCL 10 ) SBR PRT RCL 00 OP 21 ST* 01 ) ( ( RCL 11 ) SBR A  ) X:T RC* 01 OP 31 STO 03 "
       "X:T EE INV EE ST* 03 \r\n",
       0, " EE INV EE "},
      // A call inside the target's subscript runs before the address is held.
      {"10 LET A(FNA(I)) = J", r3,
       "( ( ( RCL 10 ) SBR A ) SBR PRT RCL 00 STO 03 ) ( RCL 11  ) ST* 03 \r\n"},
      // FNA runs once: B takes the value from the display.
      {"10 LET A(I) = B = FNA(J)", r3,
       "( ( RCL 10 ) SBR PRT RCL 00 OP 21 ST* 01 ) ( ( RCL 11 ) SBR A  ) X:T RC* 01 OP 31 STO 03 "
       "X:T ST* 03 \r\nSTO 12\r\n"},
      {"10 LET A$(I) = B$ & CHR$(FNA(J))", r3,
       "( ( RCL 10 ) SBR ADV RCL 00 OP 21 ST* 01 ) ( ( ( ( RCL 13  + ( ( RCL 11 ) SBR A ) IXI INT "
       " / SBR WRT INV LOG STO 02 ) * RCL 02 + . 5 ) INT "
       "/ ( ( SBR WRT / 2 - 5 ) STO 02 IXI + RCL 02 ) INV LOG ) INT  ) X:T RC* 01 OP 31 STO 03 X:T ST* 03 "
       "\r\n"},
      // The push of the address counts toward the function stack, which
      // ends at register 99: 94 is the last register used.
      {"10 LET A(I) = FNA(1) + FNB(1, FNB(2, FNB(3, FNB(4, 5))))", r3, nullptr},
      {"10 LET A(I) = FNA(1) + FNB(1, FNB(2, FNB(3, FNB(4, FNB(5, 6)))))", r3, nullptr, 1},
      {"10 LET A(I) = FNA(1) + FNB(1, FNB(2, FNB(3, FNB(4, FNB(5, 6)))))", r2, nullptr},
      // A routine that clears all registers clears the stack too: refused.
      {"10 LET A(I) = FNA(J)", kClearsAllRegisters, "", 1},
      {"10 LET A(I) = J + 1 + FNA(J)", kClearsAllRegisters | r3, "", 1},
      {"10 LET A(I) = B = FNA(J)", kClearsAllRegisters, "", 1},
  };
  for (const WritingCallCase& c : cases) {
    Pass2Env e;
    fill(e, {"I J B B$", {"A( 10 -1", "A$( 10 -1"}});
    e.add_writing_functions("FNA(", c.writes);
    e.s().rounding_sequence = c.rounding;
    e.s().last_register_used = 94;
    const std::string keys = translate(e, c.line);
    if (c.keys != nullptr) {
      EXPECT_EQ(keys, c.keys) << c.line;
    }
    EXPECT_EQ(e.s().error_count, c.errors) << c.line << "\n" << keys;
    EXPECT_EQ(e.s().stacked_target_flag, kFalse) << c.line;
    EXPECT_EQ(e.s().no_sound_keying_flag, kFalse) << c.line;
  }
}

// Mend: a right-hand side that calls a function or RND, or that a later
// target's subscript may change by a call, is computed once, on the first
// target's line; the later targets take its value in their order, from
// the first target's register, from the display, or from register 2 or
// the function stack where later subscripts are computed in between. FNA
// (label A) writes the registers of the case; I 10, J 11, B 12, B$ 13,
// C 14; arrays A (PRT) and A$ (ADV).
TEST(LetTest, SeveralTargetsTakeOneValueComputedOnce) {
  const int r2 = written_register_bit(2);
  const WritingCallCase cases[] = {
      {"10 LET B = C = FNA(J)", 0, "( ( RCL 11 ) SBR A  ) STO 12\r\nRCL 12 STO 14\r\n"},
      {"10 LET B = C = RND(1)", 0,
       "( (  1  ) PGM 15 SBR DMS  ) STO 12\r\nRCL 12 STO 14\r\n"},
      {"10 LET B = A(I) = FNA(J)", 0,
       "( ( RCL 11 ) SBR A  ) STO 12\r\n( ( RCL 10 ) SBR PRT RCL 00 STO 03 ) RCL 12 ST* 03 \r\n"},
      {"10 LET A(I) = B = C = FNA(J)", 0,
       "( ( RCL 10 ) SBR PRT RCL 00 STO 03 ) ( ( RCL 11 ) SBR A  ) ST* 03 \r\nSTO 12\r\n"
       "STO 14\r\n"},
      {"10 LET A(I) = B = FNA(J)", 0,
       "( ( RCL 10 ) SBR PRT RCL 00 STO 03 ) ( ( RCL 11 ) SBR A  ) EE INV EE ST* 03 \r\n"
       "EE INV EE STO 12\r\n",
       0, " EE INV EE "},
      {"10 LET A(I) = A(J) = FNA(J)", 0,
       "( ( RCL 10 ) SBR PRT RCL 00 STO 03 ) ( ( RCL 11 ) SBR A  ) ST* 03 STO 02\r\n"
       "( ( RCL 11 ) SBR PRT RCL 00 STO 03 ) RCL 02 ST* 03 \r\n"},
      {"10 LET B$ = A$(I) = \"A\" & CHR$(FNA(J))", 0,
       "( ( ( (  1 3 + ( ( RCL 11 ) SBR A ) IXI INT  / SBR WRT INV LOG STO 02 ) * RCL 02 + . 5 ) "
       "INT / ( ( SBR WRT / 2 - 5 ) STO 02 IXI + RCL 02 ) INV LOG ) INT  ) STO 13\r\n"
       "( ( RCL 10 ) SBR ADV RCL 00 STO 03 ) RCL 13 ST* 03 \r\n"},
      // A later subscript's call may change C: the value waits in register
      // 2, or on the function stack where the call may write register 2.
      {"10 LET B = A(FNA(I)) = C", 0,
       "( RCL 14  ) STO 12 STO 02\r\n( ( ( RCL 10 ) SBR A ) SBR PRT RCL 00 STO 03 ) RCL 02 ST* 03 "
       "\r\n"},
      {"10 LET B = A(FNA(I)) = C", r2,
       "( RCL 14  ) STO 12 OP 21 ST* 01\r\n( ( ( RCL 10 ) SBR A ) SBR PRT RCL 00 STO 03 ) RC* 01 "
       "ST* 03 OP 31\r\n"},
      {"10 LET A(I) = B = A(FNA(J)) = C", r2,
       "( ( RCL 10 ) SBR PRT RCL 00 STO 03 ) ( RCL 14  ) ST* 03 OP 21 ST* 01\r\nRC* 01 STO 12\r\n"
       "( ( ( RCL 11 ) SBR A ) SBR PRT RCL 00 STO 03 ) RC* 01 ST* 03 OP 31\r\n"},
      // A call that may clear the stack's pointer too: no keying holds it.
      {"10 LET B = A(FNA(I)) = C", kClearsAllRegisters, "", 1},
      // A constant reads nothing a call could change: computed again.
      {"10 LET B = A(FNA(I)) = 5", r2,
       "(  5   ) STO 12\r\n( ( ( RCL 10 ) SBR A ) SBR PRT RCL 00 STO 03 ) (  5   ) ST* 03 \r\n"},
  };
  for (const WritingCallCase& c : cases) {
    Pass2Env e;
    fill(e, {"I J B B$ C", {"A( 10 -1", "A$( 10 -1"}});
    e.add_writing_functions("FNA(", c.writes);
    e.s().rounding_sequence = c.rounding;
    const std::string keys = translate(e, c.line);
    EXPECT_EQ(keys, c.keys) << c.line;
    EXPECT_EQ(e.s().error_count, c.errors) << c.line << "\n" << keys;
    EXPECT_EQ(e.s().array_target_flag, kFalse) << c.line;
  }
}

// A two-argument call holds its pushed first argument and the stack's
// pointer while its second argument is computed: a routine called there
// must not clear them. FNA (label A) clears all registers, FNB (label B)
// has two parameters; B 10.
TEST(LetTest, SecondArgumentThatClearsAllRegistersIsRefused) {
  const int all = kClearsAllRegisters;
  const WritingCallCase cases[] = {
      {"10 LET B = FNB(1, FNA(2))", all, "", 1},
      {"10 LET B = FNB(1, 2 + FNB(3, FNA(4)))", all, "", 1},
      {"10 LET B = FNB(FNA(1), 2)", all,
       "( ( (  1  ) SBR A  ) OP 21 ST* 01 (  2  ) SBR B  OP 31  ) STO 10\r\n"},
      {"10 LET B = FNB(1, 2) + FNA(3)", all,
       "( (  1   ) OP 21 ST* 01 (  2  ) SBR B  OP 31  + (  3  ) SBR A  ) STO 10\r\n"},
  };
  for (const WritingCallCase& c : cases) {
    Pass2Env e;
    fill(e, {"B"});
    e.add_writing_functions("FNA(", c.writes);
    EXPECT_EQ(translate(e, c.line), c.keys) << c.line;
    EXPECT_EQ(e.s().error_count, c.errors) << c.line;
  }
}

// --- PRINT ----------------------------------------------------------------

// X 10, Y 11, A$ 12 .. I$ 20
const Tables kPrint{"X Y A$ B$ C$ D$ E$ F$ G$ H$ I$"};

TEST(PrintTest, NumbersAndTextVariables) {
  run_cases({
      {"10 PRINT", kPrint, "ADV\r\n"},
      {"10 PRINT X", kPrint, "( RCL 10 ) PRT \r\n"},
      {"10 PRINT A$", kPrint, "( RCL 12 ) OP 00 OP 1  OP 05 OP 00\r\n"},
      {"10 PRINT X;A$", kPrint, "( RCL 10 ) PRT \r\n( RCL 12 ) OP 00 OP 01 OP 05 OP 00 \r\n"},
      {"10 PRINT X;Y", kPrint, "( RCL 10 ) PRT \r\n( RCL 11 ) PRT \r\n"},
      {"10 PRINT X,Y", kPrint, "( RCL 10 ) PRT \r\n( RCL 11 ) PRT \r\n"},
      {"10 PRINT A$,B$", kPrint,
       "( RCL 12 ) OP 00 OP 01 OP 05 OP 00 \r\n( RCL 13 ) OP 00 OP 01 OP 05 OP 00 \r\n"},
      {"10 PRINT -X", kPrint, "(  0   - RCL 10 ) PRT \r\n"},
      {"10 PRINT A(I,J);X",
       {"I J X", {"A( 3 5"}},
       "( (  ( RCL 10  ) * 6 +  ( RCL 11 )  ) SBR PRT RC* 00 ) PRT \r\n( RCL 12 ) PRT \r\n"},
      {"10 PRINT (X+1)*2,Y", kPrint, "(  ( RCL 10  +  1  )  *  2  ) PRT \r\n( RCL 11 ) PRT \r\n"},
      // The codes of a literal that ends an item have no blank after them.
      {"10 PRINT X+\"A\"", kPrint, "( RCL 10  +  1 3 ) PRT \r\n"},
  });
}

TEST(PrintTest, AllTextLists) {
  run_cases({
      {"10 PRINT A$;B$;C$", kPrint,
       "( RCL 12 ) OP 00 OP 1 ( RCL 13 ) OP 2 ( RCL 14 ) OP 3  OP 05 OP 00\r\n"},
      {"10 PRINT A$;B$;C$;D$", kPrint,
       "( RCL 12 ) OP 1 ( RCL 13 ) OP 2 ( RCL 14 ) OP 3 ( RCL 15 ) OP 4  OP 05 OP 00\r\n"},
      {"10 PRINT A$;", kPrint, "( RCL 12 ) OP 00 OP 1  OP 05 OP 00\r\n"},
      {"10 PRINT CHR$(X);A$", kPrint,
       "( ( RCL 10 ) IXI INT ) OP 00 OP 1 ( RCL 12 ) OP 2  OP 05 OP 00\r\n"},
      {"10 PRINT A$(X);B$",
       {"X B$", {"A$( 10 -1"}},
       "( ( RCL 10 ) SBR PRT RC* 00 ) OP 00 OP 1 ( RCL 11 ) OP 2  OP 05 OP 00\r\n"},
      // A number item makes the list a list of single items.
      {"10 PRINT A$;X", kPrint, "( RCL 12 ) OP 00 OP 01 OP 05 OP 00 \r\n( RCL 10 ) PRT \r\n"},
  });
}

// Mend: the fifth and later items of an all-text list start a new print
// line at the first quarter.
TEST(PrintTest, AllTextListsOfMoreThanFourItems) {
  const std::string four =
      "( RCL 12 ) OP 1 ( RCL 13 ) OP 2 ( RCL 14 ) OP 3 ( RCL 15 ) OP 4  OP 05 OP 00\r\n";
  const std::string eight =
      four + "( RCL 16 ) OP 1 ( RCL 17 ) OP 2 ( RCL 18 ) OP 3 ( RCL 19 ) OP 4  OP 05 OP 00\r\n";
  run_cases({
      {"10 PRINT A$;B$;C$;D$;E$", kPrint,
       (four + "( RCL 16 ) OP 00 OP 1  OP 05 OP 00\r\n").c_str()},
      {"10 PRINT A$;B$;C$;D$;E$;F$;G$;H$", kPrint, eight.c_str()},
      {"10 PRINT A$;B$;C$;D$;E$;F$;G$;H$;I$", kPrint,
       (eight + "( RCL 20 ) OP 00 OP 1  OP 05 OP 00\r\n").c_str()},
  });
}

TEST(PrintTest, QuotedTextOverTheQuarters) {
  run_cases({
      {"10 PRINT \"ABCDEFG\"", kPrint,
       "OP 00 1 3 1 4 1 5 1 6 1 7 OP 1  2 1 2 2 0 0 0 0 0 0 OP 2 OP 05 OP 00\r\n"},
      {"10 PRINT \"ABCDE\"", kPrint, "OP 00 1 3 1 4 1 5 1 6 1 7 OP 1  OP 05 OP 00\r\n"},
      {"10 PRINT \"ABCDEFGHIJKLMNO\"", kPrint,
       "OP 00 1 3 1 4 1 5 1 6 1 7 OP 1  2 1 2 2 2 3 2 4 2 5 OP 2  2 6 2 7 2 8 2 9 3 2 OP 3  OP 05 "
       "OP 00\r\n"},
      {"10 PRINT \"ABCDEFGHIJKLMNOPQRST\"", kPrint,
       " 1 3 1 4 1 5 1 6 1 7 OP 1  2 1 2 2 2 3 2 4 2 5 OP 2  2 6 2 7 2 8 2 9 3 2 OP 3  3 3 3 4 "
       "3 5 3 6 3 7 OP 4  OP 5 OP 00\r\n"},
      {"10 PRINT \"ABCDEFGHIJKLMNOPQRSTUVWXY\"", kPrint,
       " 1 3 1 4 1 5 1 6 1 7 OP 1  2 1 2 2 2 3 2 4 2 5 OP 2  2 6 2 7 2 8 2 9 3 2 OP 3  3 3 3 4 "
       "3 5 3 6 3 7 OP 4  OP 5 OP 00\r\n"},
      {"10 PRINT \"79\"", kPrint, "OP 00 0 8 1 2 0 0 0 0 0 0 OP 1 OP 05 OP 00\r\n"},
      // A character the printer lacks prints as a blank.
      {"10 PRINT \"#\"", kPrint, "OP 00 0 0 0 0 0 0 0 0 0 0 OP 1 OP 05 OP 00\r\n"},
      // No separator after the quoted text: the next token is skipped.
      {"10 PRINT \"A\" X", kPrint, "OP 00 1 3 0 0 0 0 0 0 0 0 OP 1 OP 05 OP 00\r\n"},
      {"10 PRINT \"AB\";", kPrint, "OP 00 1 3 1 4 0 0 0 0 0 0 OP 1 OP 05 OP 00\r\n"},
      {"10 PRINT \"AB\";\"CD\"", kPrint, "OP 00 1 3 1 4 1 5 1 6 0 0 OP 1 OP 05 OP 00\r\n"},
      {"10 PRINT \"AB\",\"CD\"", kPrint,
       "OP 00 1 3 1 4 0 0 0 0 0 0 OP 1 OP 05 OP 00\r\n"
       "OP 00 1 5 1 6 0 0 0 0 0 0 OP 1 OP 05 OP 00\r\n"},
  });
}

TEST(PrintTest, LabelsBesideNumbers) {
  run_cases({
      {"10 PRINT \"AB\";X", kPrint, " 1 3 1 4 OP 04 ( RCL 10 ) OP 06 OP 00 \r\n"},
      {"10 PRINT \"ABCDEF\";X", kPrint, " 1 3 1 4 1 5 1 6 OP 04 ( RCL 10 ) OP 06 OP 00 \r\n"},
      // A text beside the label prints as text (quarter 1 and the label in
      // quarter 4), not as the number that holds its codes.
      {"10 PRINT \"AB\";A$", kPrint, "OP 00 1 3 1 4 OP 04 ( RCL 12 ) OP 01 OP 05 OP 00 \r\n"},
      {"10 PRINT \"X=\";X;\"Y=\";Y", kPrint,
       " 4 4 6 4 OP 04 ( RCL 10 ) OP 06 OP 00 \r\n 4 5 6 4 OP 04 ( RCL 11 ) OP 06 OP 00 \r\n"},
      {"10 PRINT \"AB\";X;Y", kPrint,
       " 1 3 1 4 OP 04 ( RCL 10 ) OP 06 OP 00 \r\n( RCL 11 ) PRT \r\n"},
  });
}

// Mend: a PRINT that loads the quarters clears them after its print, so
// that a shorter text printed later shows nothing of this one.
TEST(PrintTest, QuartersAreClearedAfterEveryPrint) {
  run_cases({
      {"10 PRINT \"ABCDEFGHIJKL\",\"HI\"", kPrint,
       "OP 00 1 3 1 4 1 5 1 6 1 7 OP 1  2 1 2 2 2 3 2 4 2 5 OP 2  2 6 2 7 0 0 0 0 0 0 OP 3 OP 05 "
       "OP 00\r\n"
       "OP 00 2 3 2 4 0 0 0 0 0 0 OP 1 OP 05 OP 00\r\n"},
      {"10 PRINT \"X=\";X", kPrint, " 4 4 6 4 OP 04 ( RCL 10 ) OP 06 OP 00 \r\n"},
      {"10 PRINT \"ABCDE\"", kPrint, "OP 00 1 3 1 4 1 5 1 6 1 7 OP 1  OP 05 OP 00\r\n"},
      // A label never printed (TAB plots without it) is cleared at the end.
      {"10 PRINT \"AB\";TAB(5);\"*\"", kPrint, " 1 3 1 4 OP 04 ( (  5  ) OP 07 ) \r\nOP 00\r\n"},
      {"10 PRINT \"AB\";TAB(5);\"*\";X", kPrint,
       " 1 3 1 4 OP 04 ( (  5  ) OP 07 ) \r\n( RCL 10 ) OP 06 OP 00 \r\n"},
      {"10 PRINT \"ABCDEFGHIJKLMNOPQRST\"", kPrint,
       " 1 3 1 4 1 5 1 6 1 7 OP 1  2 1 2 2 2 3 2 4 2 5 OP 2  2 6 2 7 2 8 2 9 3 2 OP 3  3 3 3 4 "
       "3 5 3 6 3 7 OP 4  OP 5 OP 00\r\n"},
      // These clear the quarters after their print too.
      {"10 PRINT A$", kPrint, "( RCL 12 ) OP 00 OP 1  OP 05 OP 00\r\n"},
      {"10 PRINT X;A$", kPrint, "( RCL 10 ) PRT \r\n( RCL 12 ) OP 00 OP 01 OP 05 OP 00 \r\n"},
  });
}

// Mend: the quarters that OP 01 to OP 04 load hold the calculator's pending
// operations while an expression is worked out, so a print line that loads
// fewer than four quarters clears them (OP 00) before its first quarter is
// loaded, once the value of that quarter is computed. Lines that load all
// four, a number beside a label (OP 06 shows quarter 4 alone), PRT and TAB
// keep their keys.
TEST(PrintTest, QuartersAreClearedBeforeAShortLine) {
  const std::string four =
      "( RCL 12 ) OP 1 ( RCL 13 ) OP 2 ( RCL 14 ) OP 3 ( RCL 15 ) OP 4  OP 05 OP 00\r\n";
  run_cases({
      {"10 PRINT \"AB\"", kPrint, "OP 00 1 3 1 4 0 0 0 0 0 0 OP 1 OP 05 OP 00\r\n"},
      {"10 PRINT \"\"", kPrint, "OP 00 0 OP 1 OP 05 OP 00\r\n"},
      {"10 PRINT \"ABCDEFGHIJKLMNO\"", kPrint,
       "OP 00 1 3 1 4 1 5 1 6 1 7 OP 1  2 1 2 2 2 3 2 4 2 5 OP 2  2 6 2 7 2 8 2 9 3 2 OP 3  "
       "OP 05 OP 00\r\n"},
      // 16 characters load the fourth quarter too.
      {"10 PRINT \"ABCDEFGHIJKLMNOP\"", kPrint,
       " 1 3 1 4 1 5 1 6 1 7 OP 1  2 1 2 2 2 3 2 4 2 5 OP 2  2 6 2 7 2 8 2 9 3 2 OP 3  3 3 0 0 "
       "0 0 0 0 0 0 OP 4 OP 05 OP 00\r\n"},
      {"10 PRINT A$", kPrint, "( RCL 12 ) OP 00 OP 1  OP 05 OP 00\r\n"},
      {"10 PRINT X,A$", kPrint, "( RCL 10 ) PRT \r\n( RCL 12 ) OP 00 OP 01 OP 05 OP 00 \r\n"},
      {"10 PRINT X;A$(X)",
       {"X", {"A$( 10 -1"}},
       "( RCL 10 ) PRT \r\n( ( RCL 10 ) SBR PRT RC* 00 ) OP 00 OP 01 OP 05 OP 00 \r\n"},
      {"10 PRINT A$;B$;C$", kPrint,
       "( RCL 12 ) OP 00 OP 1 ( RCL 13 ) OP 2 ( RCL 14 ) OP 3  OP 05 OP 00\r\n"},
      {"10 PRINT A$;B$;C$;D$", kPrint, four.c_str()},
      {"10 PRINT A$;B$;C$;D$;E$;F$", kPrint,
       (four + "( RCL 16 ) OP 00 OP 1 ( RCL 17 ) OP 2  OP 05 OP 00\r\n").c_str()},
      {"10 PRINT \"AB\";A$", kPrint, "OP 00 1 3 1 4 OP 04 ( RCL 12 ) OP 01 OP 05 OP 00 \r\n"},
      {"10 PRINT \"AB\";TAB(X);\"*\";A$", kPrint,
       "OP 00 1 3 1 4 OP 04 ( ( RCL 10 ) OP 07 ) \r\n( RCL 12 ) OP 01 OP 05 OP 00 \r\n"},
      {"10 PRINT \"AB\";X", kPrint, " 1 3 1 4 OP 04 ( RCL 10 ) OP 06 OP 00 \r\n"},
      {"10 PRINT \"AB\";TAB(X);\"*\";X", kPrint,
       " 1 3 1 4 OP 04 ( ( RCL 10 ) OP 07 ) \r\n( RCL 10 ) OP 06 OP 00 \r\n"},
      {"10 PRINT X", kPrint, "( RCL 10 ) PRT \r\n"},
      {"10 PRINT TAB(X);\"*\"", kPrint, "( ( RCL 10 ) OP 07 ) \r\n"},
  });
}

// Mend: quoted items separated by ";" are all joined into one text.
TEST(PrintTest, QuotedItemsSeparatedBySemicolonsAreOneText) {
  run_cases({
      {"10 PRINT \"A\";\"B\";\"C\"", kPrint, "OP 00 1 3 1 4 1 5 0 0 0 0 OP 1 OP 05 OP 00\r\n"},
      {"10 PRINT \"A\";\"B\";\"C\";\"D\";\"E\";\"F\"", kPrint,
       "OP 00 1 3 1 4 1 5 1 6 1 7 OP 1  2 1 0 0 0 0 0 0 0 0 OP 2 OP 05 OP 00\r\n"},
      {"10 PRINT \"AB\";\"CD\";\"EF\";X", kPrint,
       " 1 3 1 4 1 5 1 6 OP 04 ( RCL 10 ) OP 06 OP 00 \r\n"},
      {"10 PRINT \"A\";\"B\",\"C\";\"D\"", kPrint,
       "OP 00 1 3 1 4 0 0 0 0 0 0 OP 1 OP 05 OP 00\r\n"
       "OP 00 1 5 1 6 0 0 0 0 0 0 OP 1 OP 05 OP 00\r\n"},
  });
}

// An empty text keys a zero, so that the quarter is not loaded with what
// the display held.
TEST(PrintTest, EmptyText) {
  run_cases({
      {"10 PRINT \"\"", kPrint, "OP 00 0 OP 1 OP 05 OP 00\r\n"},
      {"10 PRINT \"\";X", kPrint, " 0 OP 04 ( RCL 10 ) OP 06 OP 00 \r\n"},
  });
}

TEST(PrintTest, Tab) {
  run_cases({
      {"10 PRINT TAB(5);\"*\"", kPrint, "( (  5  ) OP 07 ) \r\n"},
      {"10 PRINT TAB(X);\"*\";Y", kPrint, "( ( RCL 10 ) OP 07 ) \r\n( RCL 11 ) PRT \r\n"},
      {"10 PRINT TAB(5)", kPrint, "( (  5  ) OP 07 ) \r\n", 1},
      {"10 PRINT TAB(5);X", kPrint, "( (  5  ) OP 07 ) \r\n", 1},
      {"10 PRINT TAB(5);\"**\"", kPrint, "( (  5  ) OP 07 ) \r\n", 1},
  });
}

void run_using_cases(const std::vector<std::pair<std::string, Case>>& cases) {
  for (const auto& [image, c] : cases) {
    Pass2Env e;
    fill(e, c.tables);
    if (!image.empty()) {
      e.s().ImageTable(1, 0) = "90";
      e.s().ImageTable(1, 1) = "#";
      e.s().ImageTable(2, 0) = "100";
      e.s().ImageTable(2, 1) = image;
      e.s().image_count = 2;
    }
    EXPECT_EQ(translate(e, c.line), c.keys) << c.line << " " << image;
    EXPECT_EQ(e.s().error_count, c.errors) << c.line << " " << image;
  }
}

TEST(PrintTest, PrintUsing) {
  run_using_cases({
      {"####.#######",
       {"10 PRINT USING 100;X", kPrint, "FIX 7\r\n( RCL 10 ) PRT \r\nINV ENG INV FIX\r\n"}},
      {"#.########^^^",
       {"10 PRINT USING 100;X", kPrint, "ENG  FIX 8\r\n( RCL 10 ) PRT \r\nINV ENG INV FIX\r\n"}},
      {"###,###.####",
       {"10 PRINT USING 100,X", kPrint, "FIX 4\r\n( RCL 10 ) PRT \r\nINV ENG INV FIX\r\n"}},
      {"###########.",
       {"10 PRINT USING 100;X", kPrint, "FIX 0\r\n( RCL 10 ) PRT \r\nINV ENG INV FIX\r\n"}},
      {"####.#######", {"10 PRINT USING 100;", kPrint, "FIX 7\r\nADV\r\nINV ENG INV FIX\r\n"}},
      {"####.#######", {"10 PRINT USING 100", kPrint, "FIX 7\r\nADV\r\nINV ENG INV FIX\r\n"}},
      {"####.#######",
       {"10 PRINT USING 100;\"SUM\";X", kPrint,
        " 3 6 4 1 2 8 OP 04 FIX 7 ( RCL 10 ) OP 06 OP 00 \r\nINV ENG INV FIX\r\n"}},
      // The image is found by its line number as written.
      {"####.#######",
       {"10 PRINT USING 0100;X", kPrint, "( RCL 10 ) PRT \r\nINV ENG INV FIX\r\n", 1}},
      {"", {"10 PRINT USING 100;X", kPrint, "( RCL 10 ) PRT \r\nINV ENG INV FIX\r\n", 1}},
  });
}

// Mend: FIX takes one digit; an image with more than 9 decimals fixes 9.
TEST(PrintTest, PrintUsingWithMoreThanNineDecimals) {
  run_using_cases({
      {"#.##########",
       {"10 PRINT USING 100;X", kPrint, "FIX 9\r\n( RCL 10 ) PRT \r\nINV ENG INV FIX\r\n"}},
      {".###########",
       {"10 PRINT USING 100;X", kPrint, "FIX 9\r\n( RCL 10 ) PRT \r\nINV ENG INV FIX\r\n"}},
      {"##.#########",
       {"10 PRINT USING 100;X", kPrint, "FIX 9\r\n( RCL 10 ) PRT \r\nINV ENG INV FIX\r\n"}},
      {".#########^^^",
       {"10 PRINT USING 100;X", kPrint, "ENG  FIX 9\r\n( RCL 10 ) PRT \r\nINV ENG INV FIX\r\n"}},
  });
}

// Mend: a literal printed on its own line starts at column 1 with no gap
// inside it. Its last, partial quarter is filled with blank codes on the
// right; a value of fewer than 10 digits would stand at the right of its
// quarter ("FG" keyed as 2122 prints "   FG").
TEST(PrintTest, LiteralsFillTheirLastQuarterWithBlanks) {
  run_cases({
      {"10 PRINT \"HI\"", kPrint, "OP 00 2 3 2 4 0 0 0 0 0 0 OP 1 OP 05 OP 00\r\n"},
      {"10 PRINT \"FG\"", kPrint, "OP 00 2 1 2 2 0 0 0 0 0 0 OP 1 OP 05 OP 00\r\n"},
      {"10 PRINT \"HELLO WORLD\"", kPrint,
       "OP 00 2 3 1 7 2 7 2 7 3 2 OP 1  0 0 4 3 3 2 3 5 2 7 OP 2  1 6 0 0 0 0 0 0 0 0 OP 3 OP 05 "
       "OP 00\r\n"},
      {"10 PRINT \"ABCDEFGHIJKLMNOPQRS\"", kPrint,
       " 1 3 1 4 1 5 1 6 1 7 OP 1  2 1 2 2 2 3 2 4 2 5 OP 2  2 6 2 7 2 8 2 9 3 2 OP 3  3 3 3 4 "
       "3 5 3 6 0 0 OP 4 OP 05 OP 00\r\n"},
      // Blanks inside the text are codes like any other character.
      {"10 PRINT \"A B\"", kPrint, "OP 00 1 3 0 0 1 4 0 0 0 0 OP 1 OP 05 OP 00\r\n"},
      {"10 PRINT \"AB\";\"CDEFG\"", kPrint,
       "OP 00 1 3 1 4 1 5 1 6 1 7 OP 1  2 1 2 2 0 0 0 0 0 0 OP 2 OP 05 OP 00\r\n"},
      {"10 PRINT X;\"HI\"", kPrint,
       "( RCL 10 ) PRT \r\nOP 00 2 3 2 4 0 0 0 0 0 0 OP 1 OP 05 OP 00\r\n"},
      // A label keeps its place at the right of quarter 4, beside the value.
      {"10 PRINT \"HI\";X", kPrint, " 2 3 2 4 OP 04 ( RCL 10 ) OP 06 OP 00 \r\n"},
      // Text in an expression or a variable keeps its value.
      {"10 PRINT X+\"HI\"", kPrint, "( RCL 10  +  2 3 2 4 ) PRT \r\n"},
      {"10 LET A$ = \"HI\"", kPrint, "(  2 3 2 4 ) STO 12\r\n"},
  });
}

// Mend: a label followed by a text item prints the text (quarter 1, the
// label in quarter 4) instead of the number that holds its codes.
TEST(PrintTest, TextBesideALabel) {
  run_cases({
      {"10 PRINT \"ABCDEF\";A$", kPrint,
       "OP 00 1 3 1 4 1 5 1 6 OP 04 ( RCL 12 ) OP 01 OP 05 OP 00 \r\n"},
      {"10 PRINT \"AB\";CHR$(X)", kPrint,
       "OP 00 1 3 1 4 OP 04 ( ( RCL 10 ) IXI INT ) OP 01 OP 05 OP 00 \r\n"},
      {"10 PRINT \"AB\";A$(X)",
       {"X", {"A$( 10 -1"}},
       "OP 00 1 3 1 4 OP 04 ( ( RCL 10 ) SBR PRT RC* 00 ) OP 01 OP 05 OP 00 \r\n"},
      {"10 PRINT \"AB\";A$;X", kPrint,
       "OP 00 1 3 1 4 OP 04 ( RCL 12 ) OP 01 OP 05 OP 00 \r\n( RCL 10 ) PRT \r\n"},
      // The label is still loaded when TAB has plotted.
      {"10 PRINT \"AB\";TAB(5);\"*\";A$", kPrint,
       "OP 00 1 3 1 4 OP 04 ( (  5  ) OP 07 ) \r\n( RCL 12 ) OP 01 OP 05 OP 00 \r\n"},
  });
}

// Mend: an empty item prints nothing and writes no key.
TEST(PrintTest, EmptyItems) {
  run_cases({
      {"10 PRINT ;", kPrint, "ADV\r\n"},
      {"10 PRINT ,", kPrint, "ADV\r\n"},
      {"10 PRINT ;,;", kPrint, "ADV\r\n"},
      {"10 PRINT X;;Y", kPrint, "( RCL 10 ) PRT \r\n( RCL 11 ) PRT \r\n"},
      {"10 PRINT X,,Y", kPrint, "( RCL 10 ) PRT \r\n( RCL 11 ) PRT \r\n"},
      {"10 PRINT ;X", kPrint, "( RCL 10 ) PRT \r\n"},
      {"10 PRINT X;;", kPrint, "( RCL 10 ) PRT \r\n"},
      {"10 PRINT A$;;B$", kPrint, "( RCL 12 ) OP 00 OP 1 ( RCL 13 ) OP 2  OP 05 OP 00\r\n"},
      {"10 PRINT \"A\";;\"B\"", kPrint, "OP 00 1 3 1 4 0 0 0 0 0 0 OP 1 OP 05 OP 00\r\n"},
      // The separator right after an item is the one that stays.
      {"10 PRINT \"AB\";,X", kPrint, " 1 3 1 4 OP 04 ( RCL 10 ) OP 06 OP 00 \r\n"},
      {"10 PRINT \"AB\",;X", kPrint,
       "OP 00 1 3 1 4 0 0 0 0 0 0 OP 1 OP 05 OP 00\r\n( RCL 10 ) PRT \r\n"},
      // Separators inside parentheses end no item.
      {"10 PRINT A(I,J);;X",
       {"I J X", {"A( 3 5"}},
       "( (  ( RCL 10  ) * 6 +  ( RCL 11 )  ) SBR PRT RC* 00 ) PRT \r\n( RCL 12 ) PRT \r\n"},
  });
  run_using_cases({
      {"####.#######",
       {"10 PRINT USING 100;;X", kPrint, "FIX 7\r\n( RCL 10 ) PRT \r\nINV ENG INV FIX\r\n"}},
      {"####.#######", {"10 PRINT USING 100;,", kPrint, "FIX 7\r\nADV\r\nINV ENG INV FIX\r\n"}},
  });
}

// Mend: under an engineering image OP 01 to OP 04 would take only 8 digits
// of a text quarter, and under the FIX that stays on after INV ENG the
// decimals with their trailing zeros: the quarters are keyed with ENG and
// FIX off, and both are keyed again before the next number.
TEST(PrintTest, TextUnderAnEngineeringImage) {
  const std::string eng = "#.########^^^";
  run_using_cases({
      {eng,
       {"10 PRINT USING 100;\"RESULTS\"", kPrint,
        "OP 00 3 5 1 7 3 6 4 1 2 7 OP 1  3 7 3 6 0 0 0 0 0 0 OP 2 OP 05 OP 00\r\n"
        "INV ENG INV FIX\r\n"}},
      {eng,
       {"10 PRINT USING 100;\"SUM\";X", kPrint,
        " 3 6 4 1 2 8 OP 04 ENG FIX 8 ( RCL 10 ) OP 06 OP 00 \r\nINV ENG INV FIX\r\n"}},
      {eng,
       {"10 PRINT USING 100;\"X=\";X;\"Y=\";Y", kPrint,
        " 4 4 6 4 OP 04 ENG FIX 8 ( RCL 10 ) OP 06 OP 00 \r\n"
        "INV ENG INV FIX  4 5 6 4 OP 04 ENG FIX 8 ( RCL 11 ) OP 06 OP 00 \r\n"
        "INV ENG INV FIX\r\n"}},
      {eng,
       {"10 PRINT USING 100;A$;B$", kPrint,
        "( RCL 12 ) OP 00 OP 1 ( RCL 13 ) OP 2  OP 05 OP 00\r\nINV ENG INV FIX\r\n"}},
      {eng,
       {"10 PRINT USING 100;X;A$;Y", kPrint,
        "ENG  FIX 8\r\n( RCL 10 ) PRT \r\nINV ENG INV FIX ( RCL 12 ) OP 00 OP 01 OP 05 OP 00 \r\n"
        "ENG FIX 8 ( RCL 11 ) PRT \r\nINV ENG INV FIX\r\n"}},
      {eng,
       {"10 PRINT USING 100;X;\"AB\"", kPrint,
        "ENG  FIX 8\r\n( RCL 10 ) PRT \r\n"
        "INV ENG INV FIX OP 00 1 3 1 4 0 0 0 0 0 0 OP 1 OP 05 OP 00\r\n"
        "INV ENG INV FIX\r\n"}},
      {eng,
       {"10 PRINT USING 100;\"AB\";A$", kPrint,
        "OP 00 1 3 1 4 OP 04 ( RCL 12 ) OP 01 OP 05 OP 00 \r\nINV ENG INV FIX\r\n"}},
      // TAB plots at a column: it needs ENG neither on nor off.
      {eng,
       {"10 PRINT USING 100;TAB(5);\"*\";X", kPrint,
        "ENG  FIX 8\r\n( (  5  ) OP 07 ) \r\n( RCL 10 ) PRT \r\nINV ENG INV FIX\r\n"}},
      {eng,
       {"10 PRINT USING 100;;\"AB\"", kPrint,
        "OP 00 1 3 1 4 0 0 0 0 0 0 OP 1 OP 05 OP 00\r\nINV ENG INV FIX\r\n"}},
      {"",
       {"10 PRINT USING 100;\"AB\"", kPrint,
        "OP 00 1 3 1 4 0 0 0 0 0 0 OP 1 OP 05 OP 00\r\nINV ENG INV FIX\r\n", 1}},
  });
}

// Mend: under FIX d OP 01 to OP 04 take the d decimals the display shows,
// trailing zeros included ("AB" keyed under FIX 7 loads "AB" at the left of
// its quarter, "L=" loads " ="): FIX is off while a text quarter is keyed
// and keyed again before the next number. A statement that starts with text
// keys no format line.
TEST(PrintTest, TextUnderAFixImage) {
  const std::string fix7 = "####.#######";
  const std::string fix2 = "#########.##";
  run_using_cases({
      {fix7,
       {"10 PRINT USING 100;A$", kPrint,
        "( RCL 12 ) OP 00 OP 1  OP 05 OP 00\r\nINV ENG INV FIX\r\n"}},
      {fix7,
       {"10 PRINT USING 100;\" AB\"", kPrint,
        "OP 00 0 0 1 3 1 4 0 0 0 0 OP 1 OP 05 OP 00\r\nINV ENG INV FIX\r\n"}},
      {fix7,
       {"10 PRINT USING 100;\"L=\";X", kPrint,
        " 2 7 6 4 OP 04 FIX 7 ( RCL 10 ) OP 06 OP 00 \r\nINV ENG INV FIX\r\n"}},
      {fix2,
       {"10 PRINT USING 100;\"HI\";X", kPrint,
        " 2 3 2 4 OP 04 FIX 2 ( RCL 10 ) OP 06 OP 00 \r\nINV ENG INV FIX\r\n"}},
      {fix7,
       {"10 PRINT USING 100;X;\"AB\"", kPrint,
        "FIX 7\r\n( RCL 10 ) PRT \r\nINV FIX OP 00 1 3 1 4 0 0 0 0 0 0 OP 1 OP 05 OP 00\r\n"
        "INV ENG INV FIX\r\n"}},
      {fix7,
       {"10 PRINT USING 100;X;A$;Y", kPrint,
        "FIX 7\r\n( RCL 10 ) PRT \r\nINV FIX ( RCL 12 ) OP 00 OP 01 OP 05 OP 00 \r\n"
        "FIX 7 ( RCL 11 ) PRT \r\nINV ENG INV FIX\r\n"}},
      {fix7,
       {"10 PRINT USING 100;X;\"X=\";X", kPrint,
        "FIX 7\r\n( RCL 10 ) PRT \r\nINV FIX  4 4 6 4 OP 04 FIX 7 ( RCL 10 ) OP 06 OP 00 \r\n"
        "INV ENG INV FIX\r\n"}},
      {fix7,
       {"10 PRINT USING 100;A$,B$", kPrint,
        "( RCL 12 ) OP 00 OP 01 OP 05 OP 00 \r\n( RCL 13 ) OP 00 OP 01 OP 05 OP 00 \r\n"
        "INV ENG INV FIX\r\n"}},
      {fix7,
       {"10 PRINT USING 100;\"AB\";A$;X", kPrint,
        "OP 00 1 3 1 4 OP 04 ( RCL 12 ) OP 01 OP 05 OP 00 \r\nFIX 7 ( RCL 10 ) PRT \r\n"
        "INV ENG INV FIX\r\n"}},
      // TAB first keeps the format line; the text after it is keyed with
      // FIX off.
      {fix7,
       {"10 PRINT USING 100;TAB(5);\"*\",\"AB\"", kPrint,
        "FIX 7\r\n( (  5  ) OP 07 ) \r\nINV FIX OP 00 1 3 1 4 0 0 0 0 0 0 OP 1 OP 05 OP 00\r\n"
        "INV ENG INV FIX\r\n"}},
      // Numbers alone keep their keys.
      {fix7,
       {"10 PRINT USING 100;X;Y", kPrint,
        "FIX 7\r\n( RCL 10 ) PRT \r\n( RCL 11 ) PRT \r\nINV ENG INV FIX\r\n"}},
  });
}

}  // namespace
}  // namespace zyl59::test
