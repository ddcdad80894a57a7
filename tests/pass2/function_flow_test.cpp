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

}  // namespace
}  // namespace zyl59::test
