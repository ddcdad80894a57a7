// What the calculator keeps while calls run: 6 return addresses, the
// registers of the function stack up to register 99, and one print line.
// Statements whose keys need more are refused with the reason after their
// TRANSLATION ERROR; the register summary and the partition cover the
// deepest chain of two-argument calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pass2/refused_support.h"
#include "tests/support/compile_run.h"
#include "tests/support/kv4_runner.h"

namespace zyl59::test {
namespace {

// n one-line functions from line 10 on, FNA to the n-th letter, each
// calling the one before it: FNA's body is given, FNB(X) = FNA(X) + 1 and
// so on.
std::vector<std::string> chained_functions(int n, const std::string& first_body) {
  std::vector<std::string> lines = {"10 DEF FNA(X) = " + first_body};
  for (int k = 1; k < n; ++k) {
    const std::string name(1, static_cast<char>('A' + k));
    const std::string called(1, static_cast<char>('A' + k - 1));
    lines.push_back(std::to_string(10 * (k + 1)) + " DEF FN" + name + "(X) = FN" + called +
                    "(X) + 1");
  }
  return lines;
}

std::vector<std::string> without_first(std::vector<std::string> lines) {
  lines.erase(lines.begin());
  return lines;
}

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

constexpr const char* kSevenCalls = "7 NESTED CALLS, 6 RETURN ADDRESSES";

// A statement whose keys make a chain of 7 calls: user functions through
// their bodies (called as SBR or as a user key), the access routine of an
// array, the stack set-up routine. CALLS shows a chain of 6 compiled.
TEST(CallLimitsTest, SevenNestedCallsAreRefused) {
  const RefusedLine cases[] = {
      {"seven chained one-line functions",
       chained_functions(7, "X + 1") + std::vector<std::string>{"100 PRINT FNG(0)", "110 END"},
       "100 PRINT FNG(0)", "LBL C'", kSevenCalls, "100\n\n"},
      {"six, the first reading an element",
       std::vector<std::string>{"5 DIM A(3)"} + chained_functions(6, "A(X) + 1") +
           std::vector<std::string>{"100 LET B = FNF(1)", "110 END"},
       "100 LET B = FNF(1)", "LBL B'", kSevenCalls, "100\n\n\n"},
      {"six, the first calling the stack set-up routine for its CLEAR",
       std::vector<std::string>{"10 DEF FNA(X)", "12 CLEAR", "14 LET FNA = X", "16 FNEND"} +
           without_first(chained_functions(6, "")) +
           std::vector<std::string>{"100 IF FNF(1) > 2 THEN 100", "110 END"},
       "100 IF FNF(1) > 2 THEN 100", "LBL B'", kSevenCalls, "100\n\n"},
      {"a multi-line function whose body line needs six",
       chained_functions(6, "X + 1") +
           std::vector<std::string>{"70 DEF FNM(X)", "80 LET FNM = FNF(X)", "90 FNEND",
                                    "100 PRINT FNM(1)", "110 END"},
       "100 PRINT FNM(1)", "LBL C'", kSevenCalls, "100\n\n"},
      {"a DEF line whose body alone needs seven",
       std::vector<std::string>{"5 DIM A(3)"} + chained_functions(6, "A(X) + 1") +
           std::vector<std::string>{"70 DEF FNG(X) = FNF(X) + 1", "100 END"},
       "70 DEF FNG(X) = FNF(X) + 1", "LBL B'", kSevenCalls, "100\n\n\n"},
  };
  for (const RefusedLine& c : cases) {
    expect_refused(c);
  }
}

// A GOSUB is one call; the lines it reaches are measured from none
// pending, so FNF's chain of 6 there passes.
TEST(CallLimitsTest, AGosubIsOneCall) {
  const auto r = compile_in_process(
      crlf_lines(chained_functions(6, "X + 1") + std::vector<std::string>{
                                                    "100 GOSUB 120",
                                                    "110 GOTO 140",
                                                    "120 PRINT FNF(1)",
                                                    "130 RETURN",
                                                    "140 END",
                                                }),
      "100\n\n", "PROG /50");
  EXPECT_EQ(r.status, 0) << r.screen;
}

// Registers: FNBX, FNBY, X, Y and A, 4 to 8 from the register base 4; the
// answer 90 puts them at 90 to 94, so the stack's registers begin at 95.
const std::vector<std::string> kNestedCalls = {
    "10 DEF FNB(X, Y) = X - Y",
    "20 LET A = FNB(1, FNB(2, FNB(3, FNB(4, 5))))",
    "30 LET A = FNB(1, FNB(2, FNB(3, FNB(4, FNB(5, 6)))))",
    "40 LET A = FNB(1, FNB(2, FNB(3, FNB(4, FNB(5, FNB(6, 7))))))",
    "50 END",
};

// The register summary for the last register used and the stack.
std::string register_summary(int last, int stack) {
  return "LAST REGISTER USED ==> " + std::to_string(last) +
         "\n   plus  2-var functions stack\n   (max. " + std::to_string(stack) +
         " registers)\n===============================\n";
}

// The summary shows the registers of the deepest chain, and the partition
// is taken from them: line 40 keeps six first arguments at once. From
// register 94 on, the sixth is past register 99: the warning.
TEST(CallLimitsTest, TheSummaryCoversTheDeepestChain) {
  const auto r = compile_in_process(crlf_lines(kNestedCalls), "20\n\n", "PROG /50");
  EXPECT_EQ(r.status, 0) << r.screen;
  EXPECT_NE(r.screen.find(register_summary(8, 6) + "10 DEF"), std::string::npos) << r.screen;
  EXPECT_EQ(r.state.stack_top_register, 14);
  const auto high = compile_in_process(crlf_lines(kNestedCalls), "20\n90\n", "PROG /50");
  EXPECT_NE(high.screen.find(register_summary(94, 6) +
                             "==========================================\n"
                             "WARNING: Number of registers exceed 99 !"),
            std::string::npos)
      << high.screen;
  EXPECT_EQ(high.state.stack_top_register, 100);
}

constexpr const char* kPastRegister99 = "2-VAR FUNCTIONS STACK REACHES REG 100, ABOVE 99";

// Beyond register 99 a statement is refused: with the variables at 90 to
// 94, line 40's sixth push would write register 100, line 30's fifth
// writes 99.
TEST(CallLimitsTest, AStackPastRegister99IsRefused) {
  const RefusedLine cases[] = {
      {"six nested two-argument calls", kNestedCalls,
       "40 LET A = FNB(1, FNB(2, FNB(3, FNB(4, FNB(5, FNB(6, 7))))))", "", kPastRegister99,
       "20\n90\n"},
      {"a chain of six through the bodies (STACK6 with the variables from 74)",
       {"10 DIM A(6)", "20 GOTO 100", "30 DEF FNA(X, Y) = X + Y",
        "40 DEF FNB(X, Y) = FNA(X, Y) + 1", "50 DEF FNC(X, Y) = FNB(X, Y) + 1",
        "60 DEF FND(X, Y) = FNC(X, Y) + 1", "70 DEF FNE(X, Y) = FND(X, Y) + 1",
        "80 DEF FNF(X, Y) = FNE(X, Y) + 1", "100 LET A(1) = 3", "110 PRINT FNF(A(1), 4)",
        "120 END"},
       "110 PRINT FNF(A(1), 4)", "", kPastRegister99, "\n74\n\n"},
      // FNW writes register 3: the element target's address waits on the
      // stack under the four pushes of the right-hand side. Registers:
      // FNWX, FNW, X, FNBX, FNBY and Y from 86, A 92 to 95.
      {"an element target's address under four pushes",
       {"10 DIM A(3)", "20 DEF FNW(X)", "30 LET A(2) = X", "40 LET FNW = X", "50 FNEND",
        "60 DEF FNB(X, Y) = X - Y", "70 LET A(1) = FNW(1) + FNB(1, FNB(2, FNB(3, FNB(4, 5))))",
        "80 END"},
       "70 LET A(1) = FNW(1) + FNB(1, FNB(2, FNB(3, FNB(4, 5))))", "LBL C", kPastRegister99,
       "70\n86\n\n"},
  };
  for (const RefusedLine& c : cases) {
    expect_refused(c);
  }
  // Five pushes from 95 end at 99.
  const auto r = compile_in_process(crlf_lines({kNestedCalls[0], kNestedCalls[2], "50 END"}),
                                    "30\n90\n", "PROG /50");
  EXPECT_EQ(r.status, 0) << r.screen;
}

// The registers that pass one counts for the stack, before the layout: the
// deepest chain of two-argument calls of a line outside the functions,
// through the bodies of the functions it calls, and one more for a LET or
// SWAP with an element that calls a function (the address it may keep), or
// a LET whose later target's subscript calls one (the value it may keep).
TEST(CallLimitsTest, PassOneCountsTheDeepestChain) {
  const std::vector<std::string> functions = {
      "10 DIM A(3)",
      "20 DEF FNB(X, Y) = X - Y",
      "30 DEF FNC(X, Y) = FNB(X, FNB(Y, 1))",
      "40 DEF FND(X)",
      "50 LET FND = FNC(X, 2)",
      "60 FNEND",
      "70 DEF FNE(X) = X + 1",
  };
  const struct {
    const char* line;
    int registers;
  } cases[] = {
      {"100 LET B = 1", 0},
      {"100 LET B = FNB(1, 2) + FNB(3, 4)", 1},
      {"100 LET B = FNB(FNB(1, 2), 3)", 1},
      {"100 LET B = FNB(1, FNB(2, 3))", 2},
      {"100 LET B = FNB((1 + 2), A(1))", 1},
      // FNC keeps 2 itself: with its own push, 3.
      {"100 LET B = FNC(1, 2)", 3},
      {"100 LET B = FNB(1, FNC(2, 3))", 4},
      // FND's body line keeps 3: a one-argument call adds none of its own.
      {"100 PRINT FND(1)", 3},
      {"100 IF FND(1) > FNB(1, 2) THEN 100", 3},
      {"100 LET A(1) = FNB(1, 2)", 2},
      {"100 LET A(1) = FNE(1)", 1},
      {"100 LET A(1) = 2", 0},
      // A call in the target's subscript, or an element that is no
      // target, keeps no address across the call.
      {"100 LET A(FNB(1, 2)) = 2", 1},
      {"100 LET B = A(FNE(1))", 0},
      {"100 SWAP A(1), A(FNB(1, 2))", 2},
      {"100 SWAP A(FNB(1, 2)), A(1)", 1},
      {"100 PRINT \"FNB(\"; FNE(2)", 0},
      {"100 LET B = A(FNC(1, 2)) = B + 1", 4},
      {"100 LET B = A(1) = B + 1", 0},
  };
  for (const auto& c : cases) {
    const auto r = compile_in_process(
        crlf_lines(functions + std::vector<std::string>{c.line, "110 END"}), "100\n\n\n",
        "PROG /50");
    EXPECT_EQ(r.status, 0) << c.line << "\n" << r.screen;
    EXPECT_EQ(r.state.function_stack_registers, c.registers) << c.line;
    EXPECT_EQ(r.state.FunctionStackTable(1), 0) << c.line;  // FNB
    EXPECT_EQ(r.state.FunctionStackTable(2), 2) << c.line;  // FNC
    EXPECT_EQ(r.state.FunctionStackTable(3), 3) << c.line;  // FND
    const int shown = c.registers > 5 ? c.registers : 5;
    EXPECT_EQ(r.state.stack_top_register, r.state.last_register_used + shown) << c.line;
  }
}

// FNP and FNT print, FNQ prints under an image of its own, FNR calls FNP;
// FNS prints nothing. Labels: 10 A, 20 B (FNP), 60 C (FNQ), 92 D (FNR),
// 93 E (FNS), 94 A' (FNT), 100 B'.
const std::vector<std::string> kPrintingFunctions = {
    "10 GOTO 100",
    "20 DEF FNP(X)",
    "30 PRINT \"HI\"",
    "40 LET FNP = X * 2",
    "50 FNEND",
    "60 DEF FNQ(X)",
    "70 PRINT USING 200; X",
    "80 LET FNQ = X",
    "90 FNEND",
    "92 DEF FNR(X) = FNP(X) + 1",
    "93 DEF FNS(X) = X + 1",
    "94 DEF FNT(X)",
    "95 PRINT TAB(X); \"*\"",
    "96 LET FNT = X",
    "97 FNEND",
    "100 LET A$ = \"AB\"",
};

std::vector<std::string> with_print(const std::string& line) {
  return kPrintingFunctions +
         std::vector<std::string>{"110 " + line, "200 : #########.##", "210 END"};
}

constexpr const char* kPrintsInside = "CALLED FUNCTION PRINTS INSIDE THIS PRINT";

// A function that prints runs while the PRINT holds its line: its OP 00
// would clear the label or the quarters loaded before it, its own PRINT
// would print under the image's format and its INV FIX end it.
TEST(CallLimitsTest, AFunctionThatPrintsInsideAPrintLineIsRefused) {
  for (const char* line : {
           "PRINT \"X=\"; FNP(5)",
           "PRINT A$; CHR$(FNP(7))",
           "PRINT A$; A$; CHR$(FNR(7))",
           "PRINT USING 200; FNP(8)",
           "PRINT USING 200; A$; FNP(8)",
           "PRINT \"X=\"; FNQ(5)",
           "PRINT \"X=\"; FNR(5)",
           "PRINT \"X=\"; FNT(5)",
       }) {
    const std::string echo = "110 " + std::string(line);
    expect_refused({line, with_print(line), echo.c_str(), "", kPrintsInside, "\n\n"});
  }
}

// Where nothing of the line is held yet, or the function prints nothing,
// the PRINT keeps its keys: PRINTFN shows such calls compiled.
TEST(CallLimitsTest, APrintThatHoldsNothingAcrossThePrintingCallPasses) {
  for (const char* line : {
           "PRINT FNP(5)",
           "PRINT FNQ(5); FNP(6)",
           "PRINT CHR$(FNP(7)); A$",
           "PRINT USING 200; CHR$(FNP(7))",
           "PRINT \"X=\"; FNS(5)",
           "PRINT USING 200; FNS(5)",
           "PRINT \"X=\"; 5; FNP(5)",
       }) {
    const auto r = compile_in_process(crlf_lines(with_print(line)), "\n\n", "PROG /50");
    EXPECT_EQ(r.status, 0) << line << "\n" << r.screen;
  }
}

}  // namespace
}  // namespace zyl59::test
