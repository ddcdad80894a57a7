// DIM and DEF declarations that pass one refuses: bounds and areas that a
// 16-bit register count cannot hold, a DIM entry without a name, a second
// declaration of an array or of a function. Each case is checked line by
// line (screen rows and tables) and as a whole program (exit status).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pass1/pass1_support.h"
#include "tests/support/compile_run.h"

namespace zyl59::test {
namespace {

using Texts = std::vector<std::string>;

// Lines fed in order, the screen they leave, the arrays ("name|b1|b2") and
// the user functions (their names) afterwards.
struct Case {
  Texts lines;
  Texts screen;
  Texts arrays = {};
  Texts functions = {};
};

int report_rows(const Texts& screen) {
  int n = 0;
  for (const auto& row : screen) {
    n += row.find("^ ") != std::string::npos ? 1 : 0;
  }
  return n;
}

void run_cases(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    const std::string name = c.lines.front();
    MemoryRun m("", 50);
    feed_all(m, c.lines);
    EXPECT_EQ(screen_rows(m), c.screen) << name;
    const int errors = report_rows(c.screen);
    EXPECT_EQ(m.state().error_count, errors) << name;
    const RunState& s = m.state();
    Texts arrays;
    for (int a = 1; a <= s.array_count; ++a) {
      arrays.push_back(s.ArrayTable(a, 0) + "|" + s.ArrayTable(a, 1) + "|" + s.ArrayTable(a, 2));
    }
    EXPECT_EQ(arrays, c.arrays) << name;
    Texts functions;
    for (int f = 1; f <= s.user_function_count; ++f) {
      functions.push_back(s.UserFunctionTable(f, 0));
    }
    EXPECT_EQ(functions, c.functions) << name;
    if (errors == 0) {
      continue;
    }
    // The whole program stops after pass one, its status the error count.
    std::string source;
    for (const auto& l : c.lines) {
      source += l + "\r\n";
    }
    const auto r = compile_in_process(source + "999 END\r\n", "\n", "PROG /50");
    EXPECT_EQ(r.status, errors) << name;
    EXPECT_NE(r.screen.find("PASS TWO NOT POSSIBLE:" + number_text(errors) + "  ERRORS !"),
              std::string::npos)
        << name << "\n"
        << r.screen;
    EXPECT_EQ(r.listing, "") << name;
  }
}

// Register numbers and counts are 16-bit values: a bound above 32767, or an
// area of more than 32767 registers, is a CONSTANT ERROR at the statement
// column. The entry records no row (the operand scan then meets the name as
// a first use, as for any refused bound).
TEST(DeclarationTest, BoundsAndAreasBeyondA16BitCount) {
  run_cases({
      {.lines = {"10 DIM A(9999999999999999999)"},
       .screen = {"10 DIM A(9999999999999999999)", caret(6, "CONSTANT ERROR")},
       .arrays = {"A(|10|-1"}},
      {.lines = {"10 DIM A(4294967296,4294967296)"},
       .screen = {"10 DIM A(4294967296,4294967296)", caret(6, "CONSTANT ERROR")},
       .arrays = {"A(|10|10"}},
      {.lines = {"10 DIM A(40000)"},
       .screen = {"10 DIM A(40000)", caret(6, "CONSTANT ERROR")},
       .arrays = {"A(|10|-1"}},
      {.lines = {"10 DIM A(32768)"},
       .screen = {"10 DIM A(32768)", caret(6, "CONSTANT ERROR")},
       .arrays = {"A(|10|-1"}},
      // 32768 registers.
      {.lines = {"10 DIM A(32767)"},
       .screen = {"10 DIM A(32767)", caret(6, "CONSTANT ERROR")},
       .arrays = {"A(|10|-1"}},
      {.lines = {"10 DIM A(32766)"}, .screen = {"10 DIM A(32766)"}, .arrays = {"A(|32766|-1"}},
      {.lines = {"10 DIM A(0032766)"},
       .screen = {"10 DIM A(0032766)"},
       .arrays = {"A(|0032766|-1"}},
      // 181 x 181 = 32761 registers fit, 182 x 181 = 32942 do not.
      {.lines = {"10 DIM A(180,180)"}, .screen = {"10 DIM A(180,180)"}, .arrays = {"A(|180|180"}},
      {.lines = {"10 DIM A(181,180)"},
       .screen = {"10 DIM A(181,180)", caret(6, "CONSTANT ERROR")},
       .arrays = {"A(|10|10"}},
      {.lines = {"10 DIM A(0,32767)"},
       .screen = {"10 DIM A(0,32767)", caret(6, "CONSTANT ERROR")},
       .arrays = {"A(|10|10"}},
      {.lines = {"10 DIM B(2),A(3,40000)"},
       .screen = {"10 DIM B(2),A(3,40000)", caret(6, "CONSTANT ERROR")},
       .arrays = {"B(|2|-1"}},
  });
}

// A DIM entry is a name and its bounds: without a name it is a STATEMENT
// ERROR and records nothing.
TEST(DeclarationTest, DimEntryWithoutAName) {
  run_cases({
      {.lines = {"10 DIM (3)"}, .screen = {"10 DIM (3)", caret(6, "STATEMENT ERROR")}},
      {.lines = {"10 DIM $(3)"}, .screen = {"10 DIM $(3)", caret(6, "STATEMENT ERROR")}},
      {.lines = {"10 DIM A(3),(4)"},
       .screen = {"10 DIM A(3),(4)", caret(6, "STATEMENT ERROR")},
       .arrays = {"A(|3|-1"}},
      {.lines = {"10 DIM +(3)"}, .screen = {"10 DIM +(3)", caret(6, "STATEMENT ERROR")}},
  });
}

// An array is declared once, by its DIM or by its first use; a function by
// its DEF. A second declaration is an error on its line (STATEMENT ERROR as
// for a bad DIM name, FUNCTION ERROR as for a bad DEF) and records nothing.
TEST(DeclarationTest, SecondDeclarationOfAnArrayOrAFunction) {
  Case eleven{.lines = {}, .screen = {}, .arrays = {"A(|3|-1"}};
  for (int n = 1; n <= 11; ++n) {
    eleven.lines.push_back(std::to_string(n * 10) + " DIM A(3)");
    eleven.screen.push_back(eleven.lines.back());
    if (n > 1) {
      const int column = static_cast<int>(std::to_string(n * 10).size()) + 4;
      eleven.screen.push_back(caret(column, "STATEMENT ERROR"));
    }
  }
  run_cases({
      {.lines = {"10 DIM A(3)", "20 DIM A(5)"},
       .screen = {"10 DIM A(3)", "20 DIM A(5)", caret(6, "STATEMENT ERROR")},
       .arrays = {"A(|3|-1"}},
      {.lines = {"10 DIM A(3),B(2),A(3)"},
       .screen = {"10 DIM A(3),B(2),A(3)", caret(6, "STATEMENT ERROR")},
       .arrays = {"A(|3|-1", "B(|2|-1"}},
      {.lines = {"10 DIM B1(3,4)", "20 DIMENSION B1(3,4)"},
       .screen = {"10 DIM B1(3,4)", "20 DIMENSION B1(3,4)", caret(12, "STATEMENT ERROR")},
       .arrays = {"B1(|3|4"}},
      // Declared by its first use, then by a DIM.
      {.lines = {"10 LET A(1) = 2", "20 DIM A(20)"},
       .screen = {"10 LET A(1) = 2", "20 DIM A(20)", caret(6, "STATEMENT ERROR")},
       .arrays = {"A(|10|-1"}},
      // Eleven DIMs of one name: ten errors, no table overflow.
      eleven,
      {.lines = {"10 DEF FNA(X) = X", "20 DEF FNA(X) = X + 1"},
       .screen = {"10 DEF FNA(X) = X", "20 DEF FNA(X) = X + 1", caret(6, "FUNCTION ERROR")},
       .functions = {"FNA("}},
      {.lines = {"10 DEF FNB(X,Y)", "20 LET FNB = X", "30 FNEND", "40 DEF FNB(X) = 2"},
       .screen = {"10 DEF FNB(X,Y)", "20 LET FNB = X", "30 FNEND", "40 DEF FNB(X) = 2",
                  caret(6, "FUNCTION ERROR")},
       .functions = {"FNB("}},
      {.lines = {"10 DEF FNA(X) = X", "20 DEF FNB(X) = X"},
       .screen = {"10 DEF FNA(X) = X", "20 DEF FNB(X) = X"},
       .functions = {"FNA(", "FNB("}},
  });
}

}  // namespace
}  // namespace zyl59::test
