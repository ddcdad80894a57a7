// The count-down form of NEXT (DSZ) only where nothing but the loop can
// change its variable while it runs: whole programs compiled in-process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/compile_run.h"

namespace zyl59::test {
namespace {

struct LoopCase {
  const char* why;
  // After "10 FOR K = 3 TO 1 STEP -1", before "999 END".
  std::vector<std::string> lines;
  bool dsz;
  const char* answers = "\n\n\n\n\n\n";
  // Before the FOR line (functions are defined before their first use).
  std::vector<std::string> before = {};
};

std::string source(const LoopCase& c) {
  std::string text;
  for (const std::string& line : c.before) {
    text += line + "\r\n";
  }
  text += "10 FOR K = 3 TO 1 STEP -1\r\n";
  const std::vector<std::string>& lines = c.lines;
  for (const std::string& line : lines) {
    text += line + "\r\n";
  }
  return text + "999 END\r\n";
}

TEST(LoopFlowTest, DszOnlyWhereNothingElseWritesTheVariable) {
  const LoopCase cases[] = {
      // Nothing in the loop writes K.
      {"a body that reads K", {"20 PRINT K", "30 NEXT K", "40 STOP"}, true},
      {"a jump inside the body",
       {"20 IF X > 1 THEN 30", "25 LET X = X + 1", "30 NEXT K", "40 STOP"},
       true},
      {"K as a subscript", {"20 LET A(K) = K", "25 READ B(K)", "30 NEXT K", "40 DATA 1,2,3",
                            "50 STOP"},
       true},
      {"a subroutine that writes another variable",
       {"20 GOSUB 100", "30 NEXT K", "40 STOP", "100 LET X = K", "110 RETURN"},
       true},
      {"a one-line function of K", {"20 DEF FNA(X) = X * K", "25 PRINT FNA(K)", "30 NEXT K",
                                    "40 STOP"},
       true},
      {"an inner loop of its own variable",
       {"20 FOR J = 1 TO 2", "25 NEXT J", "30 NEXT K", "40 STOP"},
       true},
      {"a jump out of the loop", {"20 IF K = 2 THEN 40", "30 NEXT K", "40 STOP"}, true},
      {"a subroutine after the loop that writes K is not called from it",
       {"20 PRINT K", "30 NEXT K", "40 GOSUB 100", "50 STOP", "100 LET K = 0", "110 RETURN"},
       true},
      // The loop's own statements write K.
      {"LET", {"20 LET K = K - 3", "30 NEXT K", "40 PRINT K", "50 STOP"}, false},
      {"a second target of LET", {"20 LET X = K = 0", "30 NEXT K", "40 STOP"}, false},
      {"READ", {"20 READ K", "30 NEXT K", "40 DATA 5", "50 STOP"}, false},
      {"INPUT", {"20 INPUT \"N\";X, K", "30 NEXT K", "40 STOP"}, false},
      {"SWAP", {"20 SWAP X, K", "30 NEXT K", "40 STOP"}, false},
      {"CLEAR", {"20 CLEAR", "30 NEXT K", "40 STOP"}, false},
      // What the loop calls writes K.
      {"a subroutine", {"20 GOSUB 100", "30 NEXT K", "40 STOP", "100 LET K = 0", "110 RETURN"},
       false},
      {"a subroutine through its jumps",
       {"20 GOSUB 100", "30 NEXT K", "40 STOP", "100 IF X = 0 THEN 130", "110 RETURN",
        "130 READ K", "140 RETURN", "150 DATA 7"},
       false},
      {"a subroutine that calls one",
       {"20 GOSUB 100", "30 NEXT K", "40 STOP", "100 GOSUB 200", "110 RETURN", "200 INPUT K",
        "210 RETURN"},
       false},
      {"a multi-line function",
       {"20 LET X = FNB(1)", "30 NEXT K", "40 STOP"},
       false,
       "\n\n\n\n",
       {"1 GOTO 10", "2 DEF FNB(Y)", "4 LET K = Y", "6 LET FNB = Y", "8 FNEND"}},
      {"a one-line function that calls a multi-line one",
       {"20 PRINT FNC(2)", "30 NEXT K", "40 STOP"},
       false,
       "\n\n\n\n",
       {"1 GOTO 10", "2 DEF FNB(Y)", "4 SWAP K, Y", "6 LET FNB = Y", "7 FNEND",
        "8 DEF FNC(Y) = FNB(Y) + 1"}},
      {"a subroutine that calls a function defined below the loop",
       {"20 GOSUB 100", "30 NEXT K", "40 STOP", "50 DEF FNB(Y)", "60 LET K = Y",
        "70 LET FNB = Y", "80 FNEND", "100 LET X = FNB(1)", "110 RETURN"},
       false},
      {"a multi-line function whose GOSUB writes it",
       {"20 LET X = FNB(1)", "30 NEXT K", "40 STOP"},
       false,
       "\n\n\n\n",
       {"1 GOTO 10", "2 LET K = 0", "3 RETURN", "4 DEF FNB(Y)", "5 GOSUB 2", "6 LET FNB = Y",
        "7 FNEND"}},
      {"a multi-line function that writes another variable",
       {"20 PRINT FNC(2)", "30 NEXT K", "40 STOP"},
       true,
       "\n\n\n\n",
       {"1 GOTO 10", "2 DEF FNB(Y)", "4 SWAP X, Y", "6 LET FNB = Y", "7 FNEND",
        "8 DEF FNC(Y) = FNB(Y) + 1"}},
      // A way into the loop that passes by its FOR.
      {"a jump back into the body", {"20 PRINT K", "30 NEXT K", "40 GOTO 20"}, false},
      {"a jump onto the NEXT", {"20 PRINT K", "30 NEXT K", "40 IF X = 0 THEN 30", "50 STOP"},
       false},
      {"a subroutine inside the body called from outside",
       {"20 GOSUB 25", "25 PRINT K", "27 RETURN", "30 NEXT K", "40 GOSUB 25", "50 STOP"},
       false},
      {"the entry point in the body", {"20 PRINT K", "30 NEXT K", "40 STOP"}, false,
       "20\n\n\n\n"},
      // Registers that DSZ cannot take or that other keys write.
      {"register 10", {"20 PRINT K", "30 NEXT K", "40 STOP"}, false, "\n10\n\n\n"},
      {"register 9", {"20 PRINT K", "30 NEXT K", "40 STOP"}, true, "\n9\n\n\n"},
      // No answer puts K where other keys write: register 3 (the temporary
      // of element targets), 7 beside the random-number routine, an array
      // over K are asked again, and Enter then places K by default.
      {"register 3 asked again: K in register 4",
       {"20 PRINT K", "30 NEXT K", "40 STOP"}, true, "\n3\n\n\n"},
      {"register 7 with RND asked again: K in register 10",
       {"20 PRINT RND(1)", "30 NEXT K", "40 STOP"}, false, "\n7\n\n\n"},
      {"an array over K asked again: K in register 4",
       {"20 LET A(1) = K", "30 NEXT K", "40 STOP"}, true, "\n\n4\n\n"},
  };
  for (const LoopCase& c : cases) {
    const auto r = compile_in_process(source(c), c.answers);
    EXPECT_EQ(r.status, 0) << c.why << "\n" << r.screen;
    // The keys of the NEXT line.
    const std::size_t head = r.listing.find("{BASIC line #30}");
    const std::string next = r.listing.substr(head, r.listing.find('{', head + 1) - head);
    EXPECT_EQ(next.find("DSZ") != std::string::npos, c.dsz) << c.why << "\n" << r.listing;
  }
}

// A loop inside a multi-line function whose variable is the function's
// own parameter, which the function keeps in its hidden variable: a write
// of the parameter's name in the body writes that variable, while the
// program's variable of the same name outside the body is another one.
TEST(LoopFlowTest, AParameterAsTheLoopVariable) {
  struct ParameterCase {
    const char* why;
    std::vector<std::string> body;  // between the FOR and the NEXT
    std::vector<std::string> outside = {};  // above the function
    bool dsz;
  };
  const ParameterCase cases[] = {
      {"a body that reads it", {"40 LET FNM = FNM + X"}, {}, true},
      {"LET", {"40 LET X = X - 0.25"}, {}, false},
      {"READ", {"40 READ X", "45 DATA 1"}, {}, false},
      {"the second parameter", {"40 LET Y = 0"}, {}, true},
      {"a subroutine that writes the program's X",
       {"40 GOSUB 12"},
       {"12 LET X = 5", "14 RETURN"},
       true},
  };
  for (const ParameterCase& c : cases) {
    std::string text = "10 GOTO 90\r\n";
    for (const std::string& line : c.outside) {
      text += line + "\r\n";
    }
    text += "20 DEF FNM(X, Y)\r\n30 FOR X = 3 TO 1 STEP -1\r\n";
    for (const std::string& line : c.body) {
      text += line + "\r\n";
    }
    text += "50 NEXT X\r\n60 FNEND\r\n90 PRINT FNM(0, 1)\r\n999 END\r\n";
    const auto r = compile_in_process(text, "\n\n\n\n");
    EXPECT_EQ(r.status, 0) << c.why << "\n" << r.screen;
    const std::size_t head = r.listing.find("{BASIC line #50}");
    const std::string next = r.listing.substr(head, r.listing.find('{', head + 1) - head);
    EXPECT_EQ(next.find("DSZ") != std::string::npos, c.dsz) << c.why << "\n" << r.listing;
  }
}

}  // namespace
}  // namespace zyl59::test
