// The pass loops around the passes: questions, banners, notes, the verdict
// of pass one and the comment rule of pass two.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/compile_run.h"
#include "driver/end_of_run.h"
#include "pass1/pass1.h"
#include "tests/support/kv4_runner.h"
#include "tests/support/memory_run.h"

namespace zyl59::test {
namespace {

const char* const kNotes[] = {
    "----------------------------------------------------------------------",
    " ZYL-59 reserves for itself some  TI-59 registers: Reg #0  for arrays ",
    " base index,  Reg #1 for two-var functions nesting index,  Reg #2 for ",
    " CHANGE/SWAP statements,  Reg #3 in 'LET array_var=expr' as temporary ",
    " variable.  So the beginning of Basic variables must be set to Reg #4 ",
    " (or greater);  this limit is set automatically to Reg #10 when using ",
    " RND function in your program because its translation uses Pgm 15 SBR ",
    " DMS routine of Master Library Module with Reg #7 as working register ",
    " and Reg #9 as seed.                                                  ",
    "----------------------------------------------------------------------",
};

// Runs PROG up to the register-base question (no key for it).
Kv4Result run_to_register_question(const std::string& source) {
  Kv4Folder f;
  f.write("PROG.BAS", source);
  return f.run({"PROG"}, "\n");
}

int find_row(const Kv4Result& r, const std::string& text) {
  for (int n = 1; n <= static_cast<int>(r.rows.size()); ++n) {
    if (r.row(n) == text) {
      return n;
    }
  }
  return 0;
}

TEST(PassLoopsTest, PassTwoBannerNotesAndRegisterQuestion) {
  const auto r = run_to_register_question("\r\n10 END\r\n");
  EXPECT_EQ(r.status, 255);
  const int prompt = find_row(r, "BASIC variables begin at TI-59 reg #[4]?");
  ASSERT_GT(prompt, 14);
  for (int i = 0; i < 10; ++i) {
    const auto& row = r.rows[static_cast<size_t>(prompt - 11 + i)];
    EXPECT_EQ(row.substr(0, 70), kNotes[i]) << i;
    EXPECT_EQ(r.foreground[static_cast<size_t>(prompt - 11 + i)].substr(0, 70),
              std::string(70, 'A'));
  }
  EXPECT_EQ(r.row(prompt - 11), std::string(68, '*'));
  EXPECT_EQ(r.row(prompt - 12), "       ZYL59 PASS TWO : CODE TRANSLATION");
  EXPECT_EQ(r.row(prompt - 13), std::string(68, '*'));
  EXPECT_EQ(r.foreground[static_cast<size_t>(prompt - 14)].substr(0, 68), std::string(68, 'B'));
  EXPECT_EQ(r.row(prompt - 14), "");  // the line end before the banner
}

TEST(PassLoopsTest, RndAnywhereMakesTheDefaultBaseTen) {
  struct Case {
    const char* source;
    const char* prompt;
  };
  const Case cases[] = {
      {"\r\n10 REM RND(1)\r\n20 END\r\n", "BASIC variables begin at TI-59 reg #[10]?"},
      {"\r\n10 PRINT \"RND(\"\r\n20 END\r\n", "BASIC variables begin at TI-59 reg #[10]?"},
      {"\r\n10 LET A = RND(1)\r\n20 END\r\n", "BASIC variables begin at TI-59 reg #[10]?"},
      {"\r\n10 REM X 'RND(1)\r\n20 END\r\n", "BASIC variables begin at TI-59 reg #[4]?"},
      {"\r\n10 REM rnd(1)\r\n20 END\r\n", "BASIC variables begin at TI-59 reg #[10]?"},
  };
  for (const auto& c : cases) {
    const auto r = run_to_register_question(c.source);
    EXPECT_GT(find_row(r, c.prompt), 0) << c.source << "\n" << r.text();
  }
}

// RANDOMIZE stores its seed in register 9: the statement, not its word in
// a remark or a literal, keeps the variables above it as RND( does. It
// calls no random-number routine, so the RND flag stays clear.
TEST(PassLoopsTest, RandomizeMakesTheDefaultBaseTen) {
  struct Case {
    const char* source;
    const char* prompt;
  };
  const Case cases[] = {
      {"\r\n10 RANDOMIZE\r\n20 END\r\n", "BASIC variables begin at TI-59 reg #[10]?"},
      {"\r\n10 RANDOM\r\n20 END\r\n", "BASIC variables begin at TI-59 reg #[10]?"},
      {"\r\n10 randomize\r\n20 END\r\n", "BASIC variables begin at TI-59 reg #[10]?"},
      {"\r\n10 REM RANDOMIZE\r\n20 END\r\n", "BASIC variables begin at TI-59 reg #[4]?"},
      {"\r\n10 PRINT \"RANDOMIZE\"\r\n20 END\r\n", "BASIC variables begin at TI-59 reg #[4]?"},
  };
  for (const auto& c : cases) {
    const auto r = run_to_register_question(c.source);
    EXPECT_GT(find_row(r, c.prompt), 0) << c.source << "\n" << r.text();
  }
  const auto r = compile_in_process("10 LET A = 1\r\n20 RANDOMIZE\r\n30 END\r\n", "\n\n");
  EXPECT_EQ(r.state.register_base, 10);
  EXPECT_EQ(r.state.rnd_flag, kFalse);
  EXPECT_EQ(r.state.randomize_flag, kTrue);
}

TEST(PassLoopsTest, RegisterBaseAnswers) {
  struct Case {
    const char* source;
    const char* answer;
    int base;
  };
  const Case cases[] = {
      {"10 END\r\n", "0", 4},      {"10 END\r\n", "", 4},
      {"10 REM RND(\r\n20 END\r\n", "0", 10},
      {"10 END\r\n", "3", 3},      {"10 END\r\n", "-2\n5", 5},
      {"10 END\r\n", "120", 120},
  };
  for (const auto& c : cases) {
    const auto r = compile_in_process(c.source, std::string("\n") + c.answer + "\n");
    EXPECT_EQ(r.state.register_base, c.base) << c.source << " answer " << c.answer;
  }
}

// A negative register base is asked again with the same prompt; Enter then
// takes the default.
TEST(PassLoopsTest, NegativeRegisterBaseIsAskedAgain) {
  const auto r = compile_in_process("10 LET A = 1\r\n20 END\r\n", "\n-5\n&HFFFF\n\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.screen.find("BASIC variables begin at TI-59 reg #[4]? -5\n"
                          "BASIC variables begin at TI-59 reg #[4]? &HFFFF\n"
                          "BASIC variables begin at TI-59 reg #[4]?\n"),
            std::string::npos)
      << r.screen;
  EXPECT_EQ(r.state.register_base, 4);
  EXPECT_NE(r.listing.find("STO 4\r\n"), std::string::npos) << r.listing;
}

// When the registers run past 32767, the number an answer can name, the
// run says so with a TRANSLATION ERROR and ends pass two at once: it does
// not ask again until its keys run out. The listing is left empty (an
// earlier one too), and the report gives the error count.
TEST(PassLoopsTest, RegistersPastWhatAnAnswerCanNameEndTheRun) {
  struct Case {
    const char* source;
    const char* keys;
    const char* last_question;
    const char* error;
  };
  const Case cases[] = {
      {"10 DIM A(32763)\r\n20 DIM B(1)\r\n30 END\r\n", "\n\n\n",
       "Memory area for array A([ 4 ]?",
       "^ TRANSLATION ERROR: ARRAY B( UP TO REG 32769, ABOVE 32767"},
      {"10 LET A(1) = 2\r\n20 END\r\n", "\n32767\n",
       "BASIC variables begin at TI-59 reg #[4]? 32767",
       "^ TRANSLATION ERROR: ARRAY A( UP TO REG 32777, ABOVE 32767"},
      {"10 DIM A(20000), B(20000)\r\n20 END\r\n", "\n\n\n",
       "Memory area for array A([ 4 ]?",
       "^ TRANSLATION ERROR: ARRAY B( UP TO REG 40005, ABOVE 32767"},
  };
  for (const Case& c : cases) {
    Kv4Folder f;
    f.write("PROG.BAS", c.source);
    f.write("PROG.SOA", "LBL A\r\nR/S\r\n");
    // Enough keys for many more questions, and one for the end.
    const auto r = f.run({"PROG", "/50"}, std::string(c.keys) + std::string(20, '\n'));
    EXPECT_EQ(r.status, 1) << c.source;
    const int question = find_row(r, c.last_question);
    ASSERT_GT(question, 0) << r.text();
    const int error = find_row(r, c.error);
    EXPECT_GT(error, question) << r.text();
    EXPECT_LE(error, question + 2) << r.text();
    EXPECT_EQ(r.row(error + 1), "");
    EXPECT_EQ(r.row(error + 2), "");
    EXPECT_EQ(r.row(error + 3), "COMPILATION REPORT: FOUND 1 ERROR(S) !");
    EXPECT_EQ(r.foreground[static_cast<size_t>(error + 2)].substr(0, 38), std::string(38, 'E'));
    EXPECT_EQ(r.row(error + 4), "");
    EXPECT_EQ(r.text().find("Memory area for array B("), std::string::npos);
    EXPECT_EQ(r.text().find("LAST REGISTER USED"), std::string::npos);
    EXPECT_EQ(r.row(50), "Press any key to continue");
    EXPECT_EQ(r.file("PROG.SOA"), "") << c.source;
  }
}

// Headless, the line after an answer that is not taken is the new answer;
// when the input ends there, the run stops as at any other question.
TEST(PassLoopsTest, AnAnswerNotTakenIsAskedAgainHeadless) {
  const std::string program =
      crlf_lines({"10 LET A = 1", "20 LET B = 2", "30 READ C", "40 PRINT A + B + C", "50 DATA 7",
                  "60 END"});
  const std::vector<std::string> asked = {"Memory area for DATA [ 7 ]? 5",
                                          "Not taken: registers 5 and 6 already hold the variables",
                                          "Memory area for DATA [ 7 ]?"};
  Kv4Folder f;
  f.write("PROG.BAS", program);
  const auto stopped = f.run({"PROG", "/50"}, "\n\n5\n");
  EXPECT_EQ(stopped.status, 255);
  const int row = find_row(stopped, asked[0]);
  ASSERT_GT(row, 0) << stopped.text();
  EXPECT_EQ(stopped.row(row + 1), asked[1]);
  EXPECT_EQ(stopped.row(row + 2), asked[2]);
  EXPECT_EQ(stopped.row(row + 3), "");
  const auto taken = f.run({"PROG", "/50"}, "\n\n5\n\n");
  EXPECT_EQ(taken.status, 0) << taken.text();
  EXPECT_EQ(taken.file("PROG.SOA").rfind("LBL E' 7 ", 0), 0U) << taken.file("PROG.SOA");
}

TEST(PassLoopsTest, IllegalCharacterStopsAfterPassOne) {
  Kv4Folder f;
  // The tilde is reported at its own column and at the A before it; A and
  // B then join into the name AB, a VARIABLE ERROR.
  f.write("PROG.BAS", "\r\n10 PRINT A~B\r\n20 END\r\n");
  const auto r = f.run({"PROG", "/50"}, "\n");
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.text().find("PASS TWO NOT POSSIBLE: 3  ERRORS !"), std::string::npos);
  EXPECT_TRUE(r.has_file("PROG.SOA"));
  EXPECT_EQ(r.file("PROG.SOA"), "");

  Kv4Folder g;
  // After a closing double quote only the illegal character is reported.
  g.write("PROG.BAS", "\r\n10 PRINT \"A\"\t\r\n20 END\r\n");
  const auto one = g.run({"PROG", "/50"}, "\n");
  EXPECT_EQ(one.status, 1);
  const int row = find_row(one, "PASS TWO NOT POSSIBLE: 1  ERRORS !");
  ASSERT_GT(row, 0);
  EXPECT_EQ(one.row(row - 1), "");
  EXPECT_EQ(g.path(), one.folder);
  EXPECT_EQ(one.file("PROG.SOA"), "");
  EXPECT_EQ(one.row(50), "Press any key to continue");
}

TEST(PassLoopsTest, LastLineThatIsNotEnd) {
  Kv4Folder f;
  f.write("PROG.BAS", "\r\n10 END\r\n999 STOP\r\n");
  const auto r = f.run({"PROG", "/50"}, "\n");
  EXPECT_EQ(r.status, 1);
  const int echo = find_row(r, "999 STOP");
  ASSERT_GT(echo, 0);
  EXPECT_EQ(r.row(echo + 1), "   ^ END INSTRUCTION ERROR");

  Kv4Folder g;
  g.write("PROG.BAS", "\r\n10 STOP\r\n\r\n999 END\r\n   \r\n");
  const auto ok = g.run({"PROG", "/50"}, "\n");
  EXPECT_EQ(ok.text().find("END INSTRUCTION ERROR"), std::string::npos);
}

TEST(PassLoopsTest, PassTwoCutsTheCommentAsPassOneDoes) {
  // A blank and an apostrophe inside a string literal do not start a
  // comment: line 10 keys the whole literal, the printer codes of A,
  // blank, apostrophe and B. One outside a literal does; the blank before
  // it stays, as in pass one. An apostrophe without a blank before it
  // starts one too. (The line of fewer than four quarters is cleared
  // before its first load.)
  const auto quoted = compile_in_process("10 PRINT \"A 'B\" 'C\r\n20 END 'D\r\n", "\n\n");
  EXPECT_EQ(quoted.status, 0);
  EXPECT_NE(quoted.listing.find("{BASIC line #10}\r\nLBL A\r\n"
                                "OP 00 1 3 0 0 6 5 1 4 0 0 OP 1 OP 05 OP 00\r\n"),
            std::string::npos)
      << quoted.listing;
  EXPECT_EQ(quoted.state.current_line, "20 END ");
  const auto glued = compile_in_process("10 END'NOTE\r\n", "\n\n");
  EXPECT_EQ(glued.state.current_line, "10 END");
  // The echo keeps the comment.
  EXPECT_NE(glued.screen.find("10 END'NOTE"), std::string::npos);
}

}  // namespace
}  // namespace zyl59::test

namespace zyl59::test {
namespace {

TEST(ExitStatusTest, TheErrorCountKeepsToEightBits) {
  const struct {
    int count;
    int status;
  } cases[] = {{0, 0}, {1, 1}, {254, 254}, {255, 254}, {256, 254}, {32767, 254}};
  for (const auto& c : cases) {
    EXPECT_EQ(exit_status_for_count(c.count), c.status) << c.count;
  }
}

TEST(ExitStatusTest, TheErrorCountStopsAt32767) {
  MemoryRun m;
  m.state().error_count = 32766;
  count_errors(m.run(), 1);
  EXPECT_EQ(m.state().error_count, 32767);
  count_errors(m.run(), 5);
  EXPECT_EQ(m.state().error_count, 32767);
}

TEST(ExitStatusTest, ThreeHundredErrorsExitWith254) {
  Kv4Folder f;
  std::string source = "\r\n";
  for (int n = 1; n <= 300; ++n) {
    source += std::to_string(n) + " FOO\r\n";  // a statement that does not exist
  }
  source += "999 END\r\n";
  f.write("PROG.BAS", source);
  const auto r = f.run({"PROG"}, "\n");
  EXPECT_NE(r.text().find("PASS TWO NOT POSSIBLE: 300  ERRORS !"), std::string::npos);
  EXPECT_EQ(r.status, 254);
}

}  // namespace
}  // namespace zyl59::test
