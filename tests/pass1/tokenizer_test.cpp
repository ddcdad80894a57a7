/*
 * Exercises pass one's tokenizer: how a line is split into the 100-entry TokenList and which
 * rewrites it applies. The rewrites are a leading point gaining a 0, ** becoming ^, a unary minus
 * becoming "0 -", and a change of sign moved behind its operand as ~. The tests also cover
 * remarks, literals and comments removed by strip_comment, and the reports for illegal characters,
 * unmatched parentheses and arithmetic on text. They include failure 9 for a 101st token and the
 * character-class predicates. expect_tokens and expect_errors run each case on a fresh MemoryRun,
 * so no count or table entry carries over from one case to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pass1/pass1.h"
#include "pass1/tokenizer.h"
#include "tests/pass1/pass1_support.h"

namespace zyl59::test {
namespace {

using Tokens = std::vector<std::string>;

// One source line and the tokens it must produce.
struct TokenCase {
  const char* line;
  Tokens want;
};

// Besides the tokens, each case must report nothing and leave every entry after token_count empty,
// up to entry 100.
void expect_tokens(const std::vector<TokenCase>& cases) {
  for (const auto& c : cases) {
    MemoryRun m;
    EXPECT_EQ(tokenize(m, c.line), c.want) << c.line;
    EXPECT_EQ(m.state().error_count, 0) << c.line;
    // Entries after the count are empty.
    for (int i = m.state().token_count + 1; i <= 100; ++i) {
      // ASSERT stops at the first stale entry, so one bad case yields one message rather than up
      // to a hundred.
      ASSERT_EQ(m.state().TokenList(i), "") << c.line << " entry " << i;
    }
  }
}

// An exponent letter right after digits keeps its sign, as in "1E-5". Inside a word the E does
// not, so "RATE-1" splits at the minus. In ".E-3" no digit follows the point, so the token ends at
// "0.E".
TEST(TokenizerTest, WordsSeparatorsAndNumbers) {
  expect_tokens({
      {"10 LET X=1E+5", {"10", "LET", "X", "=", "1E+5"}},
      {"10 LET X=1D-3", {"10", "LET", "X", "=", "1D-3"}},
      {"10 LET X=2.5E-3*2", {"10", "LET", "X", "=", "2.5E-3", "*", "2"}},
      {"10 LET A=RATE-1", {"10", "LET", "A", "=", "RATE", "-", "1"}},
      {"10 LET A=E-1", {"10", "LET", "A", "=", "E", "-", "1"}},
      {"10 LET X=1E-5+2", {"10", "LET", "X", "=", "1E-5", "+", "2"}},
      // A number that begins with its point keeps the sign of its exponent
      // too; a point with no digit after it begins no number.
      {"10 LET X=.5E-3*2", {"10", "LET", "X", "=", "0.5E-3", "*", "2"}},
      {"10 LET X=-.25E-2", {"10", "LET", "X", "=", "0", "-", "0.25E-2"}},
      {"10 DATA .8E-36,-.05E-3", {"10", "DATA", "0.8E-36", ",", "-", "0.05E-3"}},
      {"10 LET X=.E-3", {"10", "LET", "X", "=", "0.E", "-", "3"}},
      {"10 LET X=A.5E-3", {"10", "LET", "X", "=", "A.5E", "-", "3"}},
      {"10 GOTO100", {"10", "GOTO100"}},
      {"10   PRINT   A ,  B$ ;C%", {"10", "PRINT", "A", ",", "B$", ";", "C%"}},
      {"10 LET A(B)=1", {"10", "LET", "A(", "B", ")", "=", "1"}},
      {"10 LET A (B)=1", {"10", "LET", "A", "(", "B", ")", "=", "1"}},
      {"10 LET X=FNA(A$(1))", {"10", "LET", "X", "=", "FNA(", "A$(", "1", ")", ")"}},
      {"10 LET X=B[1]", {"10", "LET", "X", "=", "B[", "1", "]"}},
      {"10 LET A=B&C:D", {"10", "LET", "A", "=", "B", "&", "C", ":", "D"}},
      // A dropped legal character does not close the token.
      {"10 LET A!B?=1", {"10", "LET", "AB", "=", "1"}},
  });
}

// A remark's text is one token from its first character that is no blank
// to its last, whatever it holds and however long it is; a keyword that
// only begins with REM is no remark.
TEST(TokenizerTest, ARemarksTextIsOneToken) {
  // 150 copies of "A, " make 450 characters that would otherwise be about 300 tokens, far past the
  // 100 entries.
  std::string commas;
  for (int i = 0; i < 150; ++i) {
    commas += "A, ";
  }
  // substr(7, size - 8) drops the 7 characters of "10 REM " and the one trailing blank: 457
  // characters give a 449-character remark.
  const std::string many_tokens = "10 REM " + commas;
  expect_tokens({
      {"10 REM SUM  OF (X", {"10", "REM", "SUM  OF (X"}},
      {"10 REM -X+.5 ** A$-B$", {"10", "REM", "-X+.5 ** A$-B$"}},
      {"10 REM \"A'S\" (", {"10", "REM", "\"A'S\" ("}},
      {"10 REM:X Y", {"10", "REM", ":X Y"}},
      {"10 REM=1", {"10", "REM", "=1"}},
      {"10 REM", {"10", "REM"}},
      {"10 REM    ", {"10", "REM"}},
      {many_tokens.c_str(), {"10", "REM", many_tokens.substr(7, many_tokens.size() - 8)}},
      {"10 REMARK X", {"10", "REMARK", "X"}},
      {"10 REM(X)", {"10", "REM(", "X", ")"}},
  });
}

// The length 12 keeps the embedded code 0 in the string; it is dropped without a report, joining A
// and B into one token.
TEST(TokenizerTest, CodeZeroIsLegalAndDropped) {
  MemoryRun m;
  EXPECT_EQ(tokenize(m, std::string("10 PRINT A\0B", 12)), (Tokens{"10", "PRINT", "AB"}));
  EXPECT_EQ(m.state().error_count, 0);
}

// Relational characters join even across blanks ("< =" gives "<="), and any run of them is kept as
// one token whether or not it is a real operator.
TEST(TokenizerTest, RelationalTokens) {
  expect_tokens({
      {"10 IF A < = B THEN 20", {"10", "IF", "A", "<=", "B", "THEN", "20"}},
      {"10 IF A<>B THEN 20", {"10", "IF", "A", "<>", "B", "THEN", "20"}},
      {"10 IF A->B THEN 20", {"10", "IF", "A", "->", "B", "THEN", "20"}},
      {"10 IF A<>=B THEN 20", {"10", "IF", "A", "<>=", "B", "THEN", "20"}},
      {"10 IF A=<B THEN 20", {"10", "IF", "A", "=<", "B", "THEN", "20"}},
      {"10 IF A==B THEN 20", {"10", "IF", "A", "==", "B", "THEN", "20"}},
      {"10 IF A>B THEN 20", {"10", "IF", "A", ">", "B", "THEN", "20"}},
  });
}

// A literal is one token, quotes included, and it attaches to a word right before it.
TEST(TokenizerTest, StringLiterals) {
  expect_tokens({
      {"10 PRINT \"A (B' ~{\";X", {"10", "PRINT", "\"A (B' ~{\"", ";", "X"}},
      {"10 LET X$=\"AB\"", {"10", "LET", "X$", "=", "\"AB\""}},
      // An opening quote does not close the word before it.
      {"10 PRINT A\"X\"", {"10", "PRINT", "A\"X\""}},
      // An unclosed literal runs to the end of the line.
      {"10 PRINT \"AB (", {"10", "PRINT", "\"AB ("}},
      // Lower case inside a literal is upper-cased with the line.
      {"10 print \"abc\"", {"10", "PRINT", "\"ABC\""}},
  });
}

// A minus after an operator becomes ~ behind the operand ("2**-3" gives "2 ^ 3 ~"). A plus there,
// and either sign after &, is left as written.
TEST(TokenizerTest, Rewrites) {
  expect_tokens({
      {"10 LET A=.5", {"10", "LET", "A", "=", "0.5"}},
      {"10 LET A=B+.5", {"10", "LET", "A", "=", "B", "+", "0.5"}},
      // An image keeps its point as written.
      {"10 : .###########", {"10", ":", ".###########"}},
      {"10 : ###,.########", {"10", ":", "###", ",", ".########"}},
      {"10 LET A=2**3", {"10", "LET", "A", "=", "2", "^", "3"}},
      {"10 LET A=2**-3", {"10", "LET", "A", "=", "2", "^", "3", "~"}},
      {"10 LET A=-B", {"10", "LET", "A", "=", "0", "-", "B"}},
      {"10 LET A=SIN(-X)", {"10", "LET", "A", "=", "SIN(", "0", "-", "X", ")"}},
      {"10 LET A=(-X)", {"10", "LET", "A", "=", "(", "0", "-", "X", ")"}},
      {"10 LET A=B-C", {"10", "LET", "A", "=", "B", "-", "C"}},
      {"10 LET A=A*-B", {"10", "LET", "A", "=", "A", "*", "B", "~"}},
      {"10 LET A=B--C", {"10", "LET", "A", "=", "B", "-", "C", "~"}},
      {"10 LET A=2^-1", {"10", "LET", "A", "=", "2", "^", "1", "~"}},
      {"10 LET A=B/+C", {"10", "LET", "A", "=", "B", "/", "+", "C"}},
      {"10 LET A=B&-C", {"10", "LET", "A", "=", "B", "&", "-", "C"}},
  });
}

// The minus that opens an operand gets a "0" before it after relational
// tokens, separators, a statement keyword, TO and NOT, as after "=" and "(".
TEST(TokenizerTest, UnaryMinusOpensAnOperandEverywhere) {
  // Each case shows where the "0" is inserted or, for STEP, BY, DATA and images, where it is not.
  expect_tokens({
      {"10 PRINT -A", {"10", "PRINT", "0", "-", "A"}},
      {"10 IF A<-1 THEN 20", {"10", "IF", "A", "<", "0", "-", "1", "THEN", "20"}},
      {"10 IF A>=-1 THEN 20", {"10", "IF", "A", ">=", "0", "-", "1", "THEN", "20"}},
      {"10 IF A<>-1 THEN 20", {"10", "IF", "A", "<>", "0", "-", "1", "THEN", "20"}},
      {"10 FOR I=1 TO -5", {"10", "FOR", "I", "=", "1", "TO", "0", "-", "5"}},
      {"10 LET B=FNA(1,-2)", {"10", "LET", "B", "=", "FNA(", "1", ",", "0", "-", "2", ")"}},
      {"10 PRINT A;-B", {"10", "PRINT", "A", ";", "0", "-", "B"}},
      {"10 ON -X GOTO 20", {"10", "ON", "0", "-", "X", "GOTO", "20"}},
      {"10 IF NOT -B<1 THEN 40", {"10", "IF", "NOT", "0", "-", "B", "<", "1", "THEN", "40"}},
      {"10 WHILE NOT -W<-2", {"10", "WHILE", "NOT", "0", "-", "W", "<", "0", "-", "2"}},
      // Kept bare: after STEP (or BY), in DATA lists and in image lines.
      {"10 FOR I=9 TO 1 STEP -1", {"10", "FOR", "I", "=", "9", "TO", "1", "STEP", "-", "1"}},
      {"10 FOR I=9 TO 1 BY -1", {"10", "FOR", "I", "=", "9", "TO", "1", "BY", "-", "1"}},
      {"10 DATA 1,-2", {"10", "DATA", "1", ",", "-", "2"}},
      {"10 DATA -2", {"10", "DATA", "-", "2"}},
      {"10 : -###.########", {"10", ":", "-", "###.########"}},
  });
}

// The change of sign goes behind the whole operand, and an operand with a
// power is put in parentheses first.
TEST(TokenizerTest, ChangeOfSignTakesTheWholeOperand) {
  // Parentheses are added only where the operand carries a ^, so the ~ changes the sign of the
  // whole power.
  expect_tokens({
      {"10 LET X=A*-(B+C)", {"10", "LET", "X", "=", "A", "*", "(", "B", "+", "C", ")", "~"}},
      {"10 LET X=A*-B^2", {"10", "LET", "X", "=", "A", "*", "(", "B", "^", "2", ")", "~"}},
      {"10 LET X=A*-SIN(X)", {"10", "LET", "X", "=", "A", "*", "SIN(", "X", ")", "~"}},
      {"10 LET X=A*-Y(I,J)+1",
       {"10", "LET", "X", "=", "A", "*", "Y(", "I", ",", "J", ")", "~", "+", "1"}},
      {"10 LET X=A*-FNA(B)^2",
       {"10", "LET", "X", "=", "A", "*", "(", "FNA(", "B", ")", "^", "2", ")", "~"}},
      {"10 LET X=A*-(B+C)^2",
       {"10", "LET", "X", "=", "A", "*", "(", "(", "B", "+", "C", ")", "^", "2", ")", "~"}},
      {"10 LET X=A/-B^-2",
       {"10", "LET", "X", "=", "A", "/", "(", "B", "^", "2", "~", ")", "~"}},
      {"10 LET X=A*-(-B+C)",
       {"10", "LET", "X", "=", "A", "*", "(", "0", "-", "B", "+", "C", ")", "~"}},
      {"10 LET X=A---B", {"10", "LET", "X", "=", "A", "-", "B", "~", "~"}},
      {"10 LET X=A*-SIN(B*-C)",
       {"10", "LET", "X", "=", "A", "*", "SIN(", "B", "*", "C", "~", ")", "~"}},
      // A minus with nothing after it stays.
      {"10 LET X=A*-", {"10", "LET", "X", "=", "A", "*", "-"}},
      // An unclosed group runs to the end of the line (the line is refused
      // for its parenthesis).
  });
  // An unclosed group runs to the end of the line, so the ~ lands after the last token.
  MemoryRun m;
  EXPECT_EQ(tokenize(m, "10 LET X=A*-(B+C"),
            (Tokens{"10", "LET", "X", "=", "A", "*", "(", "B", "+", "C", "~"}));
  // The line is 16 characters long, and the parenthesis report sits one column past its end, at
  // 17.
  EXPECT_EQ(m.row(1), std::string(16, ' ') + "^ UNMATCHED PARENTHESIS");
}

// A blank between RESTORE and * is dropped; RESTORE$ needs no such joining.
TEST(TokenizerTest, RestoreStarIsOneKeyword) {
  expect_tokens({
      {"10 RESTORE*", {"10", "RESTORE*"}},
      {"10 RESTORE *", {"10", "RESTORE*"}},
      {"10 RESTORE$", {"10", "RESTORE$"}},
      {"10 RESTORE", {"10", "RESTORE"}},
  });
}

// An apostrophe outside a literal starts a comment; a line that is only comment or blanks yields
// no tokens at all.
TEST(TokenizerTest, CommentsAndEmptyLines) {
  expect_tokens({
      {"10 END 'X", {"10", "END"}},
      {"'ONLY A COMMENT", {}},
      {"10 PRINT \"IT'S\" 'NOTE", {"10", "PRINT", "\"IT'S\""}},
      {"   ", {}},
  });
}

// strip_comment works on current_line in place. Blanks before the apostrophe stay, and an
// apostrophe inside a literal, closed or not, starts no comment.
TEST(StripCommentTest, Cases) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"10 PRINT X 'note", "10 PRINT X "},
      {"10 PRINT X'note", "10 PRINT X"},
      {"10 PRINT \"A'B\" 'c", "10 PRINT \"A'B\" "},
      {"10 PRINT \"A'B", "10 PRINT \"A'B"},
      {"10 PRINT \"A\"'B'C", "10 PRINT \"A\""},
      {"'all", ""},
      {"10 END", "10 END"},
  };
  for (const auto& c : cases) {
    MemoryRun m;
    m.state().current_line = c.in;
    strip_comment(m.run());
    EXPECT_EQ(m.state().current_line, c.out) << c.in;
  }
}

// Error rows under a line and the tokens it leaves.
struct ErrorCase {
  std::string line;
  Tokens want;
  // The screen rows expected in order, one per report; error_count must equal their number.
  std::vector<std::string> rows;
};

void expect_errors(const std::vector<ErrorCase>& cases) {
  for (const auto& c : cases) {
    MemoryRun m;
    EXPECT_EQ(tokenize(m, c.line), c.want) << c.line;
    EXPECT_EQ(screen_rows(m), c.rows) << c.line;
    EXPECT_EQ(m.state().error_count, static_cast<int>(c.rows.size())) << c.line;
  }
}

// An illegal character is reported twice, at the column before it and at its own. In "10 PRINT
// A~B" the ~ is column 11, so the carets fall at 10 and 11. With nothing before it, or right after
// a closing quote, it is reported once.
TEST(TokenizerTest, IllegalCharacters) {
  expect_errors({
      {"10 PRINT A~B",
       {"10", "PRINT", "AB"},
       {caret(10, "ILLEGAL CHARACTER"), caret(11, "ILLEGAL CHARACTER")}},
      {"10 PRINT A\tB",
       {"10", "PRINT", "AB"},
       {caret(10, "ILLEGAL CHARACTER"), caret(11, "ILLEGAL CHARACTER")}},
      {"10 PRINT A`", {"10", "PRINT", "A"}, {caret(10, "ILLEGAL CHARACTER"), caret(11, "ILLEGAL CHARACTER")}},
      {"10 PRINT A\x82", {"10", "PRINT", "A"}, {caret(10, "ILLEGAL CHARACTER"), caret(11, "ILLEGAL CHARACTER")}},
      {"10 PRINT A\xff", {"10", "PRINT", "A"}, {caret(10, "ILLEGAL CHARACTER"), caret(11, "ILLEGAL CHARACTER")}},
      {"10 PRINT A{", {"10", "PRINT", "A"}, {caret(10, "ILLEGAL CHARACTER"), caret(11, "ILLEGAL CHARACTER")}},
      // Right after a closing quote, or at the start: reported once.
      {"10 PRINT \"A\"~", {"10", "PRINT", "\"A\""}, {caret(13, "ILLEGAL CHARACTER")}},
      {"~10 END", {"10", "END"}, {caret(1, "ILLEGAL CHARACTER")}},
      // A "(" before an illegal character is reported and not counted.
      {"10 LET A=(~B)",
       {"10", "LET", "A", "=", "(", "B", ")"},
       {caret(10, "ILLEGAL CHARACTER"), caret(11, "ILLEGAL CHARACTER"),
        caret(14, "UNMATCHED PARENTHESIS")}},
  });
}

// Codes 1 to 255 are put after REM; only 32 to 95 are legal. The quote is skipped, and every other
// illegal code gives two reports even inside a remark.
TEST(TokenizerTest, EveryCodeOutsideTheLegalRangeIsReported) {
  for (int c = 1; c < 256; ++c) {
    const bool legal = c >= 32 && c <= 95;
    if (c == '"') {
      continue;
    }
    MemoryRun m;
    std::string line = "10 REM ";
    line.push_back(static_cast<char>(c));
    m.state().current_line = line;
    // tokenize_line is called directly on the line set into current_line.
    tokenize_line(m.run());
    EXPECT_EQ(m.state().error_count, legal ? 0 : 2) << c;
  }
}

// A parenthesis report lands one column past the line's end. Only the count left at the end
// matters, so ")(" passes. Parentheses in remarks and literals are not counted.
TEST(TokenizerTest, Parentheses) {
  expect_errors({
      {"10 PRINT (A", {"10", "PRINT", "(", "A"}, {caret(12, "UNMATCHED PARENTHESIS")}},
      {"10 PRINT A)", {"10", "PRINT", "A", ")"}, {caret(12, "UNMATCHED PARENTHESIS")}},
      {"10 LET X=B[1", {"10", "LET", "X", "=", "B[", "1"}, {caret(13, "UNMATCHED PARENTHESIS")}},
      {"10 PRINT )(", {"10", "PRINT", ")", "("}, {}},
      {"10 REM (", {"10", "REM", "("}, {}},
      {"10 PRINT \"(\"", {"10", "PRINT", "\"(\""}, {}},
  });
}

// The caret sits under the keyword's last letter, column 6 for LET and 8 for PRINT, not under the
// operator. Each + with text reports once, & never does, and in these cases only a text operand
// left of the operator is reported.
TEST(TokenizerTest, ArithmeticOnText) {
  expect_errors({
      {"10 LET C$=A$+B$", {"10", "LET", "C$", "=", "A$", "+", "B$"}, {caret(6, "STATEMENT ERROR")}},
      {"10 LET C$=A$&B$", {"10", "LET", "C$", "=", "A$", "&", "B$"}, {}},
      {"10 LET C$=A$+B$+\"X\"",
       {"10", "LET", "C$", "=", "A$", "+", "B$", "+", "\"X\""},
       {caret(6, "STATEMENT ERROR"), caret(6, "STATEMENT ERROR")}},
      {"10 PRINT \"A\"*2", {"10", "PRINT", "\"A\"", "*", "2"}, {caret(8, "STATEMENT ERROR")}},
      {"10 LET X=2*A$", {"10", "LET", "X", "=", "2", "*", "A$"}, {}},
      // Reports come in order: illegal characters, parenthesis, text operands.
      {"10 LET C$=(A$+B$~",
       {"10", "LET", "C$", "=", "(", "A$", "+", "B$"},
       {caret(16, "ILLEGAL CHARACTER"), caret(17, "ILLEGAL CHARACTER"),
        caret(18, "UNMATCHED PARENTHESIS"), caret(6, "STATEMENT ERROR")}},
  });
}

// A relational character that opens the line finds no token before it: it
// becomes a token of its own.
TEST(TokenizerTest, RelationalCharacterOpeningTheLine) {
  // With no token to join, a leading relational run becomes a token of its own, even ahead of the
  // line number.
  expect_tokens({
      {"=10 END", {"=", "10", "END"}},
      {"<>10 END", {"<>", "10", "END"}},
      {" > 10 END", {">", "10", "END"}},
  });
}

// "10 PRINT (A~" reports the ~ at 11 and 12, then the parenthesis at 13. That parenthesis report
// is the last, so its number and column remain.
TEST(TokenizerTest, ErrorNumberKeepsTheLastReport) {
  MemoryRun m;
  tokenize(m, "10 PRINT (A~");
  EXPECT_EQ(m.state().error_number, 1);
  EXPECT_EQ(m.state().error_column, 13);
  EXPECT_EQ(m.state().parenthesis_depth, 1);
  // A clean line resets the depth to 0 and error_number to -1.
  tokenize(m, "10 PRINT ((A))");
  EXPECT_EQ(m.state().parenthesis_depth, 0);
  EXPECT_EQ(m.state().error_number, -1);
}

// The line has n + 2 tokens: "10", "DATA" and n items.
std::string data_line(int items) {
  std::string line = "10 DATA";
  for (int i = 0; i < items; ++i) {
    line += " 1";
  }
  return line;
}

// 2 + 98 = 100 tokens, the last one filling entry 100.
TEST(TokenizerTest, HundredTokensFitWhenTheLastRunsToTheEnd) {
  MemoryRun m;
  const auto t = tokenize(m, data_line(98));
  EXPECT_EQ(t.size(), 100u);
  EXPECT_EQ(m.state().TokenList(100), "1");
}

// 99 items give 101 tokens. With 98 items, the trailing blank makes the scan open entry 101 even
// though nothing follows. With 97 items, "," and its "1" reach 101.
TEST(TokenizerTest, A101stTokenIsFailure9) {
  const std::string lines[] = {
      data_line(99),
      data_line(98) + " ",   // the scan opens entry 101
      data_line(97) + ",1",  // "," closes its token and opens the next
      // The "0" of a unary minus needs the 101st entry.
      [] {
        // "10 LET A = - B" becomes 7 tokens with the inserted "0", and 47 more "+B" add 94: 101 in
        // all, 100 without the "0".
        std::string s = "10 LET A=-B";
        for (int i = 0; i < 47; ++i) {
          s += "+B";
        }
        return s;
      }(),
  };
  for (const auto& line : lines) {
    MemoryRun m;
    try {
      tokenize(m, line);
      ADD_FAILURE() << "no failure for " << line.size() << " characters";
    } catch (const RuntimeFailure& e) {
      EXPECT_EQ(e.number, 9);
    }
  }
}

// Code 0 maps to 65, codes 32 to 95 map to 1 to 64 ('A', 65, gives 34), and every other code maps
// to 0.
TEST(CharacterClassTest, ClassIndexOverAllCodes) {
  for (int c = 0; c < 256; ++c) {
    int want = 0;
    if (c == 0) {
      want = 65;
    } else if (c >= 32 && c <= 95) {
      want = c - 31;
    }
    EXPECT_EQ(char_class_index(c), want) << c;
  }
}

// Each predicate is compared, for codes 1 to 255, with membership in its listed set; code 0 is
// checked apart below.
TEST(CharacterClassTest, Predicates) {
  const std::string operators = "+-*/^&";
  const std::string relational = "=<>";
  const std::string closing = "),;:]";
  const std::string opening = "([";
  const std::string signs = "+-";
  const std::string suffixes = "#$%";
  auto in = [](const std::string& set, int c) { return set.find(static_cast<char>(c)) != std::string::npos; };
  for (int c = 1; c < 256; ++c) {
    EXPECT_EQ(is_upper_letter(c), c >= 'A' && c <= 'Z') << c;
    EXPECT_EQ(is_digit_char(c), c >= '0' && c <= '9') << c;
    EXPECT_EQ(is_operator_char(c), in(operators, c)) << c;
    EXPECT_EQ(is_relational_char(c), in(relational, c)) << c;
    EXPECT_EQ(is_closing_char(c), in(closing, c)) << c;
    EXPECT_EQ(is_opening_char(c), in(opening, c)) << c;
    EXPECT_EQ(is_sign_char(c), in(signs, c)) << c;
    EXPECT_EQ(is_type_suffix(c), in(suffixes, c)) << c;
  }
  EXPECT_FALSE(is_upper_letter(0));
  EXPECT_FALSE(is_operator_char(0));
}

// Only the six standard forms pass. Runs the tokenizer keeps as one token, such as "=<", "==" or
// "<>=", are rejected here, as are the empty string and a trailing blank.
TEST(CharacterClassTest, RelationalOperators) {
  for (const char* t : {">=", ">", "<=", "<", "=", "<>"}) {
    EXPECT_TRUE(is_relational_operator(t)) << t;
  }
  for (const char* t : {"=<", "=>", "><", "==", "->", "<>=", "", "A", "= "}) {
    EXPECT_FALSE(is_relational_operator(t)) << t;
  }
}

}  // namespace
}  // namespace zyl59::test
