// The jump statements (IF, GOTO, GOSUB, ON..GOTO) and the loops (WHILE and
// WEND, FOR and NEXT), line by line: the symbol tables as pass one leaves
// them, the tokens from the tokenizer, the keys each line writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pass1/pass1.h"
#include "pass2/for_loops.h"
#include "pass2/pass2.h"
#include "tests/pass2/pass2_fixture.h"

namespace zyl59::test {
namespace {

// Register base 4; A, B, C in registers 4, 5, 6; the flags A%, B%, C%, F%
// (F% is flag 3); jump target 100 has label A, 200 label B.
class JumpEnv : public Pass2Env {
 public:
  JumpEnv() {
    s().register_base = 4;
    for (const char* v : {"A", "B", "C", "A$"}) {
      add_variable(v);
    }
    for (const char* f : {"A%", "B%", "C%", "F%"}) {
      s().FlagTable(s().flag_count++) = f;
    }
    add_jump_target("100");
    add_jump_target("200");
  }

  // Translates the lines in order and gives back the listing after the
  // preamble (nothing here) with the BASIC line headers.
  std::string translate(const std::vector<std::string>& lines) {
    keep_tokens(lines);
    for (const auto& line : lines) {
      s().current_line = line;
      s().line_count += 1;
      translate_line(run());
    }
    return listing();
  }
  // Keeps the tokens of the lines that follow the last one translated, as
  // pass one keeps every line's tokens for pass two to read ahead.
  void keep_tokens(const std::vector<std::string>& lines) {
    const int count = s().line_count;
    for (const auto& line : lines) {
      s().current_line = line;
      s().line_count += 1;
      tokenize_line(run());
      keep_source_tokens(s());
    }
    s().line_count = count;
  }
  // The keys of one line: its block without the line end before it and
  // without its header.
  std::string keys(const std::string& line) {
    const std::string l = translate({line});
    const std::string head = "\r\n{BASIC line #" + line.substr(0, line.find(' ')) + "}\r\n";
    EXPECT_EQ(l.substr(0, head.size()), head) << line;
    return l.substr(std::min(head.size(), l.size()));
  }
};

struct Case {
  const char* line;
  const char* keys;
};

void expect_keys(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    JumpEnv e;
    EXPECT_EQ(e.keys(c.line), c.keys) << c.line;
    EXPECT_EQ(e.s().error_count, 0) << c.line;
  }
}

TEST(IfStatementTest, TheSixRelationsAndTheirOperandOrder) {
  expect_keys({
      {"20 IF A < B THEN 100", "RCL 5  X:T RCL 4 INV GE A\r\n"},
      {"20 IF A >= B THEN 100", "RCL 5  X:T RCL 4  GE A\r\n"},
      {"20 IF A = B THEN 100", "RCL 5  X:T RCL 4  EQ A\r\n"},
      {"20 IF A <> B THEN 100", "RCL 5  X:T RCL 4  INV EQ A\r\n"},
      {"20 IF A <= B THEN 100", "RCL 4  X:T RCL 5  GE A\r\n"},
      {"20 IF A > B THEN 100", "RCL 4  X:T RCL 5 INV GE A\r\n"},
      {"20 IF A<B THEN 200", "RCL 5  X:T RCL 4 INV GE B\r\n"},
      // Constants as the tokenizer leaves them.
      {"20 IF A < 10 THEN 100", " 1 0   X:T RCL 4 INV GE A\r\n"},
  });
}

TEST(IfStatementTest, JumpFormsAndNot) {
  expect_keys({
      {"20 IF A < B THEN GOTO 100", "RCL 5  X:T RCL 4 INV GE A\r\n"},
      {"20 IF A < B GOTO 100", "RCL 5  X:T RCL 4 INV GE A\r\n"},
      {"20 IF NOT A >= B THEN 100", "RCL 5  X:T RCL 4 INV GE A\r\n"},
      {"20 IF NOT A = B THEN 100", "RCL 5  X:T RCL 4  INV EQ A\r\n"},
      {"20 IF NOT A <> B THEN 100", "RCL 5  X:T RCL 4  EQ A\r\n"},
      {"20 IF NOT A < B THEN 100", "RCL 5  X:T RCL 4  GE A\r\n"},
      {"20 IF NOT A <= B THEN 100", "RCL 4  X:T RCL 5 INV GE A\r\n"},
      {"20 IF NOT A > B THEN GOTO 100", "RCL 4  X:T RCL 5  GE A\r\n"},
      // A minus right after NOT changes the sign of the left operand; it
      // does not take the display as a left operand of its own.
      {"20 IF NOT -B < 1 THEN 100", " 1   X:T (  0   - RCL 5  ) GE A\r\n"},
  });
}

TEST(IfStatementTest, FlagConditions) {
  expect_keys({
      {"20 IF F% THEN 100", "IFF 3 A\r\n"},
      {"20 IF NOT F% THEN 100", "INV IFF 3 A\r\n"},
      {"20 IF A% GOTO 200", "IFF 0 B\r\n"},
      {"20 IF NOT B% GOTO 200", "INV IFF 1 B\r\n"},
      // THEN GOTO n is the same jump as THEN n.
      {"20 IF F% THEN GOTO 100", "IFF 3 A\r\n"},
      {"20 IF NOT F% THEN GOTO 100", "INV IFF 3 A\r\n"},
  });
}

TEST(IfStatementTest, FlagConditionAfterAnEarlierComparison) {
  // The operand ranges of an earlier IF or WHILE do not reach into a flag
  // condition: the flag is the token before THEN (or THEN GOTO).
  const struct {
    const char* earlier;
    const char* line;
    const char* keys;
  } cases[] = {
      {"10 IF A < B THEN 100", "20 IF F% THEN GOTO 200", "IFF 3 B\r\n"},
      {"10 IF A < B THEN 100", "20 IF NOT F% THEN GOTO 200", "INV IFF 3 B\r\n"},
      {"10 IF A < B THEN 100", "20 IF F% THEN 200", "IFF 3 B\r\n"},
      {"10 IF NOT A + B >= C GOTO 100", "20 IF NOT F% GOTO 200", "INV IFF 3 B\r\n"},
      {"10 WHILE A < B", "20 IF F% THEN GOTO 200", "IFF 3 B\r\n"},
  };
  for (const auto& c : cases) {
    JumpEnv e;
    const std::string all = e.translate({c.earlier, c.line});
    const std::string head = "\r\n{BASIC line #20}\r\n";
    const std::size_t at = all.rfind(head);
    ASSERT_NE(at, std::string::npos) << c.line;
    EXPECT_EQ(all.substr(at + head.size()), c.keys) << c.earlier << " / " << c.line;
    EXPECT_EQ(e.s().error_count, 0) << c.earlier << " / " << c.line;
  }
}

TEST(IfStatementTest, FlagConditionWithTooManyTokensIsATranslationError) {
  // More than one name before THEN (or THEN GOTO): the flag name is the
  // last of them. The test and the label are still written.
  const struct {
    const char* line;
    const char* keys;
  } cases[] = {
      {"20 IF F% C% THEN 100", "IFF 2 A\r\n"},
      {"20 IF F% C% THEN GOTO 100", "IFF 2 A\r\n"},
      {"20 IF NOT F% C% THEN GOTO 100", "INV IFF 2 A\r\n"},
  };
  for (const auto& c : cases) {
    JumpEnv e;
    EXPECT_EQ(e.keys(c.line), c.keys) << c.line;
    EXPECT_EQ(e.s().error_count, 1) << c.line;
    EXPECT_NE(e.m_.screen_text().find("^ TRANSLATION ERROR"), std::string::npos) << c.line;
  }
}

// The functions of the comparisons below: FNM is multi-line (its own
// tests change t), FNO one-line, FNP one-line calling FNM. Their DEF lines
// 300, 400, 500 have the labels C, D, E.
void add_comparison_functions(Pass2Env& e) {
  for (const char* t : {"300", "400", "500"}) {
    e.add_jump_target(t);
  }
  e.add_function("FNM(", "FNMX", "300", "");
  e.add_function("FNO(", "FNOX", "400", "");
  e.add_function("FNP(", "FNPX", "500", "");
  e.s().MultiLineCallTable(1) = kTrue;
  e.s().MultiLineCallTable(2) = kFalse;
  e.s().MultiLineCallTable(3) = kTrue;
}

// An operand keyed after X:T that runs a multi-line function would change
// t before the test; and such a call may change what the other operand
// reads, so the left operand is computed first, as written. A symmetric
// test (EQ) takes the left operand first when only it calls; every other
// such comparison keys the difference of the operands, the left first,
// before X:T, changes its sign where the test needs right - left in t, and
// tests it against 0 with the same test.
TEST(IfStatementTest, NoMultiLineFunctionRunsBetweenXtAndTheTest) {
  const Case cases[] = {
      {"20 IF FNM(B) < A THEN 100", "( ( ( RCL 5 ) SBR C  ) - RCL 4  ) +/- X:T 0 INV GE A\r\n"},
      {"20 IF A > FNM(B) THEN 100", "( RCL 4  - ( ( RCL 5 ) SBR C  ) ) X:T 0 INV GE A\r\n"},
      {"20 IF FNM(B) >= A THEN 100", "( ( ( RCL 5 ) SBR C  ) - RCL 4  ) +/- X:T 0 GE A\r\n"},
      {"20 IF A <= FNM(B) THEN 100", "( RCL 4  - ( ( RCL 5 ) SBR C  ) ) X:T 0 GE A\r\n"},
      {"20 IF NOT FNM(B) >= A THEN 100",
       "( ( ( RCL 5 ) SBR C  ) - RCL 4  ) +/- X:T 0 INV GE A\r\n"},
      {"20 IF FNM(B) = A THEN 100", "( ( RCL 5 ) SBR C  ) X:T RCL 4  EQ A\r\n"},
      {"20 IF FNM(B) <> A THEN GOTO 100", "( ( RCL 5 ) SBR C  ) X:T RCL 4  INV EQ A\r\n"},
      // Both operands call: their difference.
      {"20 IF FNM(A) = FNM(B) THEN 100",
       "( ( ( RCL 4 ) SBR C  ) - ( ( RCL 5 ) SBR C  ) ) X:T 0 EQ A\r\n"},
      {"20 IF FNM(A) + 1 > FNM(B) THEN 100",
       "( ( ( RCL 4 ) SBR C  +  1   ) - ( ( RCL 5 ) SBR C  ) ) X:T 0 INV GE A\r\n"},
      // A one-line function whose body calls FNM runs it too.
      {"20 IF FNP(B) < A THEN 100", "( ( ( RCL 5 ) SBR E  ) - RCL 4  ) +/- X:T 0 INV GE A\r\n"},
      // The right operand calls: the left one is read before the call.
      {"20 IF A < FNM(B) THEN 100", "( RCL 4  - ( ( RCL 5 ) SBR C  ) ) +/- X:T 0 INV GE A\r\n"},
      {"20 IF A = FNM(B) THEN 100", "( RCL 4  - ( ( RCL 5 ) SBR C  ) ) X:T 0 EQ A\r\n"},
      // Comparisons without such a call keep their keys; so do those whose
      // other operand reads nothing that a call could change.
      {"20 IF FNO(B) < A THEN 100", "RCL 4  X:T ( ( RCL 5 ) SBR D  ) INV GE A\r\n"},
      {"20 IF 2 < FNM(B) THEN 100", "( ( RCL 5 ) SBR C  ) X:T  2  INV GE A\r\n"},
      {"20 IF FNM(B) >= (2 * PI) THEN 100",
       "( (  (  2   *  PI )  ) - ( ( RCL 5 ) SBR C  ) ) X:T 0 GE A\r\n"},
      {"20 IF FNM(B) > A THEN 100", "( ( RCL 5 ) SBR C  ) X:T RCL 4 INV GE A\r\n"},
  };
  for (const Case& c : cases) {
    JumpEnv e;
    add_comparison_functions(e);
    EXPECT_EQ(e.keys(c.line), c.keys) << c.line;
    EXPECT_EQ(e.s().error_count, 0) << c.line;
  }
}

TEST(IfStatementTest, TheLastRelationalTokenSplitsTheCondition) {
  // Everything before the last one is the left operand, of more than one
  // token and so in parentheses.
  expect_keys({
      {"20 IF A = B < C THEN 100", "RCL 6  X:T ( RCL 4  = RCL 5  ) INV GE A\r\n"},
  });
}

TEST(IfStatementTest, TargetWithoutLabelLeavesTheLineOpen) {
  JumpEnv e;
  EXPECT_EQ(e.translate({"20 IF A < B THEN 300", "30 IF A > B THEN 100"}),
            "\r\n{BASIC line #20}\r\n"
            "RCL 5  X:T RCL 4 INV GE "
            "\r\n{BASIC line #30}\r\n"
            "RCL 4  X:T RCL 5 INV GE A\r\n");
  JumpEnv f;
  // The last line of the program: the listing ends on the open line.
  EXPECT_EQ(f.translate({"20 IF F% THEN 300"}), "\r\n{BASIC line #20}\r\nIFF 3 ");
}

// An operand of more than one token is keyed in parentheses: X:T and the
// tests take the last number keyed, so A+1 without them would compare 1.
TEST(IfStatementTest, OperandsOfSeveralTokensAreEnclosed) {
  expect_keys({
      {"20 IF A+1<B THEN 100", "RCL 5  X:T ( RCL 4  +  1   ) INV GE A\r\n"},
      {"20 IF A < B + 1 THEN 100", "( RCL 5  +  1   ) X:T RCL 4 INV GE A\r\n"},
      {"20 IF A + 1 > B - C THEN 100", "( RCL 4  +  1   ) X:T ( RCL 5  - RCL 6  ) INV GE A\r\n"},
      {"20 IF A * 2 >= B THEN GOTO 100", "RCL 5  X:T ( RCL 4  *  2   ) GE A\r\n"},
      {"20 IF A <= B / 2 GOTO 100", "RCL 4  X:T ( RCL 5  /  2   ) GE A\r\n"},
      {"20 IF NOT A + B = C THEN 200", "RCL 6  X:T ( RCL 4  + RCL 5  ) INV EQ B\r\n"},
      // A negative constant is "0 - 1" after the tokenizer.
      {"20 IF A < -1 THEN 100", "(  0   -  1   ) X:T RCL 4 INV GE A\r\n"},
      {"20 IF ABS(A) < B THEN 100", "RCL 5  X:T ( ( RCL 4 ) IXI  ) INV GE A\r\n"},
  });
}

// "INV GE " has no blank in front: after a quoted literal's codes it gets
// one, so that it does not join the literal's last digit.
TEST(IfStatementTest, BlankBeforeInvGeAfterALiteral) {
  expect_keys({
      {"20 IF A$ > \"AB\" THEN 100", "RCL 7  X:T  1 3 1 4 INV GE A\r\n"},
      {"20 IF \"AB\" < A$ THEN 100", "RCL 7  X:T  1 3 1 4 INV GE A\r\n"},
      {"20 IF A$ = \"AB\" THEN 100", " 1 3 1 4 X:T RCL 7  EQ A\r\n"},
  });
}

TEST(IfStatementTest, WithoutThenOrGotoIsATranslationError) {
  for (const char* line : {"20 IF A < B", "20 IF F%", "20 IF A < B 100"}) {
    JumpEnv e;
    EXPECT_EQ(e.keys(line), "") << line;
    EXPECT_EQ(e.s().error_count, 1) << line;
    EXPECT_NE(e.m_.screen_text().find("^ TRANSLATION ERROR"), std::string::npos) << line;
  }
}

TEST(GotoStatementTest, GotoAndGosub) {
  expect_keys({
      {"20 GOTO 100", "GTO A\r\n"},
      {"20 GOTO 200", "GTO B\r\n"},
      {"20 GOSUB 200", "SBR B\r\n"},
      {"20 GOSUB 100", "SBR A\r\n"},
      // A line that pass one did not record: nothing at all.
      {"20 GOTO 300", ""},
      {"20 GOSUB 300", ""},
  });
}

TEST(OnGotoStatementTest, OneLinePerCase) {
  expect_keys({
      {"30 ON C GOTO 100, 200", "( RCL 6 ) INT X:T \r\n 1 EQ A\r\n 2 EQ B\r\n"},
      {"30 ON C GOTO 200", "( RCL 6 ) INT X:T \r\n 1 EQ B\r\n"},
      // A target without a label is skipped and not counted.
      {"30 ON C GOTO 300, 200, 100", "( RCL 6 ) INT X:T \r\n 1 EQ B\r\n 2 EQ A\r\n"},
      {"30 ON A + 1 GOTO 100", "( RCL 4  +  1  ) INT X:T \r\n 1 EQ A\r\n"},
      {"30 ON C GOTO", "( RCL 6 ) INT X:T \r\n"},
      // A quoted literal's codes end without a blank: the closing piece
      // gets one, so that no word joins the last digit.
      {"30 ON \"A\" GOTO 100", "(  1 3 ) INT X:T \r\n 1 EQ A\r\n"},
  });
}

// From the tenth target on the case number has two digits, keyed as two
// words like every constant.
TEST(OnGotoStatementTest, TheTenthCaseIsKeyedDigitByDigit) {
  JumpEnv e;
  std::string line = "30 ON C GOTO ";
  for (int t = 3; t <= 10; ++t) {
    e.add_jump_target(std::to_string(t * 100));
  }
  for (int t = 1; t <= 10; ++t) {
    line += std::to_string(t * 100) + (t < 10 ? ", " : "");
  }
  // Labels of the targets 1 to 10: slots 11 to 20.
  EXPECT_EQ(e.keys(line),
            "( RCL 6 ) INT X:T \r\n"
            " 1 EQ A\r\n 2 EQ B\r\n 3 EQ C\r\n 4 EQ D\r\n 5 EQ E\r\n"
            " 6 EQ A'\r\n 7 EQ B'\r\n 8 EQ C'\r\n 9 EQ D'\r\n 1 0 EQ CLR'\r\n");
}

// WHILE: exit label C is the third jump target, line 70; the WHILE line 10
// is the first, label A.
class WhileEnv : public JumpEnv {
 public:
  WhileEnv() {
    s().JumpTargetTable.clear();
    s().jump_target_count = 0;
    for (const char* t : {"10", "50", "70"}) {
      add_jump_target(t);
    }
    s().WendExitTable(1) = "70";
    s().WendExitTable(2) = "50";
  }
};

TEST(WhileStatementTest, ExitTestsOfEachRelation) {
  const Case cases[] = {
      {"10 WHILE A < B", "RCL 5  X:T RCL 4  GE C\r\n"},
      {"10 WHILE NOT A >= B", "RCL 5  X:T RCL 4  GE C\r\n"},
      {"10 WHILE A >= B", "RCL 5  X:T RCL 4  INV GE C\r\n"},
      {"10 WHILE A = B", "RCL 5  X:T RCL 4  INV EQ C\r\n"},
      {"10 WHILE A <> B", "RCL 5  X:T RCL 4  EQ C\r\n"},
      {"10 WHILE A <= B", "RCL 4  X:T RCL 5  INV GE C\r\n"},
      {"10 WHILE A > B", "RCL 4  X:T RCL 5  GE C\r\n"},
      {"10 WHILE NOT A = B", "RCL 5  X:T RCL 4  EQ C\r\n"},
      {"10 WHILE NOT A > B", "RCL 4  X:T RCL 5  INV GE C\r\n"},
      {"10 WHILE A < 5", " 5   X:T RCL 4  GE C\r\n"},
      {"10 WHILE F%", "INV IFF 3 C\r\n"},
      {"10 WHILE NOT F%", "IFF 3 C\r\n"},
      {"10 WHILE A%", "INV IFF 0 C\r\n"},
  };
  for (const Case& c : cases) {
    WhileEnv e;
    EXPECT_EQ(e.keys(c.line), std::string("LBL A\r\n") + c.keys) << c.line;
    EXPECT_EQ(e.s().error_count, 0) << c.line;
    EXPECT_EQ(e.s().while_depth, 1);
    EXPECT_EQ(e.s().while_wend_ordinal, 1);
    EXPECT_EQ(e.s().WhileStack(1), "10");
    EXPECT_EQ(e.s().target_line, "70");
  }
}

// The first relational token splits the condition and the right operand
// runs to the end of the line; of more than one token, it is enclosed.
TEST(WhileStatementTest, OperandsOfSeveralTokensAreEnclosed) {
  const Case cases[] = {
      {"10 WHILE A < B + C", "( RCL 5  + RCL 6  ) X:T RCL 4  GE C\r\n"},
      {"10 WHILE A+1<B", "RCL 5  X:T ( RCL 4  +  1   ) GE C\r\n"},
      {"10 WHILE A - 1 > B * C", "( RCL 4  -  1   ) X:T ( RCL 5  * RCL 6  ) GE C\r\n"},
      {"10 WHILE A < B = C", "( RCL 5  = RCL 6  ) X:T RCL 4  GE C\r\n"},
      {"10 WHILE NOT A = -1", "(  0   -  1   ) X:T RCL 4  EQ C\r\n"},
      // A minus right after NOT changes the sign, as after the relation.
      {"10 WHILE NOT -A < -2", "(  0   -  2   ) X:T (  0   - RCL 4  ) INV GE C\r\n"},
  };
  for (const Case& c : cases) {
    WhileEnv e;
    EXPECT_EQ(e.keys(c.line), std::string("LBL A\r\n") + c.keys) << c.line;
  }
}

// As in IF: no multi-line function runs between X:T and the exit test, and
// the left operand is computed first where a call may change what the
// other reads.
TEST(WhileStatementTest, NoMultiLineFunctionRunsBetweenXtAndTheExitTest) {
  const Case cases[] = {
      {"10 WHILE FNM(B) < A", "( ( ( RCL 5 ) SBR D  ) - RCL 4  ) +/- X:T 0 GE C\r\n"},
      {"10 WHILE A >= FNM(B)", "( RCL 4  - ( ( RCL 5 ) SBR D  ) ) +/- X:T 0 INV GE C\r\n"},
      {"10 WHILE A <= FNM(B)", "( RCL 4  - ( ( RCL 5 ) SBR D  ) ) X:T 0 INV GE C\r\n"},
      {"10 WHILE FNM(B) = A", "( ( RCL 5 ) SBR D  ) X:T RCL 4  INV EQ C\r\n"},
      {"10 WHILE FNM(A) <> FNM(B)",
       "( ( ( RCL 4 ) SBR D  ) - ( ( RCL 5 ) SBR D  ) ) X:T 0 EQ C\r\n"},
      {"10 WHILE FNM(B) > A", "( ( RCL 5 ) SBR D  ) X:T RCL 4  GE C\r\n"},
  };
  for (const Case& c : cases) {
    WhileEnv e;
    add_comparison_functions(e);
    EXPECT_EQ(e.keys(c.line), std::string("LBL A\r\n") + c.keys) << c.line;
    EXPECT_EQ(e.s().error_count, 0) << c.line;
  }
}

TEST(WhileStatementTest, FlagConditionWithTooManyTokensIsATranslationError) {
  const Case cases[] = {
      // The last token is the flag name.
      {"10 WHILE F% AND C%", "INV IFF 2 C\r\n"},
      {"10 WHILE NOT F% OR X%", "IFF-1 C\r\n"},
  };
  for (const Case& c : cases) {
    WhileEnv e;
    EXPECT_EQ(e.keys(c.line), std::string("LBL A\r\n") + c.keys) << c.line;
    EXPECT_EQ(e.s().error_count, 1) << c.line;
    EXPECT_NE(e.m_.screen_text().find("^ TRANSLATION ERROR"), std::string::npos);
  }
}

TEST(WhileStatementTest, ExitWithoutLabelLeavesTheLineOpen) {
  WhileEnv e;
  e.s().WendExitTable(1) = "60";
  EXPECT_EQ(e.translate({"10 WHILE A < B", "20 WEND"}),
            "\r\n{BASIC line #10}\r\nLBL A\r\nRCL 5  X:T RCL 4  GE "
            "\r\n{BASIC line #20}\r\nGTO A\r\n");
  EXPECT_EQ(e.s().while_depth, 0);
}

TEST(WhileStatementTest, NestedLoopsLeaveAfterTheirOwnWend) {
  // 10 WHILE (exit 70), 20 WHILE (exit 50), 40 WEND closes 20, 60 WEND
  // closes 10.
  JumpEnv e;
  e.s().JumpTargetTable.clear();
  e.s().jump_target_count = 0;
  for (const char* t : {"10", "20", "50", "70"}) {
    e.add_jump_target(t);
  }
  e.s().WendExitTable(1) = "70";
  e.s().WendExitTable(2) = "50";
  EXPECT_EQ(e.translate({"10 WHILE A < B", "20 WHILE C < A", "30 REM", "40 WEND", "50 REM",
                         "60 WEND", "70 END"}),
            "\r\n{BASIC line #10}\r\nLBL A\r\nRCL 5  X:T RCL 4  GE D\r\n"
            "\r\n{BASIC line #20}\r\nLBL B\r\nRCL 4  X:T RCL 6  GE C\r\n"
            "\r\n{BASIC line #30}\r\nNOP\r\n"
            "\r\n{BASIC line #40}\r\nGTO B\r\n"
            "\r\n{BASIC line #50}\r\nLBL C\r\nNOP\r\n"
            "\r\n{BASIC line #60}\r\nGTO A\r\n"
            "\r\n{BASIC line #70}\r\nLBL D\r\nR/S\r\n");
  EXPECT_EQ(e.s().while_depth, 0);
  EXPECT_EQ(e.s().while_wend_ordinal, 2);
}

TEST(WhileStatementTest, LoopsOneAfterTheOtherLeaveAfterTheirOwnWend) {
  JumpEnv e;
  e.s().JumpTargetTable.clear();
  e.s().jump_target_count = 0;
  for (const char* t : {"10", "30", "50"}) {
    e.add_jump_target(t);
  }
  e.s().WendExitTable(1) = "30";
  e.s().WendExitTable(2) = "50";
  EXPECT_EQ(e.translate({"10 WHILE A < B", "20 WEND", "30 WHILE NOT C% ", "40 WEND", "50 END"}),
            "\r\n{BASIC line #10}\r\nLBL A\r\nRCL 5  X:T RCL 4  GE B\r\n"
            "\r\n{BASIC line #20}\r\nGTO A\r\n"
            "\r\n{BASIC line #30}\r\nLBL B\r\nIFF 2 C\r\n"
            "\r\n{BASIC line #40}\r\nGTO B\r\n"
            "\r\n{BASIC line #50}\r\nLBL C\r\nR/S\r\n");
  EXPECT_EQ(e.s().while_depth, 0);
  EXPECT_EQ(e.s().while_wend_ordinal, 2);
}

TEST(WhileStatementTest, StackLimits) {
  {
    // An eleventh nested WHILE.
    JumpEnv e;
    e.s().while_depth = 10;
    e.s().current_line = "10 WHILE A < B";
    EXPECT_THROW(translate_line(e.run()), RuntimeFailure);
  }
  {
    // A WEND with no WHILE open.
    JumpEnv e;
    e.s().current_line = "10 WEND";
    EXPECT_THROW(translate_line(e.run()), RuntimeFailure);
  }
  {
    // A 51st WHILE statement.
    JumpEnv e;
    e.s().while_wend_ordinal = 50;
    e.s().current_line = "10 WHILE A < B";
    EXPECT_THROW(translate_line(e.run()), RuntimeFailure);
  }
}

// FOR and NEXT: I, N, J, K in registers 4 to 7; the first body line 20
// has label A.
class ForEnv : public JumpEnv {
 public:
  ForEnv() {
    s().VariableTable.clear();
    s().variable_count = 0;
    for (const char* v : {"I", "N", "J", "K"}) {
      add_variable(v);
    }
    s().JumpTargetTable.clear();
    s().jump_target_count = 0;
    add_jump_target("20");
  }
  // The listing of "10 FOR ...", "20 REM" and "30 NEXT I".
  std::string loop(const std::string& for_line) {
    return translate({"10 " + for_line, "20 REM", "30 NEXT I"});
  }
};

std::string loop_listing(const std::string& for_keys, const std::string& next_keys) {
  return "\r\n{BASIC line #10}\r\n" + for_keys + "\r\n{BASIC line #20}\r\nLBL A\r\nNOP\r\n" +
         "\r\n{BASIC line #30}\r\n" + next_keys;
}

struct LoopCase {
  const char* for_line;
  const char* for_keys;
  const char* next_keys;
};

void expect_loops(const std::vector<LoopCase>& cases, int register_base = 4) {
  for (const LoopCase& c : cases) {
    ForEnv e;
    e.s().register_base = register_base;
    EXPECT_EQ(e.loop(c.for_line), loop_listing(c.for_keys, c.next_keys)) << c.for_line;
    EXPECT_EQ(e.s().for_depth, 0) << c.for_line;
    EXPECT_EQ(e.s().error_count, 0) << c.for_line;
  }
}

// A loop without STEP or with a constant step: the step's sign gives the
// direction of the test.
TEST(ForStatementTest, TheTemplatesOfNext) {
  expect_loops({
      {"FOR I = J TO N", "RCL 6  STO  4\r\n", " 1 SUM 4 RCL 4 X:T RCL 5 GE A\r\n"},
      {"FOR I = N TO J STEP -2", "RCL 5  STO  4\r\n",
       "(  2  ) INV SUM 4 RCL 4 X:T RCL 6 INV GE A\r\nEQ A\r\n"},
      {"FOR I = 9 TO 1 STEP -1", " 9   STO  4\r\n", "DSZ 4 A\r\n"},
      {"FOR I = 1 TO 10 STEP 2", " 1   STO  4\r\n", "(  2  ) SUM 4 RCL 4 X:T  1 0  GE A\r\n"},
      {"FOR I = 1 TO 10 BY 2", " 1   STO  4\r\n", "(  2  ) SUM 4 RCL 4 X:T  1 0  GE A\r\n"},
      {"FOR I = 1 TO N STEP 0.5", " 1   STO  4\r\n",
       "(  0 . 5  ) SUM 4 RCL 4 X:T RCL 5 GE A\r\n"},
      {"FOR I = N TO 1 STEP -1E-1", "RCL 5  STO  4\r\n",
       "(  1  EE 1  +/-  INV EE ) INV SUM 4 RCL 4 X:T  1  INV GE A\r\nEQ A\r\n"},
  });
}

// A step that is no constant: its sign is known only when the program
// runs. The step is added, and the loop goes on while 0 >= (v - limit) *
// SGN(step), all of it computed before X:T.
TEST(ForStatementTest, AStepThatIsNoConstantDecidesTheDirectionWhenTheProgramRuns) {
  expect_loops({
      {"FOR I = N TO J STEP K", "RCL 5  STO  4\r\n",
       "( ( RCL 7 ) SUM 4 OP 10 * ( RCL 4 - RCL 6  ) ) X:T 0 GE A\r\n"},
      {"FOR I = N TO J STEP -K", "RCL 5  STO  4\r\n",
       "( ( 0  - RCL 7 ) SUM 4 OP 10 * ( RCL 4 - RCL 6  ) ) X:T 0 GE A\r\n"},
      {"FOR I = 1 TO 10 STEP K", " 1   STO  4\r\n",
       "( ( RCL 7 ) SUM 4 OP 10 * ( RCL 4 -  1 0   ) ) X:T 0 GE A\r\n"},
      {"FOR I = 1 TO N STEP K / 2", " 1   STO  4\r\n",
       "( ( RCL 7  /  2  ) SUM 4 OP 10 * ( RCL 4 - RCL 5  ) ) X:T 0 GE A\r\n"},
      {"FOR I = 1 TO N + 1 STEP SGN(K)", " 1   STO  4\r\n",
       "( ( ( RCL 7 ) OP 10 ) SUM 4 OP 10 * ( RCL 4 - ( RCL 5  +  1   ) ) ) X:T 0 GE A\r\n"},
      {"FOR I = 1 TO N STEP 2 * 3", " 1   STO  4\r\n",
       "( (  2   *  3  ) SUM 4 OP 10 * ( RCL 4 - RCL 5  ) ) X:T 0 GE A\r\n"},
  });
}

TEST(ForStatementTest, OnlyACountDownToOneInStepsOfMinusOneTakesDsz) {
  expect_loops({
      {"FOR I = 10 TO 1 STEP -1", " 1 0   STO  4\r\n", "DSZ 4 A\r\n"},
      {"FOR I = 10 TO 1 BY -1", " 1 0   STO  4\r\n", "DSZ 4 A\r\n"},
      {"FOR I = 10 TO 1 STEP -2", " 1 0   STO  4\r\n",
       "(  2  ) INV SUM 4 RCL 4 X:T  1  INV GE A\r\nEQ A\r\n"},
      {"FOR I = 10 TO 0 STEP -1", " 1 0   STO  4\r\n",
       "(  1  ) INV SUM 4 RCL 4 X:T  0  INV GE A\r\nEQ A\r\n"},
      {"FOR I = 10 TO N + 1 STEP -1", " 1 0   STO  4\r\n",
       "(  1  ) INV SUM 4 RCL 4 X:T ( RCL 5  +  1   ) INV GE A\r\nEQ A\r\n"},
      {"FOR I = 5 TO 1 STEP 2", " 5   STO  4\r\n", "(  2  ) SUM 4 RCL 4 X:T  1  GE A\r\n"},
      {"FOR I = 1 TO 1", " 1   STO  4\r\n", " 1 SUM 4 RCL 4 X:T  1  GE A\r\n"},
      // DSZ stops only at 0: a start that is no whole-number constant of 1
      // or more takes the general keys of a negative step.
      {"FOR I = N TO 1 STEP -1", "RCL 5  STO  4\r\n",
       "(  1  ) INV SUM 4 RCL 4 X:T  1  INV GE A\r\nEQ A\r\n"},
      {"FOR I = 2.5 TO 1 STEP -1", " 2 . 5   STO  4\r\n",
       "(  1  ) INV SUM 4 RCL 4 X:T  1  INV GE A\r\nEQ A\r\n"},
      {"FOR I = 0 TO 1 STEP -1", " 0   STO  4\r\n",
       "(  1  ) INV SUM 4 RCL 4 X:T  1  INV GE A\r\nEQ A\r\n"},
      {"FOR I = N + 1 TO 1 STEP -1", "( RCL 5  +  1   ) STO  4\r\n",
       "(  1  ) INV SUM 4 RCL 4 X:T  1  INV GE A\r\nEQ A\r\n"},
      {"FOR I = 1 TO 1 STEP -1", " 1   STO  4\r\n", "DSZ 4 A\r\n"},
  });
  // DSZ takes one digit: a loop variable in register 10 or above, which
  // DSZ 10 would key as register 1 and an address, takes the general form.
  expect_loops({{"FOR I = 10 TO 1 STEP -1", " 1 0   STO  9\r\n", "DSZ 9 A\r\n"}}, 9);
  for (const std::string reg : {"10", "40", "41"}) {
    const std::string for_keys = " 1 0   STO  " + reg + "\r\n";
    const std::string next_keys =
        "(  1  ) INV SUM " + reg + " RCL " + reg + " X:T  1  INV GE A\r\nEQ A\r\n";
    expect_loops({{"FOR I = 10 TO 1 STEP -1", for_keys.c_str(), next_keys.c_str()}},
                 std::stoi(reg));
  }
}

// The pieces after a step or a limit that ends with a quoted literal's
// codes (no blank after them) get a blank in front.
TEST(ForStatementTest, PiecesAfterALiteralStayWordsOfTheirOwn) {
  expect_loops({
      {"FOR I = 1 TO \"A\"", " 1   STO  4\r\n", " 1 SUM 4 RCL 4 X:T  1 3 GE A\r\n"},
      {"FOR I = 1 TO 9 STEP \"A\"", " 1   STO  4\r\n", "(  1 3 ) SUM 4 RCL 4 X:T  9  GE A\r\n"},
      {"FOR I = 9 TO \"A\" STEP -2", " 9   STO  4\r\n",
       "(  2  ) INV SUM 4 RCL 4 X:T  1 3 INV GE A\r\nEQ A\r\n"},
      {"FOR I = 9 TO \"A\" STEP -K", " 9   STO  4\r\n",
       "( ( 0  - RCL 7 ) SUM 4 OP 10 * ( RCL 4 -  1 3 ) ) X:T 0 GE A\r\n"},
  });
}

// The start value and the limit of more than one token are enclosed: STO
// and GE act on the last number keyed.
TEST(ForStatementTest, StartAndLimitOfSeveralTokensAreEnclosed) {
  expect_loops({
      {"FOR I = J + 1 TO N", "( RCL 6  +  1   ) STO  4\r\n", " 1 SUM 4 RCL 4 X:T RCL 5 GE A\r\n"},
      {"FOR I = 1 TO N + 1", " 1   STO  4\r\n", " 1 SUM 4 RCL 4 X:T ( RCL 5  +  1   ) GE A\r\n"},
      {"FOR I = -1 TO N * 2 STEP 2", "(  0   -  1   ) STO  4\r\n",
       "(  2  ) SUM 4 RCL 4 X:T ( RCL 5  *  2   ) GE A\r\n"},
      {"FOR I = N - J TO -5 STEP -3", "( RCL 5  - RCL 6  ) STO  4\r\n",
       "(  3  ) INV SUM 4 RCL 4 X:T (  0   -  5   ) INV GE A\r\nEQ A\r\n"},
      {"FOR I = N - J TO -5 STEP -K", "( RCL 5  - RCL 6  ) STO  4\r\n",
       "( ( 0  - RCL 7 ) SUM 4 OP 10 * ( RCL 4 - (  0   -  5   ) ) ) X:T 0 GE A\r\n"},
  });
}

// A step written "-" and an expression is that expression's value taken
// from 0, whatever its terms; its sign is decided when the program runs.
TEST(ForStatementTest, NegativeStepOfAnExpression) {
  expect_loops({
      {"FOR I = N TO 1 STEP -K+1", "RCL 5  STO  4\r\n",
       "( ( 0  - RCL 7  +  1  ) SUM 4 OP 10 * ( RCL 4 -  1   ) ) X:T 0 GE A\r\n"},
      {"FOR I = N TO J STEP -K - 1", "RCL 5  STO  4\r\n",
       "( ( 0  - RCL 7  -  1  ) SUM 4 OP 10 * ( RCL 4 - RCL 6  ) ) X:T 0 GE A\r\n"},
      {"FOR I = N TO J STEP -K * 2", "RCL 5  STO  4\r\n",
       "( ( 0  - RCL 7  *  2  ) SUM 4 OP 10 * ( RCL 4 - RCL 6  ) ) X:T 0 GE A\r\n"},
      {"FOR I = N TO J STEP -(K + 1)", "RCL 5  STO  4\r\n",
       "( ( 0  -  ( RCL 7  +  1  ) ) SUM 4 OP 10 * ( RCL 4 - RCL 6  ) ) X:T 0 GE A\r\n"},
      {"FOR I = N TO J STEP -ABS(K - 1)", "RCL 5  STO  4\r\n",
       "( ( 0  - ( RCL 7  -  1  ) IXI ) SUM 4 OP 10 * ( RCL 4 - RCL 6  ) ) X:T 0 GE A\r\n"},
  });
}

// A limit that runs a multi-line function: v - limit is computed before
// X:T and compared with 0 by the same tests. (Here the DEF lines 300, 400
// and 500 have the labels B, C and D.)
TEST(ForStatementTest, ALimitThatRunsAMultiLineFunction) {
  const struct {
    const char* for_line;
    const char* next_keys;
  } cases[] = {
      {"FOR I = 1 TO FNM(N)", " 1 SUM 4 ( RCL 4 - ( ( RCL 5 ) SBR B  ) ) X:T 0 GE A\r\n"},
      {"FOR I = 1 TO FNM(N) STEP 2",
       "(  2  ) SUM 4 ( RCL 4 - ( ( RCL 5 ) SBR B  ) ) X:T 0 GE A\r\n"},
      {"FOR I = 9 TO FNM(N) STEP -1",
       "(  1  ) INV SUM 4 ( RCL 4 - ( ( RCL 5 ) SBR B  ) ) X:T 0 INV GE A\r\nEQ A\r\n"},
      // A step that is no constant computes everything before X:T anyway.
      {"FOR I = 1 TO FNM(N) STEP K",
       "( ( RCL 7 ) SUM 4 OP 10 * ( RCL 4 - ( ( RCL 5 ) SBR B  ) ) ) X:T 0 GE A\r\n"},
      // A one-line function that runs no multi-line one keeps the keys.
      {"FOR I = 1 TO FNO(N)", " 1 SUM 4 RCL 4 X:T ( ( RCL 5 ) SBR C  ) GE A\r\n"},
  };
  for (const auto& c : cases) {
    ForEnv e;
    add_comparison_functions(e);
    const std::string l = e.loop(c.for_line);
    const std::string next = "{BASIC line #30}\r\n";
    EXPECT_EQ(l.substr(l.find(next) + next.size()), c.next_keys) << c.for_line;
    EXPECT_EQ(e.s().error_count, 0) << c.for_line;
  }
}

TEST(ForStatementTest, TheRecordOfTheFor) {
  ForEnv e;
  e.translate({"10 FOR I = J + 1 TO N - 1 STEP -2"});
  const RunState& s = e.s();
  EXPECT_EQ(s.for_depth, 1);
  EXPECT_EQ(s.for_pending_flag, kTrue);
  const char* fields[] = {"I", "5", "7", "9", "11", "13", "14"};
  for (int f = 1; f <= 7; ++f) {
    EXPECT_EQ(s.ForStack(1, f), fields[f - 1]) << f;
  }
  EXPECT_EQ(s.ForLineText(1), "10 FOR I = J + 1 TO N - 1 STEP -2");
  ForEnv g;
  g.translate({"10 FOR I = 1 TO 10"});
  const char* plain[] = {"I", "5", "5", "7", "7", "0", "0"};
  for (int f = 1; f <= 7; ++f) {
    EXPECT_EQ(g.s().ForStack(1, f), plain[f - 1]) << f;
  }
}

TEST(ForStatementTest, NestedLoopsAndEmptyBodies) {
  ForEnv e;
  // 10 FOR I: its top is line 20, which is the inner FOR J, whose top is
  // line 30; 40 NEXT J jumps to 30, 50 NEXT I to 20. Then 60 FOR K with
  // an empty body: 70 NEXT K jumps back to itself.
  e.s().JumpTargetTable.clear();
  e.s().jump_target_count = 0;
  for (const char* t : {"20", "30", "70"}) {
    e.add_jump_target(t);
  }
  EXPECT_EQ(e.translate({"10 FOR I = 1 TO N", "20 FOR J = I TO N", "30 REM", "40 NEXT J",
                         "50 NEXT I", "60 FOR K = 1 TO 3", "70 NEXT K"}),
            "\r\n{BASIC line #10}\r\n 1   STO  4\r\n"
            "\r\n{BASIC line #20}\r\nLBL A\r\nRCL 4  STO  6\r\n"
            "\r\n{BASIC line #30}\r\nLBL B\r\nNOP\r\n"
            "\r\n{BASIC line #40}\r\n 1 SUM 6 RCL 6 X:T RCL 5 GE B\r\n"
            "\r\n{BASIC line #50}\r\n 1 SUM 4 RCL 4 X:T RCL 5 GE A\r\n"
            "\r\n{BASIC line #60}\r\n 1   STO  7\r\n"
            "\r\n{BASIC line #70}\r\nLBL C\r\n 1 SUM 7 RCL 7 X:T  3  GE C\r\n");
  EXPECT_EQ(e.s().for_depth, 0);
}

TEST(ForStatementTest, LoopTopWithoutLabelLeavesTheLineOpen) {
  ForEnv e;
  e.s().JumpTargetTable(1) = "25";
  EXPECT_EQ(e.translate({"10 FOR I = N TO J STEP -2", "20 REM", "30 NEXT I", "40 END"}),
            "\r\n{BASIC line #10}\r\nRCL 5  STO  4\r\n"
            "\r\n{BASIC line #20}\r\nNOP\r\n"
            "\r\n{BASIC line #30}\r\n(  2  ) INV SUM 4 RCL 4 X:T RCL 6 INV GE "
            "\r\n{BASIC line #40}\r\nR/S\r\n");
  ForEnv f;
  f.s().JumpTargetTable(1) = "25";
  EXPECT_EQ(f.translate({"10 FOR I = N TO J STEP -K", "20 REM", "30 NEXT I", "40 END"}),
            "\r\n{BASIC line #10}\r\nRCL 5  STO  4\r\n"
            "\r\n{BASIC line #20}\r\nNOP\r\n"
            "\r\n{BASIC line #30}\r\n( ( 0  - RCL 7 ) SUM 4 OP 10 * ( RCL 4 - RCL 6  ) ) X:T 0 GE "
            "\r\n{BASIC line #40}\r\nR/S\r\n");
}

TEST(ForStatementTest, LoopVariableMissingLeavesTheLineOpen) {
  ForEnv e;
  EXPECT_EQ(e.translate({"10 FOR Z = 1 TO 3"}), "\r\n{BASIC line #10}\r\n 1  ");
}

TEST(ForStatementTest, AnEleventhNestedLoopOverflows) {
  ForEnv e;
  e.s().for_depth = 10;
  e.s().current_line = "10 FOR I = 1 TO 3";
  EXPECT_THROW(translate_line(e.run()), RuntimeFailure);
}

// Inside a multi-line function FNA(N, J) the FOR line read again at the
// NEXT names the parameters: they are the hidden variables FNAN and FNAJ.
TEST(ForStatementTest, ParametersInsideAMultiLineFunction) {
  ForEnv e;
  const int fnan = e.add_variable("FNAN");
  const int fnaj = e.add_variable("FNAJ");
  ASSERT_EQ(fnan, 8);
  ASSERT_EQ(fnaj, 9);
  e.add_function("FNA(", "FNAN", "5", "FNAJ");
  e.s().in_function_flag = kTrue;
  e.s().first_parameter_name = "N";
  e.s().second_parameter_name = "J";
  EXPECT_EQ(e.loop("FOR I = J TO N"),
            loop_listing("RCL 9  STO  4\r\n", " 1 SUM 4 RCL 4 X:T RCL 8 GE A\r\n"));
  ForEnv f;
  f.add_variable("FNAN");
  f.add_variable("FNAJ");
  f.add_function("FNA(", "FNAN", "5", "FNAJ");
  f.s().in_function_flag = kTrue;
  f.s().first_parameter_name = "N";
  f.s().second_parameter_name = "J";
  EXPECT_EQ(
      f.loop("FOR I = 1 TO N + J STEP J"),
      loop_listing(" 1   STO  4\r\n",
                   "( ( RCL 9 ) SUM 4 OP 10 * ( RCL 4 - ( RCL 8  + RCL 9  ) ) ) X:T 0 GE A\r\n"));
  // Outside the function the same line reads the program's N.
  ForEnv g;
  g.add_variable("FNAN");
  g.add_function("FNA(", "FNAN", "5", "");
  g.s().first_parameter_name = "N";
  EXPECT_EQ(g.loop("FOR I = J TO N"),
            loop_listing("RCL 6  STO  4\r\n", " 1 SUM 4 RCL 4 X:T RCL 5 GE A\r\n"));
}

TEST(ForStatementTest, DetectDszLoop) {
  const struct {
    const char* line;
    int lookup_index;
    bool dsz;
  } cases[] = {
      {"10 FOR I = 9 TO 1 STEP -1", 1, true},      {"10 FOR I = 9 TO 1 STEP - 1", 1, true},
      {"10 FOR I = 9 TO 1 STEP -1.0", 1, false},   {"10 FOR I = 9 TO 01 STEP -1", 1, false},
      {"10 FOR I = 9 TO 1 STEP -1 + 0", 1, false}, {"10 FOR I = 9 TO 1", 1, false},
      // DSZ is keyed with a one-digit register: 4 + 6 - 1 = 9 at most.
      {"10 FOR I = 9 TO 1 STEP -1", 6, true},      {"10 FOR I = 9 TO 1 STEP -1", 7, false},
      {"10 FOR I = 9 TO 1 STEP -1", 37, false},    {"10 FOR I = 9 TO 1 STEP -1", 38, false},
      // The start: a whole-number constant of 1 or more.
      {"10 FOR I = 1 TO 1 STEP -1", 1, true},      {"10 FOR I = 12.0 TO 1 STEP -1", 1, true},
      {"10 FOR I = 2.5 TO 1 STEP -1", 1, false},   {"10 FOR I = 0 TO 1 STEP -1", 1, false},
      {"10 FOR I = -3 TO 1 STEP -1", 1, false},    {"10 FOR I = N TO 1 STEP -1", 1, false},
      {"10 FOR I = (9) TO 1 STEP -1", 1, false},   {"10 FOR I = 9 + 1 TO 1 STEP -1", 1, false},
  };
  for (const auto& c : cases) {
    ForEnv e;
    // The FOR line and the body line; the NEXT is the third line.
    e.translate({c.line, "20 REM"});
    e.keep_tokens({"30 NEXT I"});
    e.s().line_count = 3;
    e.s().lookup_index = c.lookup_index;
    e.s().current_line = c.line;
    tokenize_line(e.run());
    EXPECT_EQ(detect_dsz_loop(e.run()), c.dsz) << c.line << " " << c.lookup_index;
  }
}

}  // namespace
}  // namespace zyl59::test
