// Where the program's flow meets its user functions: statements whose keys
// would land on a function's label without a call, or call a function
// that clears what the caller holds pending, or a function that calls
// itself, are refused with the reason after their TRANSLATION ERROR.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pass2/refused_support.h"
#include "tests/support/compile_run.h"
#include "tests/support/kv4_runner.h"

namespace zyl59::test {
namespace {

using Lines = std::vector<std::string>;

Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A GOTO, IF, ON or GOSUB whose target is a DEF line: the function's RTN
// would return to no call, and its parameters hold no argument. A target
// written with leading zeros names the same line.
TEST(FunctionFlowTest, AJumpToADefLineIsRefused) {
  const RefusedLine cases[] = {
      {"GOTO a one-line function",
       Lines{"10 GOTO 30", "20 STOP", "30 DEF FNF(X) = X + 1", "40 PRINT FNF(1)", "50 END"},
       "10 GOTO 30", "LBL A", "JUMP TO DEF LINE 30", "\n\n"},
      {"IF to a multi-line function",
       Lines{"10 DEF FNM(X)", "20 LET FNM = X", "30 FNEND", "40 IF A > 1 THEN 10",
             "50 PRINT FNM(2)", "60 END"},
       "40 IF A > 1 THEN 10", "LBL B", "JUMP TO DEF LINE 10", "40\n\n"},
      {"IF THEN GOTO with leading zeros",
       Lines{"10 DEF FNF(X) = X + 1", "20 IF NOT A = 1 THEN GOTO 010", "30 END"},
       "20 IF NOT A = 1 THEN GOTO 010", "LBL B", "JUMP TO DEF LINE 010", "20\n\n"},
      {"ON..GOTO whose second target is one",
       Lines{"10 DEF FNF(X) = X + 1", "20 ON K GOTO 40, 10", "30 STOP", "40 END"},
       "20 ON K GOTO 40, 10", "LBL B", "JUMP TO DEF LINE 10", "20\n\n"},
      {"GOSUB a one-line function",
       Lines{"10 DEF FNF(X) = X + 1", "20 GOSUB 10", "30 END"}, "20 GOSUB 10", "LBL B",
       "JUMP TO DEF LINE 10", "20\n\n"},
  };
  for (const RefusedLine& c : cases) {
    expect_refused(c);
  }
}

// FNA clears the pending parentheses and operations with CLR (CLEAR 1);
// FNT with OPTION TESTPRINTER, whose keys end with CLR. Registers: FNAX 4,
// FNA 5, X 6, then the function's variables.
const Lines kClearingFunction = {"10 DEF FNA(X)", "20 CLEAR 1", "30 LET FNA = X * 2",
                                 "40 FNEND"};
constexpr const char* kSevenCalls = "7 NESTED CALLS, 6 RETURN ADDRESSES";
constexpr const char* kPendingCleared = "CALLED FUNCTION CLEARS PENDING OPERATIONS";

// A call of a function that ends the pending work, made while the caller
// holds some: PRINT 10 + FNA(3) would print 6, not 16, and a parenthesis
// it ends would leave the caller's ")" without its "(". The function's
// CLR counts where a function calls it.
TEST(FunctionFlowTest, AFunctionThatClearsPendingWorkIsRefusedWhereItsCallerHoldsSome) {
  const RefusedLine cases[] = {
      {"an operation pending", kClearingFunction + Lines{"50 PRINT 10 + FNA(3)", "60 END"},
       "50 PRINT 10 + FNA(3)", "LBL B", kPendingCleared, "50\n\n"},
      {"a parenthesis pending",
       Lines{"10 DEF FNT(X)", "20 OPTION TESTPRINTER", "30 LET FNT = X", "40 FNEND",
             "50 LET Y = (FNT(3))", "60 END"},
       "50 LET Y = (FNT(3))", "LBL B", kPendingCleared, "50\n\n"},
      {"a one-line function calling it inside its body",
       kClearingFunction + Lines{"50 DEF FNB(X) = 1 + FNA(X)", "60 END"},
       "50 DEF FNB(X) = 1 + FNA(X)", "LBL B", kPendingCleared},
      {"a call alone in a PRINT, inside the parenthesis around the PRINT's value",
       kClearingFunction + Lines{"50 PRINT FNA(3)", "60 END"}, "50 PRINT FNA(3)", "LBL B",
       kPendingCleared, "50\n\n"},
  };
  for (const RefusedLine& c : cases) {
    expect_refused(c);
  }
}

// A function that calls itself keeps each parameter in one register: the
// inner call overwrites the outer call's N, so FNF(4) would give 1, not
// 24. Its DEF line is refused, named; a call of it elsewhere stays.
TEST(FunctionFlowTest, AFunctionThatCallsItselfIsRefused) {
  const RefusedLine cases[] = {
      {"a multi-line function, directly",
       Lines{"10 DEF FNF(N)", "20 LET FNF = 1", "30 IF N < 2 THEN 50",
             "40 LET FNF = FNF(N - 1) * N", "50 FNEND", "60 PRINT FNF(4)", "70 END"},
       "10 DEF FNF(N)", "LBL A", "FNF CALLS ITSELF", "60\n\n"},
      {"a one-line function, directly",
       Lines{"10 DEF FNR(X, Y) = X + FNR(Y, 0)", "20 END"}, "10 DEF FNR(X, Y) = X + FNR(Y, 0)",
       "LBL A", "FNR CALLS ITSELF", "20\n\n"},
      {"through a function that its body's loop calls",
       Lines{"10 DEF FNA(X) = X + 1", "20 DEF FNG(N)", "30 FOR I = 1 TO 2",
             "40 LET FNG = FNA(FNG(I))", "50 NEXT I", "60 FNEND", "70 END"},
       "20 DEF FNG(N)", "LBL B", "FNG CALLS ITSELF", "70\n\n"},
  };
  for (const RefusedLine& c : cases) {
    expect_refused(c);
  }
}

// Through a subroutine that its body calls, and through another function:
// FNA's GOSUB runs line 100, which calls FNB, which calls FNA. Both call
// themselves, and each DEF line says so.
TEST(FunctionFlowTest, ACallOfItselfThroughSubroutinesAndFunctionsIsFound) {
  const auto r = compile_in_process(crlf_lines({
                                        "10 DEF FNA(X)",
                                        "20 GOSUB 100",
                                        "30 LET FNA = Y",
                                        "40 FNEND",
                                        "50 DEF FNB(X) = FNA(X) + 1",
                                        "60 PRINT FNA(3)",
                                        "70 STOP",
                                        "100 IF X < 1 THEN 120",
                                        "110 LET Y = FNB(X - 1)",
                                        "120 RETURN",
                                        "130 END",
                                    }),
                                    "60\n\n", "PROG /50");
  EXPECT_GE(r.status, 2) << r.screen;
  for (const char* refused : {"10 DEF FNA(X)\nLBL A\n^ TRANSLATION ERROR: FNA CALLS ITSELF\n",
                              "50 DEF FNB(X) = FNA(X) + 1\nLBL B\n^ TRANSLATION ERROR: FNB "
                              "CALLS ITSELF\n"}) {
    EXPECT_NE(r.screen.find(refused), std::string::npos) << refused << "\n" << r.screen;
  }
}

// FNM(X), whose body makes the GOSUB given and returns X, after
// "10 GOTO 100" and the subroutine's lines.
Lines calling_subroutine(const Lines& subroutine, const std::string& gosub) {
  return Lines{"10 GOTO 100"} + subroutine +
         Lines{"40 DEF FNM(X)", "50 " + gosub, "60 LET FNM = X", "70 FNEND"};
}

// A GOSUB in a function body runs its subroutine while the function's
// caller holds its registers, its print line and its pending work, and
// on top of its return addresses: what the subroutine's lines need counts
// where the function is called, through nested GOSUBs too, also from lines
// below the caller, which pass two measures before it translates the
// program. A subroutine that calls itself is refused at the GOSUB.
TEST(FunctionFlowTest, AGosubFromAFunctionBodyIsFollowedToItsReturn) {
  const std::string chain = "FNE(1)";  // five calls deep
  Lines five_calls;
  for (char f = 'A'; f <= 'E'; ++f) {
    const std::string called = f == 'A' ? "X" : std::string("FN") + static_cast<char>(f - 1) + "(X)";
    five_calls.push_back(std::to_string(1 + (f - 'A')) + " DEF FN" + f + "(X) = " + called + " + 1");
  }
  const RefusedLine cases[] = {
      {"CLEAR zeroes register 3, which holds the element's address",
       calling_subroutine({"20 CLEAR", "30 RETURN"}, "GOSUB 20") +
           Lines{"100 LET A(2) = FNM(4)", "110 END"},
       "100 LET A(2) = FNM(4)", "LBL D", "", "\n\n\n"},
      {"a PRINT inside the caller's PRINT",
       calling_subroutine({"20 PRINT \"HI\"", "30 RETURN"}, "GOSUB 20") +
           Lines{"100 PRINT \"X=\"; FNM(5)", "110 END"},
       "100 PRINT \"X=\"; FNM(5)", "LBL D", "CALLED FUNCTION PRINTS INSIDE THIS PRINT", "\n\n"},
      {"a ninth pending operation, through a nested GOSUB",
       calling_subroutine({"20 GOSUB 30", "25 RETURN",
                           "30 LET Y = 1 + 2 * (1 + 2 * (1 + 2 * (1 + 2 * 1)))", "35 RETURN"},
                          "GOSUB 20") +
           Lines{"100 LET E = 1 + FNM(1)", "110 END"},
       "100 LET E = 1 + FNM(1)", "LBL E", "", "\n\n"},
      {"CLR ends the caller's pending work",
       calling_subroutine({"20 CLEAR 1", "30 RETURN"}, "GOSUB 20") +
           Lines{"100 PRINT 10 + FNM(3)", "110 END"},
       "100 PRINT 10 + FNM(3)", "LBL D", "CALLED FUNCTION CLEARS PENDING OPERATIONS", "\n\n"},
      {"a chain of five calls in the subroutine, the GOSUB, the call",
       five_calls + calling_subroutine({"20 LET Y = " + chain, "30 RETURN"}, "GOSUB 20") +
           Lines{"100 PRINT FNM(1)", "110 END"},
       "100 PRINT FNM(1)", "LBL D'", kSevenCalls, "\n\n"},
      {"a subroutine below the function and its caller that clears register 3",
       calling_subroutine({}, "GOSUB 200") +
           Lines{"100 LET A(2) = FNM(4)", "110 STOP", "200 CLEAR", "210 RETURN", "220 END"},
       "100 LET A(2) = FNM(4)", "LBL C", "", "\n\n\n"},
      {"a subroutine that jumps below the caller, into a PRINT",
       calling_subroutine({"20 IF X > 1 THEN 200", "30 RETURN"}, "GOSUB 20") +
           Lines{"100 PRINT \"X=\"; FNM(5)", "110 STOP", "200 PRINT \"HI\"", "210 RETURN",
                 "220 END"},
       "100 PRINT \"X=\"; FNM(5)", "LBL D", "CALLED FUNCTION PRINTS INSIDE THIS PRINT", "\n\n"},
      {"a subroutine that calls itself",
       calling_subroutine({"20 IF X < 1 THEN 30", "25 GOSUB 20", "30 RETURN"}, "GOSUB 20") +
           Lines{"100 PRINT FNM(1)", "110 END"},
       "50 GOSUB 20", "", "SUBROUTINE 20 CALLS ITSELF", "\n\n"},
  };
  for (const RefusedLine& c : cases) {
    expect_refused(c);
  }
}

// The function stack that a subroutine fills, called from a function's
// body inside a two-argument call: line 20 keeps six first arguments, on
// top of line 100's one. The partition covers the seven registers after
// the last one used (FNBX, FNBY, X, Y, Z, FNMX, FNM, A: 4 to 11).
TEST(FunctionFlowTest, ThePartitionCoversTheStackThatASubroutineFills) {
  const auto r = compile_in_process(
      crlf_lines({
          "5 DEF FNB(X, Y) = X - Y",
          "10 GOTO 100",
          "20 LET Z = FNB(1, FNB(2, FNB(3, FNB(4, FNB(5, FNB(6, 7))))))",
          "30 RETURN",
          "40 DEF FNM(X)",
          "50 GOSUB 20",
          "60 LET FNM = X",
          "70 FNEND",
          "100 LET A = FNB(1, FNM(2))",
          "110 END",
      }),
      "10\n\n", "PROG /50");
  EXPECT_EQ(r.status, 0) << r.screen;
  EXPECT_EQ(r.state.last_register_used, 11);
  EXPECT_EQ(r.state.stack_top_register, 18);
}

}  // namespace
}  // namespace zyl59::test
