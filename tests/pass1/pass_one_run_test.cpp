// Whole programs through kv4 (headless): the pass-one screen row by row,
// the verdict, the exit status and the keystroke listing left behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pass1/pass1_support.h"
#include "tests/support/kv4_runner.h"

namespace zyl59::test {
namespace {

using Rows = std::vector<std::string>;

// The 68-star rows frame each pass banner; kRule is the 62-dash rule of the pass-one report.
const std::string kStars(68, '*');
const std::string kRule(62, '-');
const std::string kBanner = "       ZYL59 PASS ONE : DATA IDENTIFICATION";

// Rows from to to inclusive, numbered from 1 as Kv4Result::row counts them.
Rows rows_of(const Kv4Result& r, int from, int to) {
  Rows v;
  for (int n = from; n <= to; ++n) {
    v.push_back(r.row(n));
  }
  return v;
}

// Every line, the last one included, gets a CRLF ending; a leading empty string makes the blank
// first line that means no header lines, which is why rows 4 and 5 are empty in the error tests.
std::string source_of(const Rows& lines) {
  std::string s;
  for (const auto& l : lines) {
    s += l + "\r\n";
  }
  return s;
}

// Every statement of the dialect, without an error: 41 non-blank lines, so
// that with 50 rows and page mode the first page ends after the last line
// and the second page holds the report.
const Rows kEveryStatement = {
    "1 REM EVERY STATEMENT OF THE DIALECT",
    "",
    "10 OPTION DEG",
    "20 DIM A(5), B$(3), M(2,3)",
    "30 DATA 1, -2.5, \"AB\"",
    "40 READ X, Y, Z$",
    "50 RESTORE",
    "60 RESTORE*",
    "70 RESTORE$",
    "80 DEF FNA(X) = X * X + 1",
    "90 DEF FNB(P,Q)",
    "100 LET FNB = P - Q",
    "110 FNEND",
    "120 LET Q1 = FNA(2) + FNB(3, 1)",
    "130 INPUT N",
    "140 FOR I = 1 TO N STEP 2",
    "150 LET A(I) = I ^ 2",
    "160 NEXT I",
    "170 IF A(1) > 0 THEN 190",
    "180 IF NOT F% THEN 200",
    "190 ON N GOTO 200, 210",
    "200 GOSUB 400",
    "210 WHILE N < 10",
    "220 LET N = N + 1",
    "230 WEND",
    "240 LET B$(1) = \"XY\" & Z$",
    "250 CHANGE Z$ TO C",
    "260 CHANGE C TO Z$",
    "270 SWAP X, Y",
    "280 PRINT USING 390; X",
    "290 PRINT TAB(5); \"N=\"; N",
    "300 RANDOMIZE",
    "310 LET R = RND(1)",
    "320 RANDOM",
    "330 CLEAR 0",
    "340 DIMENSION D(4)",
    "350 LET M(1,2) = PI",
    "360 GOTO 410",
    "370 STOP",
    "390 : ###,###.####",
    "400 RETURN",
    "410 END",
};

TEST(PassOneRunTest, EveryStatementFirstPageEchoesEveryLine) {
  Kv4Folder f;
  f.write("PROG.BAS", source_of(kEveryStatement));
  // Enter takes the default entry point; no key for the page pause.
  const auto r = f.run({"PROG", "/50", "/P"}, "\n");
  EXPECT_EQ(r.status, 255);
  // Status 255: the run is waiting for the page key. Banner, header line, blank row, answered
  // question and blank row fill rows 1 to 7, and the 41 non-blank lines fill rows 8 to 48, so the
  // pause is on row 49. The header line is echoed again with the others; the blank source line is
  // not echoed.
  Rows want = {kStars, kBanner, kStars, kEveryStatement[0], "",
               "BASIC line entry point [10]?  -->  10", ""};
  for (const auto& l : kEveryStatement) {
    if (!l.empty()) {
      want.push_back(l);
    }
  }
  want.push_back("----- More -----");
  EXPECT_EQ(rows_of(r, 1, 49), want);
}

TEST(PassOneRunTest, EveryStatementReportAndPassTwo) {
  Kv4Folder f;
  f.write("PROG.BAS", source_of(kEveryStatement));
  // One key for the page pause; the run then waits for the register base.
  const auto r = f.run({"PROG", "/50", "/P"}, "\nx");
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(rows_of(r, 1, 16),
            (Rows{"",
                  kRule,
                  "Program                : PROG",
                  "Total BASIC Lines      : 41",
                  "BASIC Line Entry Point : 10",
                  kRule,
                  "Data     : 3 --> 1 -2.5 \"AB\"",
                  "Variables: 14 --> X Y Z$ FNAX FNBP FNB FNBQ P Q Q1 N I F% R",
                  "Flags    : 1 --> F%",
                  "Array    : 5 --> A( B$( M( C( D(",
                  "User Func: 2 --> FNA( FNB(",
                  "Jumps    : 12 --> 80  90  150  190  200  210  400  240  250  260  410  10",
                  kRule,
                  "",
                  kStars,
                  "       ZYL59 PASS TWO : CODE TRANSLATION"}));
  // foreground is indexed from 0, so [1] is row 2, the first rule; 'A' is the report's colour 10,
  // written as one hex digit per column.
  EXPECT_EQ(r.foreground[1].substr(0, 62), std::string(62, 'A'));
  EXPECT_EQ(r.text().find("PASS TWO NOT POSSIBLE"), std::string::npos);
}

// Errors of the tokenizer, the line frame, DIM and the operand scan.
TEST(PassOneRunTest, ErrorsOfLinesNamesAndArrays) {
  Kv4Folder f;
  f.write("PROG.BAS", source_of({"",
                                 "10 LET A = 5",
                                 "20 B = 3",
                                 "3O PRINT A",
                                 "40 PRINT A~B",
                                 "50 PRINT (A",
                                 "60 LET C$ = A$ + B$",
                                 "70 OPTION FAST",
                                 "80 DIM AB(5)",
                                 "90 DIM Q(1,2,3)",
                                 "100 DIM R(N)",
                                 "110 LET X = LONG(1)",
                                 "130 LET W = 1E+5",
                                 "140 END"}));
  const auto r = f.run({"PROG", "/50"}, "10\n");
  // Status 13 matches the 13 carets below. The typed entry point is echoed right after the
  // question, unlike the ' -->  10' that Enter's default shows.
  EXPECT_EQ(r.status, 13);
  EXPECT_EQ(rows_of(r, 1, 49),
            (Rows{kStars,
                  kBanner,
                  kStars,
                  "",
                  "",
                  "BASIC line entry point [10]? 10",
                  "10 LET A = 5",
                  "20 B = 3",
                  caret(3, "STATEMENT ERROR"),
                  "3O PRINT A",
                  caret(1, "LINE NUMBER ERROR"),
                  "40 PRINT A~B",
                  caret(10, "ILLEGAL CHARACTER"),
                  caret(11, "ILLEGAL CHARACTER"),
                  caret(8, "VARIABLE ERROR"),
                  "50 PRINT (A",
                  caret(12, "UNMATCHED PARENTHESIS"),
                  "60 LET C$ = A$ + B$",
                  caret(6, "STATEMENT ERROR"),
                  "70 OPTION FAST",
                  caret(9, "OPTION ERROR"),
                  "80 DIM AB(5)",
                  caret(6, "STATEMENT ERROR"),
                  "90 DIM Q(1,2,3)",
                  caret(6, "ARRAY WITH MORE TWO DIM ERROR"),
                  "100 DIM R(N)",
                  caret(7, "CONSTANT ERROR"),
                  "110 LET X = LONG(1)",
                  caret(7, "FUNCTION ERROR"),
                  "130 LET W = 1E+5",
                  caret(7, "CONSTANT ERROR"),
                  "140 END",
                  "",
                  kRule,
                  "Program                : PROG",
                  "Total BASIC Lines      : 13",
                  "BASIC Line Entry Point : 10",
                  kRule,
                  "Data     : 0 -->",
                  "Variables: 4 --> A C$ X W",
                  "Flags    : 0 -->",
                  "Array    : 3 --> AB( Q( R(",
                  "User Func: 0 -->",
                  "Jumps    : 1 --> 10",
                  kRule,
                  "",
                  "PASS TWO NOT POSSIBLE: 13  ERRORS !",
                  "",
                  ""}));
  EXPECT_EQ(r.foreground[8].substr(2, 17), std::string(17, 'E'));
  // The run creates PROG.SOA even so, and leaves it empty.
  EXPECT_TRUE(r.has_file("PROG.SOA"));
  EXPECT_EQ(r.file("PROG.SOA"), "");
}

// Errors of the control-flow checks and DEF, and the blocks left open at the
// end: a FOR, and a WEND too many that a later WHILE seems to balance.
TEST(PassOneRunTest, ErrorsOfControlFlowAndOpenBlocks) {
  Kv4Folder f;
  f.write("PROG.BAS", source_of({"",
                                 "10 FOR I = 1 TO 3",
                                 "20 NEXT J",
                                 "30 IF I THEN 10",
                                 "40 ON I GOSUB 10",
                                 "50 ON I GOTO 10 20",
                                 "60 WHILE I",
                                 "70 CHANGE A TO B",
                                 "80 : ######",
                                 "100 DEF FNA(X,Y,Z) = X",
                                 "130 PRINT A STEP 2",
                                 "140 WEND",
                                 "150 WEND",
                                 "160 WHILE I < 2"}));
  const auto r = f.run({"PROG", "/50"}, "10\n");
  EXPECT_EQ(r.status, 13);
  EXPECT_EQ(rows_of(r, 1, 49),
            (Rows{kStars,
                  kBanner,
                  kStars,
                  "",
                  "",
                  "BASIC line entry point [10]? 10",
                  "10 FOR I = 1 TO 3",
                  "20 NEXT J",
                  caret(7, "FOR..NEXT ERROR"),
                  "30 IF I THEN 10",
                  caret(5, "IF..THEN ERROR"),
                  "40 ON I GOSUB 10",
                  caret(5, "ON..GOTO ERROR"),
                  "50 ON I GOTO 10 20",
                  caret(5, "ON..GOTO ERROR"),
                  "60 WHILE I",
                  caret(8, "WHILE..WEND ERROR"),
                  "70 CHANGE A TO B",
                  caret(9, "CHANGE INSTRUCTION ERROR"),
                  "80 : ######",
                  caret(3, "IMAGE ERROR"),
                  caret(3, "IMAGE ERROR"),
                  "100 DEF FNA(X,Y,Z) = X",
                  caret(7, "FUNCTION ERROR"),
                  "130 PRINT A STEP 2",
                  caret(9, "FUNCTION ERROR"),
                  "140 WEND",
                  "150 WEND",
                  "160 WHILE I < 2",
                  caret(4, "END INSTRUCTION ERROR"),
                  caret(9, "FOR..NEXT ERROR"),
                  caret(9, "WHILE..WEND ERROR"),
                  "",
                  kRule,
                  "Program                : PROG",
                  "Total BASIC Lines      : 13",
                  "BASIC Line Entry Point : 10",
                  kRule,
                  "Data     : 0 -->",
                  "Variables: 4 --> I FNAX FNAY A",
                  "Flags    : 0 -->",
                  "Array    : 1 --> A(",
                  "User Func: 1 --> FNA(",
                  "Jumps    : 8 --> 20  10    60  70  100  150  160",
                  kRule,
                  "",
                  "PASS TWO NOT POSSIBLE: 13  ERRORS !",
                  "",
                  ""}));
  EXPECT_EQ(r.file("PROG.SOA"), "");
}

// A table that overflows ends the run through the fatal-error handler.
TEST(PassOneRunTest, TableOverflowIsInternalError9) {
  auto numbered = [](int n, const std::string& body_prefix, const std::string& body_suffix) {
    Rows v = {""};
    for (int i = 1; i <= n; ++i) {
      v.push_back(std::to_string(i) + " " + body_prefix + std::to_string(i) + body_suffix);
    }
    return v;
  };
  std::string forty = "DATA 1";
  for (int i = 2; i <= 40; ++i) {
    forty += ",1";
  }
  Rows arrays = {""};
  for (int i = 0; i < 11; ++i) {
    arrays.push_back(std::to_string(i + 1) + " DIM " + std::string(1, static_cast<char>('A' + i)) +
                     "(2)");
  }
  // Each program fills one table past what it holds: 101 variables V1 to V101, 11 arrays A to K,
  // 21 image lines, or 3 x 40 = 120 data items.
  const Rows programs[] = {
      numbered(101, "LET V", " = 1"),
      arrays,
      numbered(21, ": ###,###.####", ""),
      {"", "10 " + forty, "20 " + forty, "30 " + forty},
  };
  for (const auto& program : programs) {
    Kv4Folder f;
    f.write("PROG.BAS", source_of(program));
    const auto r = f.run({"PROG"}, "10\n");
    // program.back() names the failing case; row(7) cuts trailing blanks, while rows.at(6) is the
    // same row uncut, with a blank at column 17 right after the message.
    EXPECT_EQ(r.row(7), "Internal error 9") << program.back();
    EXPECT_EQ(r.rows.at(6).substr(0, 17), "Internal error 9 ") << program.back();
    EXPECT_EQ(r.status, 255) << program.back();
  }
}

// A number token of 50,000 characters is checked in one pass over its
// characters: the run ends in the listing or in the report of its line,
// whatever the token holds. NUL bytes are legal characters that the
// tokenizer drops. Line 10 is the entry point (label A); A is register 4.
TEST(PassOneRunTest, NumbersOfAnyLengthEndInAListingOrAReport) {
  const std::string zeros(50000, '0');
  std::string zeros_and_nuls;
  // 25000 pairs of '0' and NUL, used twice, give 50000 zeros once the NULs are dropped, so the
  // expected keys match the plain zeros.
  for (int i = 0; i < 25000; ++i) {
    zeros_and_nuls += std::string("0") + '\0';
  }
  std::string signed_letters;
  for (int i = 0; i < 25000; ++i) {
    signed_letters += "E-";
  }
  std::string keyed_zeros;
  // The keys expected for the 50000-zero constant: each zero followed by a blank, between '( ' and
  // ') STO 04'.
  for (int i = 0; i < 50000; ++i) {
    keyed_zeros += "0 ";
  }
  // '0.' followed by 50000 zeros and a 1 is 1E-50001, and E50001 brings it back to 1, keyed as '1
  // EE 0 INV EE'; a '1' followed by 50000 zeros is 1E50000 and is refused.
  const struct {
    const char* name;
    std::string line;
    std::string keys;    // line 10 of the listing, for a program that compiles
    int error_column;    // of its CONSTANT ERROR, for one that does not
  } cases[] = {
      {"zeros", "10 LET A=" + zeros, "( " + keyed_zeros + ") STO 04", 0},
      {"zeros and NULs", "10 LET A=" + zeros_and_nuls + zeros_and_nuls,
       "( " + keyed_zeros + ") STO 04", 0},
      {"two points", "10 LET A=1." + zeros + ".5", "", 6},
      {"a second exponent", "10 LET A=1E" + zeros + "E5", "", 6},
      {"a letter at the end", "10 LET A=" + zeros + "X", "", 6},
      {"a minus glued after every exponent letter", "10 LET A=.1" + signed_letters + "5", "", 6},
      {"beyond the calculator's range", "10 LET A=1" + zeros, "", 6},
      {"back in range by its exponent", "10 LET A=0." + zeros + "1E50001",
       "( 1 EE 0 INV EE ) STO 04", 0},
  };
  for (const auto& c : cases) {
    Kv4Folder f;
    f.write("PROG.BAS", source_of({c.line, "20 END"}));
    // Three Enters answer the default entry point and the questions that follow; the error cases
    // stop after pass one.
    const auto r = f.run({"PROG", "/50"}, "\n\n\n");
    const std::string screen = r.text();
    if (c.error_column == 0) {
      EXPECT_EQ(r.status, 0) << c.name;
      EXPECT_NE(r.file("PROG.SOA").find("{BASIC line #10}\r\nLBL A\r\n" + c.keys + "\r\n"),
                std::string::npos)
          << c.name;
    } else {
      EXPECT_EQ(r.status, 1) << c.name;
      EXPECT_NE(screen.find(caret(c.error_column, "CONSTANT ERROR") + "\n20 END\n"),
                std::string::npos)
          << c.name;
      EXPECT_NE(screen.find("PASS TWO NOT POSSIBLE: 1  ERRORS !"), std::string::npos) << c.name;
    }
  }
}

// A remark holds text of any length: 120 words, 60 pairs of parentheses,
// 250 names, operators, separators and unmatched parentheses. Each compiles to its line's NOP (line 10,
// the entry point, with its label A); line 40 prints 1. No variable: the
// stack set-up routine (label PRT) sets the stack pointer to register 3.
TEST(PassOneRunTest, RemarksOfAnyLengthCompile) {
  std::string words;
  std::string pairs;
  std::string operators;
  // '10 REM' plus 120 ' WORD' is 606 characters; the 50 pieces ' A$ - B$, (' add 550 characters
  // and leave 50 parentheses open.
  for (int i = 0; i < 120; ++i) {
    words += " WORD";
  }
  for (int i = 0; i < 60; ++i) {
    pairs += "()";
  }
  for (int i = 0; i < 50; ++i) {
    operators += " A$ - B$, (";
  }
  Kv4Folder f;
  f.write("PROG.BAS", source_of({"10 REM" + words, "20 REM " + pairs, "30 REM" + operators,
                                 "40 PRINT 1", "50 END"}));
  // Enter takes the default entry point 10 and a second Enter answers the next question; status 0
  // is a compilation without errors.
  const auto r = f.run({"PROG", "/50"}, "\n\n");
  EXPECT_EQ(r.status, 0) << r.text();
  EXPECT_EQ(r.file("PROG.SOA"),
            source_of({"LBL PRT 3 STO 01 RTN",
                       "LBL ADV STO 00 . 5 SUM 00 ( ( RCL 00 LOG / 2 + 1 ) INT * 2 ) RTN", "",
                       "{BASIC line #10}", "LBL A", "NOP", "", "{BASIC line #20}", "NOP", "",
                       "{BASIC line #30}", "NOP", "", "{BASIC line #40}", " 1 PRT", "",
                       "{BASIC line #50}", "R/S"}));
}

}  // namespace
}  // namespace zyl59::test
