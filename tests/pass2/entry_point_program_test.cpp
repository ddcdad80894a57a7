// Whole programs started in a user function, and DEF lines that the
// program runs into: pass two notes each line's statement and whether it
// belongs to a function, the compilation report judges the entry point.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/compile_run.h"
#include "tests/support/kv4_runner.h"

namespace zyl59::test {
namespace {

const char* const kFunctions =
    "10 DEF FNA(X) = X + 1\r\n"
    "20 DEF FNB(X)\r\n"
    "30 LET FNB = X * 2\r\n"
    "40 FNEND\r\n"
    "50 LET A = FNA(1) + FNB(2)\r\n"
    "60 END\r\n";

TEST(EntryPointProgramTest, StartedInAFunctionOrAfterIt) {
  struct Case {
    const char* entry;
    int status;
  };
  const Case cases[] = {
      {"10", 1}, {"20", 1}, {"30", 1}, {"40", 1},
      {"50", 0}, {"60", 0},
      {"45", 1},  // no such line, as before
  };
  for (const Case& c : cases) {
    const auto r =
        compile_in_process(kFunctions, std::string(c.entry) + "\n\n", "PROG /50", false);
    EXPECT_EQ(r.status, c.status) << c.entry << "\n" << r.screen;
    const bool wrong = r.screen.find("ERROR: WRONG ENTRY POINT !\n\n\nCOMPILATION REPORT: FOUND 1 "
                                     "ERROR(S) !\n") != std::string::npos;
    EXPECT_EQ(wrong, c.status == 1) << c.entry << "\n" << r.screen;
    // Line 40 ends the function: no warning for the DEF it does not run into.
    EXPECT_EQ(r.screen.find("WARNING"), std::string::npos) << c.entry;
  }
}

// The program of one DEF line, started there, stops at its RTN.
TEST(EntryPointProgramTest, Kv4RefusesToStartAtADefLine) {
  Kv4Folder f;
  f.write("SQUARE.BAS", crlf_lines({"10 DEF FNS(X) = X * X", "20 PRINT FNS(3)", "30 END"}));
  const auto r = f.run({"SQUARE"}, "\n\n\n");
  EXPECT_EQ(r.status, 1) << r.text();
  EXPECT_FALSE(r.has_file("SQUARE.OPT"));
  EXPECT_NE(r.text().find("ERROR: WRONG ENTRY POINT !\n\n\nCOMPILATION REPORT: FOUND 1 ERROR(S) !"),
            std::string::npos)
      << r.text();
  EXPECT_EQ(r.text().find("GTO A R/S"), std::string::npos) << r.text();
}

}  // namespace
}  // namespace zyl59::test
