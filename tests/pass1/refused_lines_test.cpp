// Lines whose keys could not compute what the BASIC says: each is refused
// on its own line, with the caret at the statement column and its message,
// and the run ends with no listing. Lines of the same shapes that can be
// keyed stay accepted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/pass1/pass1_support.h"
#include "tests/support/compile_run.h"
#include "tests/support/kv4_runner.h"

namespace zyl59::test {
namespace {

using Lines = std::vector<std::string>;

struct Refused {
  Lines before;  // the lines ahead of the refused one
  std::string line;
  int column;
  const char* message;
  Lines after = {};       // the lines that close its block
  std::string under = {};  // the line the report stands under, when not the refused one
};

const Refused kRefused[] = {
    // A call with another number of arguments than the function takes.
    {{"10 DEF FNA(X) = X + 1"}, "20 LET Y = FNA(1, 2)", 6, "FUNCTION ERROR"},
    {{"10 DEF FNB(X,Y) = X * Y"}, "20 LET Y = FNB(5)", 6, "FUNCTION ERROR"},
    {{"10 DEF FNB(X,Y)", "11 LET FNB = X", "12 FNEND"}, "20 PRINT FNB(1)", 8, "FUNCTION ERROR"},
    {{}, "20 LET Y = SIN(1, 2)", 6, "FUNCTION ERROR"},
    {{}, "20 IF ABS(X, 1) > 0 THEN 20", 5, "FUNCTION ERROR"},
    {{}, "20 LET Y = SIN()", 6, "STATEMENT ERROR"},
    // An element with another number of subscripts than its array has.
    {{"10 DIM A(3,5)"}, "20 LET A(1) = 7", 6, "FUNCTION ERROR"},
    {{"10 LET X = A(1)"}, "20 LET Y = A(2,3)", 6, "FUNCTION ERROR"},
    {{}, "20 PRINT A(1) + A(1,2)", 8, "FUNCTION ERROR"},
    {{}, "20 LET X = B(1,2,3)", 6, "ARRAY WITH MORE TWO DIM ERROR"},
    {{"10 DIM A(3)", "15 DATA 1"}, "20 READ A(1,2)", 7, "FUNCTION ERROR"},
    {{"10 DIM M(3,3)"}, "20 INPUT M(1)", 8, "FUNCTION ERROR"},
    {{"10 DIM A(3), M(2,2)"}, "20 SWAP A(1), M(1)", 7, "FUNCTION ERROR"},
    // A token with no key inside an expression.
    {{}, "20 LET A = B > C", 6, "STATEMENT ERROR"},
    {{}, "20 LET B = A , 2", 6, "STATEMENT ERROR"},
    {{}, "20 LET B = A ; 2", 6, "STATEMENT ERROR"},
    {{}, "20 LET A = B C", 6, "STATEMENT ERROR"},
    {{}, "20 LET A = +B", 6, "STATEMENT ERROR"},
    {{}, "20 LET C$ = (A$ & B$)", 6, "STATEMENT ERROR"},
    {{}, "20 PRINT (A, B)", 8, "STATEMENT ERROR"},
    {{}, "20 PRINT A = B", 8, "STATEMENT ERROR"},
    {{}, "20 PRINT \"X=\" X", 8, "STATEMENT ERROR"},
    {{}, "20 PRINT A$ & B$", 8, "STATEMENT ERROR"},
    {{}, "20 PRINT USING 30 A", 8, "STATEMENT ERROR"},
    {{}, "20 IF A < B < C THEN 10", 5, "IF..THEN ERROR"},
    {{}, "20 IF A < NOT B THEN 10", 5, "IF..THEN ERROR"},
    {{}, "20 FOR I = 1 TO N > 2", 6, "FOR..NEXT ERROR", {"30 NEXT I"}},
    {{}, "20 FOR I = 1 STEP 2 TO 5", 6, "FOR..NEXT ERROR", {"30 NEXT I"}},
    {{}, "20 WHILE A < B = C", 8, "WHILE..WEND ERROR", {"30 WEND"}},
    {{}, "20 ON K > 1 GOTO 10", 5, "ON..GOTO ERROR"},
    {{}, "20 DEF FNA(X) = X < 1", 6, "FUNCTION ERROR"},
    // A flag variable used as a value.
    {{}, "20 PRINT F%", 8, "VARIABLE ERROR"},
    {{}, "20 LET A = F% + 1", 6, "VARIABLE ERROR"},
    {{}, "20 INPUT F%", 8, "VARIABLE ERROR"},
    {{"10 DATA 1"}, "20 READ F%", 7, "VARIABLE ERROR"},
    {{}, "20 IF F% = 1 THEN 10", 5, "VARIABLE ERROR"},
    {{}, "20 FOR I = 1 TO F%", 6, "VARIABLE ERROR", {"30 NEXT I"}},
    {{}, "20 FOR F% = 1 TO 3", 6, "VARIABLE ERROR", {"30 NEXT F%"}},
    // A flag takes one constant.
    {{}, "20 LET F% = 0 + 1", 6, "CONSTANT ERROR"},
    {{}, "20 LET F% = X", 6, "CONSTANT ERROR"},
    {{}, "20 LET F% = G%", 6, "CONSTANT ERROR"},
    {{}, "20 LET F% = \"1\"", 6, "CONSTANT ERROR"},
    {{}, "20 LET A = F% = B", 6, "CONSTANT ERROR"},
    {{}, "20 IF F% + 1 THEN 10", 5, "IF..THEN ERROR"},
    {{}, "20 WHILE F% X", 8, "WHILE..WEND ERROR", {"30 WEND"}},
    // READ and INPUT store into variables and elements, separated.
    {{}, "20 INPUT (X)", 8, "STATEMENT ERROR"},
    {{}, "20 INPUT SIN(X)", 8, "STATEMENT ERROR"},
    {{"10 DATA 1"}, "20 READ (X)", 7, "STATEMENT ERROR"},
    {{}, "20 INPUT 5", 8, "STATEMENT ERROR"},
    {{"10 DATA 1, 2"}, "20 READ X+1", 7, "STATEMENT ERROR"},
    {{}, "20 INPUT X Y", 8, "STATEMENT ERROR"},
    {{}, "20 INPUT X,,Y", 8, "STATEMENT ERROR"},
    {{}, "20 INPUT PI", 8, "STATEMENT ERROR"},
    {{}, "20 INPUT", 8, "STATEMENT ERROR"},
    {{}, "20 INPUT \"VALUE\"", 8, "STATEMENT ERROR"},
    {{}, "20 INPUT \"VALUE\" X", 8, "STATEMENT ERROR"},
    {{}, "20 INPUT X, \"VALUE\"", 8, "STATEMENT ERROR"},
    {{"10 DEF FNA(X) = X"}, "20 INPUT FNA(1)", 8, "STATEMENT ERROR"},
    // Empty operands.
    {{}, "20 IF A < THEN 10", 5, "IF..THEN ERROR"},
    {{}, "20 IF < B THEN 10", 5, "IF..THEN ERROR"},
    {{}, "20 IF A > 1 THEN", 5, "IF..THEN ERROR"},
    {{}, "20 IF A > 1 THEN GOTO", 5, "IF..THEN ERROR"},
    {{}, "20 IF A > 1 THEN 10 30", 5, "IF..THEN ERROR"},
    {{}, "20 IF A > 1 THEN X", 5, "IF..THEN ERROR"},
    {{}, "20 FOR I = TO 5", 6, "FOR..NEXT ERROR", {"30 NEXT I"}},
    {{}, "20 FOR I = 1 TO", 6, "FOR..NEXT ERROR", {"30 NEXT I"}},
    {{}, "20 FOR I = 1 TO 5 STEP", 6, "FOR..NEXT ERROR", {"30 NEXT I"}},
    {{}, "20 FOR I = 1 TO 5 STEP -", 6, "FOR..NEXT ERROR", {"30 NEXT I"}},
    {{}, "20 ON GOTO 10", 5, "ON..GOTO ERROR"},
    {{}, "20 ON K GOTO", 5, "ON..GOTO ERROR"},
    {{}, "20 ON K GOTO 10, X", 5, "ON..GOTO ERROR"},
    {{}, "20 WHILE A <", 8, "WHILE..WEND ERROR", {"30 WEND"}},
    {{}, "20 LET A =", 6, "STATEMENT ERROR"},
    {{}, "20 LET = 5", 6, "STATEMENT ERROR"},
    {{}, "20 LET A", 6, "STATEMENT ERROR"},
    {{}, "20 LET A + 1 = 5", 6, "STATEMENT ERROR"},
    {{}, "20 LET SIN(X) = 5", 6, "STATEMENT ERROR"},
    {{}, "20 PRINT A +", 8, "STATEMENT ERROR"},
    {{}, "20 DEF FNA(X) =", 6, "FUNCTION ERROR"},
    // CHANGE text TO array writes six elements.
    {{"10 DIM A(2)", "15 DIM B(9)"}, "20 CHANGE S$ TO A", 9, "CHANGE INSTRUCTION ERROR"},
    {{"10 DIM A(4)"}, "20 CHANGE S$ TO A", 9, "CHANGE INSTRUCTION ERROR"},
    {{"10 DIM A(1,1)"}, "20 CHANGE S$ TO A", 9, "CHANGE INSTRUCTION ERROR"},
    {{}, "20 CHANGE S$ TO A B", 9, "CHANGE INSTRUCTION ERROR"},
};

std::string source_of(const Lines& lines) {
  std::string s;
  for (const auto& l : lines) {
    s += l + "\r\n";
  }
  return s;
}

// The program of a case, ended by "999 END", draws one error: its report
// under the refused line (or under the line the case names), and pass one
// stops the run with no listing.
void expect_refused(const Refused& c) {
  Lines program = c.before;
  program.push_back(c.line);
  program.insert(program.end(), c.after.begin(), c.after.end());
  program.push_back("999 END");
  const std::string next = c.after.empty() ? "999 END" : c.after.front();
  const std::string report =
      c.under.empty() ? c.line + "\n" + caret(c.column, c.message) + "\n" + next + "\n"
                      : c.under + "\n" + caret(c.column, c.message) + "\n";
  const auto r = compile_in_process(source_of(program), "\n", "PROG /50");
  EXPECT_EQ(r.status, 1) << c.line << "\n" << r.screen;
  EXPECT_NE(r.screen.find(report), std::string::npos) << c.line << "\n" << r.screen;
  EXPECT_NE(r.screen.find("PASS TWO NOT POSSIBLE"), std::string::npos) << c.line;
  EXPECT_EQ(r.listing, "") << c.line;
}

TEST(RefusedLinesTest, EachIsReportedOnItsLineAndNoListingIsWritten) {
  for (const Refused& c : kRefused) {
    expect_refused(c);
  }
}

// Lines that one slip (a token deleted, doubled or swapped, a stray
// separator or relation) turns into something the statement does not take.
const Refused kSlips[] = {
    // Tokens after a statement whose form is complete.
    {{}, "20 STOP , ,", 7, "STATEMENT ERROR"},
    {{}, "20 STOP X", 7, "STATEMENT ERROR"},
    {{}, "20 END ;", 6, "STATEMENT ERROR"},
    {{"10 GOSUB 20"}, "20 RETURN ,", 9, "STATEMENT ERROR"},
    {{}, "20 GOSUB 999 ;", 8, "STATEMENT ERROR"},
    {{}, "20 GOTO 999 <>", 7, "STATEMENT ERROR"},
    {{}, "20 GOTO 0999 -5", 7, "STATEMENT ERROR"},
    {{}, "20 RESTORE X", 10, "STATEMENT ERROR"},
    {{}, "20 RESTORE * *", 11, "STATEMENT ERROR"},
    {{}, "20 RESTORE* 1", 11, "STATEMENT ERROR"},
    {{}, "20 RESTORE$ ,", 11, "STATEMENT ERROR"},
    {{}, "20 RANDOMIZE 5", 12, "STATEMENT ERROR"},
    {{}, "20 RANDOM X", 9, "STATEMENT ERROR"},
    {{"10 DEF FNM(X)", "15 LET FNM = X"}, "20 FNEND X", 8, "STATEMENT ERROR"},
    {{"10 FOR I = 1 TO 2"}, "20 NEXT I ,", 7, "FOR..NEXT ERROR"},
    {{"10 FOR I = 1 TO 2"}, "20 NEXT I J", 7, "FOR..NEXT ERROR"},
    {{"10 WHILE A < 2"}, "20 WEND X", 7, "WHILE..WEND ERROR"},
    // A loop closed while a loop of the other kind opened inside it is still
    // open, as NEXT I is refused while FOR J inside FOR I is open.
    {{"10 FOR I = 1 TO 2", "15 FOR J = 1 TO 2"}, "20 NEXT I", 7, "FOR..NEXT ERROR",
     {"30 NEXT J", "40 NEXT I"}},
    {{"10 WHILE A < 2", "15 FOR I = 1 TO 2"}, "20 WEND", 7, "WHILE..WEND ERROR", {"30 NEXT I"}},
    {{"10 FOR I = 1 TO 2", "15 WHILE A < 2"}, "20 NEXT I", 7, "FOR..NEXT ERROR", {"30 WEND"}},
    {{"10 WHILE A < 2", "12 FOR I = 1 TO 2", "14 WHILE B < 2", "16 WEND"}, "20 WEND", 7,
     "WHILE..WEND ERROR", {"30 NEXT I"}},
    {{"10 FOR I = 1 TO 2", "12 WHILE A < 2", "14 FOR J = 1 TO 2", "16 NEXT J"}, "20 NEXT I", 7,
     "FOR..NEXT ERROR", {"30 WEND"}},
    // A jump's line in digits, as IF and ON name theirs: 4E1 and 40. are no
    // line numbers.
    {{}, "20 GOTO 4E1", 7, "STATEMENT ERROR"},
    {{}, "20 GOSUB 40.", 8, "STATEMENT ERROR"},
    {{}, "20 GOTO X", 7, "STATEMENT ERROR"},
    {{}, "20 GOSUB", 8, "STATEMENT ERROR"},
    {{}, "20 IF A > 1 THEN 4E1", 5, "IF..THEN ERROR"},
    {{}, "20 ON K GOTO 10, 4E1", 5, "ON..GOTO ERROR"},
    // A second line with the number of an earlier one, wherever it stands:
    // a jump would reach only the first.
    {{"20 LET A = 1"}, "20 PRINT A", 1, "LINE NUMBER ERROR"},
    {{"20 LET A = 1", "30 PRINT A"}, "020 GOTO 30", 1, "LINE NUMBER ERROR"},
    {{"30 LET A = 1", "10 PRINT A", "20 STOP"}, "30 PRINT A", 1, "LINE NUMBER ERROR"},
    {{}, "20 CLEAR 1 2", 3, "CLEAR ERROR"},
    {{}, "20 CLEAR 2 ,", 3, "CLEAR ERROR"},
    {{}, "20 CLEAR 0 0", 3, "CLEAR ERROR"},
    {{}, "20 CLEAR -1", 3, "CLEAR ERROR"},
    {{}, "20 DIM A(5),", 6, "STATEMENT ERROR"},
    {{}, "20 DIM A(5), B(2) X", 6, "STATEMENT ERROR"},
    // READ's items are separated by commas: a ";" stands after its list.
    {{"10 DATA 1, 2"}, "20 READ A ;", 7, "STATEMENT ERROR"},
    {{"10 DATA 1, 2"}, "20 READ A, B;", 7, "STATEMENT ERROR"},
    {{"10 DATA 1, 2"}, "20 READ A;B", 7, "STATEMENT ERROR"},
    {{"10 DATA 1, 2"}, "20 READ A(1) ;", 7, "STATEMENT ERROR"},
    // DATA items: one constant each, separated by single commas.
    {{}, "20 DATA -12.5, , 1E3", 7, "STATEMENT ERROR"},
    {{}, "20 DATA , 1", 7, "STATEMENT ERROR"},
    {{}, "20 DATA 113 ,", 7, "STATEMENT ERROR"},
    {{}, "20 DATA 1 2", 7, "STATEMENT ERROR"},
    {{}, "20 DATA \"A\" \"B\"", 7, "STATEMENT ERROR"},
    {{}, "20 DATA 1; 2", 7, "STATEMENT ERROR"},
    {{}, "20 DATA -3.7, 12.5-", 7, "CONSTANT ERROR"},
    {{}, "20 DATA 1, -", 7, "CONSTANT ERROR"},
    {{}, "20 DATA 1, - X", 7, "CONSTANT ERROR"},
    {{}, "20 DATA X", 7, "CONSTANT ERROR"},
    {{}, "20 DATA PI", 7, "CONSTANT ERROR"},
    // A flag name with a subscript.
    {{}, "20 LET F%(3) = 26", 6, "VARIABLE ERROR"},
    {{}, "20 PRINT H%(2)", 8, "VARIABLE ERROR"},
    {{}, "20 CHANGE S$ TO F%", 9, "VARIABLE ERROR"},
    {{}, "20 DIM F%(3)", 6, "STATEMENT ERROR"},
    // A DEF parameter that is no plain variable.
    {{}, "20 DEF FNM(F%) = 2", 6, "FUNCTION ERROR"},
    {{}, "20 DEF FNM(X, F%) = X", 6, "FUNCTION ERROR"},
    {{}, "20 DEF FNM(PI) = 2", 6, "FUNCTION ERROR"},
    {{}, "20 DEF FNM(2) = 2", 6, "FUNCTION ERROR"},
    // Two parameters of one name: one register for both arguments.
    {{}, "20 DEF FNB(X, X) = X * 10", 6, "FUNCTION ERROR"},
    {{}, "20 DEF FNB(X, X)", 6, "FUNCTION ERROR", {"30 LET FNB = X", "40 FNEND"}},
    {{}, "20 DEF FNB(A$,A$) = 1", 6, "FUNCTION ERROR"},
    // A DEF while a multi-line function is open, and one left open.
    {{"10 DEF FNM(X)", "15 LET FNM = X"}, "20 DEF FNA(Y) = Y + 1", 6, "FUNCTION ERROR", {"30 FNEND"}},
    {{"10 DEF FNM(X)", "15 LET FNM = X"}, "20 DEF FNA(Y)", 6, "FUNCTION ERROR", {"30 FNEND"}},
    {{}, "20 DEF FNM(X)", 7, "FUNCTION ERROR", {"30 LET FNM = X", "40 RETURN"}, "999 END"},
    // A multi-line DEF line with tokens after its ")": "= =" is one token.
    {{}, "20 DEF FNB(Z) = = -Z SGN(Z)", 6, "FUNCTION ERROR"},
    {{}, "20 DEF FNB(Z) Z", 6, "FUNCTION ERROR"},
    // A user function named without its arguments, outside its own body.
    {{"10 DEF FNA(X) = X + 1"}, "20 LET A = FNA", 6, "FUNCTION ERROR"},
    {{"10 DEF FNA(X) = X + 1"}, "20 PRINT FNA", 8, "FUNCTION ERROR"},
    {{"10 DEF FNA(X) = X + 1"}, "20 IF FNA > 1 THEN 10", 5, "FUNCTION ERROR"},
    {{"10 DEF FNA(X) = X + 1"}, "20 WHILE X < FNA", 8, "FUNCTION ERROR", {"30 WEND"}},
    {{"10 DEF FNA(X) = X + 1"}, "20 FOR I = 1 TO FNA", 6, "FUNCTION ERROR", {"30 NEXT I"}},
    {{"10 DEF FNA(X) = X + 1"}, "20 ON FNA GOTO 10", 5, "FUNCTION ERROR"},
    {{"10 DEF FNA(X) = X + 1"}, "20 DEF FNB(Y) = FNA * Y", 6, "FUNCTION ERROR"},
    {{"10 DEF FNA(X) = X + 1"}, "20 LET FNA = 1", 6, "FUNCTION ERROR"},
    {{"10 DEF FNA(X) = X + 1"}, "20 INPUT FNA", 8, "FUNCTION ERROR"},
    {{"10 DEF FNA(X) = X + 1"}, "20 SWAP X, FNA", 7, "FUNCTION ERROR"},
    {{"10 DEF FNM(X)", "11 LET FNM = X", "12 FNEND"}, "20 PRINT FNM", 8, "FUNCTION ERROR"},
    {{"10 DEF FNA(X) = X", "11 DEF FNM(Y)"}, "20 LET FNM = FNA", 6, "FUNCTION ERROR", {"30 FNEND"}},
    // An array name that DIM could not declare: a letter and a letter. PI
    // alone is the constant.
    {{}, "20 LET A = PI(2)", 6, "FUNCTION ERROR"},
    {{}, "20 LET PI(1) = 2", 6, "FUNCTION ERROR"},
    {{}, "20 PRINT AB(1)", 8, "FUNCTION ERROR"},
    {{}, "20 LET X = 1 + XY(1, 2)", 6, "FUNCTION ERROR"},
};

TEST(RefusedLinesTest, OneSlipIsRefusedOnItsLine) {
  for (const Refused& c : kSlips) {
    expect_refused(c);
  }
}

// The same shapes where the keys compute what the line says.
const Lines kAccepted[] = {
    {"10 DEF FNA(X) = X + 1", "20 DEF FNB(X,Y) = X * Y", "30 LET Y = FNA(1) + FNB(FNA(2), 5)"},
    {"10 DIM A(3,5)", "20 LET A(1,2) = A(A(1,1),3)", "30 LET X = B(1) + B(B(2))"},
    {"10 LET A = B = C + 1", "20 LET C$ = A$ & B$", "30 LET X = -(A - 2) * -B ^ -2"},
    {"10 PRINT A, B; -C;", "20 PRINT \"X=\";X", "30 PRINT A,,B", "40 PRINT TAB(5);\"*\"",
     "50 PRINT USING 60; X", "60 : ###,###.####", "70 PRINT"},
    {"10 IF NOT A < B THEN GOTO 10", "20 IF A$ = \"YES\" GOTO 10", "30 IF X < -1 THEN 10",
     "40 IF F% THEN 10", "50 IF NOT F% THEN 10"},
    {"10 FOR I = 1 TO 10 STEP -2", "20 NEXT I", "30 FOR J = -1 TO -5 BY -(1+1)", "40 NEXT J"},
    {"10 WHILE F%", "20 WEND", "30 WHILE NOT X >= 2", "40 WEND"},
    {"10 ON K GOTO 10, 20,", "20 ON K - 1 GOTO 10"},
    {"10 LET F% = 1", "20 LET F% = 0", "30 LET F% = -1", "40 LET G% = A = 5", "50 LET F% = +2"},
    {"10 DATA 1, 2, 3", "20 READ X, A(1), Y,", "30 INPUT \"VALUE\";X", "40 INPUT \"VALUE\",X, Y",
     "50 INPUT X;Y", "60 INPUT M(1,2)", "70 INPUT X;"},
    {"10 DIM A(5), B(1,2)", "20 CHANGE S$ TO A", "30 CHANGE S$ TO B", "40 CHANGE A TO S$",
     "50 CHANGE S$ TO C"},
    {"10 DIM A(5), M(2,2)", "20 SWAP A(1), M(1,2)", "30 SWAP X, Y"},
    {"10 DEF FNC(X,Y)", "20 LET FNC = X + Y", "30 FNEND", "40 LET Z = FNC(FNC(1, 2), 3)"},
    {"10 WHILE A < 2", "20 FOR I = 1 TO 2", "30 WHILE B < 2", "40 WEND", "50 NEXT I", "60 WEND",
     "70 FOR J = 1 TO 2", "80 WHILE C < 1", "90 FOR K = 1 TO 2", "100 NEXT K", "110 WEND",
     "120 NEXT J"},
    {"10 LET X = A1(1) + C(3) + PI", "15 LET B$(2) = \"A\"", "20 GOSUB 040", "40 RETURN"},
};

TEST(RefusedLinesTest, LinesThatCanBeKeyedStayAccepted) {
  for (const Lines& lines : kAccepted) {
    MemoryRun m("", 50);
    feed_all(m, lines);
    EXPECT_EQ(m.state().error_count, 0) << lines.front() << "\n" << m.screen_text();
  }
}

// A READ with no DATA in the program: pass two refuses the line and writes
// no keys for it.
TEST(RefusedLinesTest, ReadWithoutData) {
  const auto r =
      compile_in_process(source_of({"10 LET X = 1", "20 READ X", "30 PRINT X", "40 END"}),
                         "\n\n\n", "PROG /50");
  EXPECT_EQ(r.status, 1) << r.screen;
  EXPECT_NE(r.screen.find("20 READ X\n^ TRANSLATION ERROR\n30 PRINT X\n"), std::string::npos)
      << r.screen;
  EXPECT_NE(r.listing.find("\r\n{BASIC line #20}\r\n\r\n{BASIC line #30}\r\n"), std::string::npos)
      << r.listing;
}

// The real kv4: refused lines of several kinds in one program, each under
// its line, and no listing.
TEST(RefusedLinesKv4Test, PassOneRefusesAndWritesNoListing) {
  Kv4Folder f;
  f.write("PROG.BAS", crlf_lines({"10 DEF FNA(X) = X + 1", "20 DIM A(3,5), B(2)",
                                  "30 LET Y = FNA(1, 2)", "40 LET A(1) = 7", "50 LET Z = Y > 1",
                                  "60 PRINT F%", "70 INPUT (X)", "80 IF A(1,1) < THEN 10",
                                  "90 CHANGE S$ TO B", "100 END"}));
  const auto r = f.run({"PROG", "/50"}, "\n");
  EXPECT_EQ(r.status, 7);
  const std::string rule(62, '-');
  const std::string screen = r.text();
  EXPECT_NE(screen.find("10 DEF FNA(X) = X + 1\n"
                        "20 DIM A(3,5), B(2)\n"
                        "30 LET Y = FNA(1, 2)\n" +
                        caret(6, "FUNCTION ERROR") +
                        "\n"
                        "40 LET A(1) = 7\n" +
                        caret(6, "FUNCTION ERROR") +
                        "\n"
                        "50 LET Z = Y > 1\n" +
                        caret(6, "STATEMENT ERROR") +
                        "\n"
                        "60 PRINT F%\n" +
                        caret(8, "VARIABLE ERROR") +
                        "\n"
                        "70 INPUT (X)\n" +
                        caret(8, "STATEMENT ERROR") +
                        "\n"
                        "80 IF A(1,1) < THEN 10\n" +
                        caret(5, "IF..THEN ERROR") +
                        "\n"
                        "90 CHANGE S$ TO B\n" +
                        caret(9, "CHANGE INSTRUCTION ERROR") +
                        "\n"
                        "100 END\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("PASS TWO NOT POSSIBLE: 7  ERRORS !"), std::string::npos) << screen;
  EXPECT_EQ(r.file("PROG.SOA"), "");
}

std::string block(const std::string& line, const std::string& keys) {
  return "\r\n{BASIC line #" + line + "}\r\n" + keys;
}

// The real kv4 to the optimized listing: "= -1" sets the flag, and an image
// that begins with its point is accepted. F% is flag 0 in register 4, X in
// register 5; lines 10 and 50 are the jump targets A and B.
TEST(RefusedLinesKv4Test, NegativeFlagConstantAndImageFromItsPoint) {
  Kv4Folder f;
  f.write("PROG.BAS", crlf_lines({"10 LET F% = -1", "20 LET X = 2", "30 IF F% THEN 50", "40 STOP",
                                  "50 PRINT USING 60; X", "60 : .###########", "70 END"}));
  const auto r = f.run({"PROG", "/50"}, "\n\n\n");
  EXPECT_EQ(r.status, 0) << r.text();
  EXPECT_EQ(r.file("PROG.SOA"),
            "LBL PRT 5 STO 01 INV STF 00 RTN\r\n"
            "LBL ADV STO 00 . 5 SUM 00 ( ( RCL 00 LOG / 2 + 1 ) INT * 2 ) RTN\r\n" +
                block("10", "LBL A\r\nSTF 00\r\n") + block("20", " 2 STO 05\r\n") +
                block("30", "IFF 00 B\r\n") + block("40", "R/S\r\n") +
                block("50", "LBL B\r\nFIX 9\r\nRCL 05 PRT\r\nINV ENG INV FIX\r\n") +
                block("60", "NOP\r\n") + block("70", "R/S\r\n"));
}

// The real kv4 to the optimized listing: the forms next to the slips above
// that compute what they say stay accepted with their keys. Inside FNM's
// own body its bare name is its result; a remark holds any text; a quoted
// text is its code number (A is 13, B 14); "A * -2" changes the sign after
// the 2; "* *" is the power (Y^X 2, which the optimizer writes X^2); INPUT
// takes ";" between items and a comma at the end; DATA items carry their
// signs. FNMX is register 4, FNM 5, X 6, A 7, B 8, C 9, Y 10, D 11; the DATA
// pointer is 12 with the items in 13 to 15, so the function stack starts at
// 15; lines 10, 20 and 100 are the jump targets A, B and C.
TEST(RefusedLinesKv4Test, FormsThatStayAcceptedKeepTheirKeys) {
  Kv4Folder f;
  f.write("PROG.BAS",
          crlf_lines({"10 GOTO 100", "20 DEF FNM(X)", "30 LET FNM = X * 2",
                      "40 LET FNM = FNM + 1", "50 FNEND", "60 REM A$ - B$ ARE TEXTS",
                      "100 LET A = \"AB\"", "110 LET B = A * -2", "120 LET C = B * * 2",
                      "130 INPUT X;Y", "140 INPUT X,", "150 LET D = 1 + \"A\"",
                      "160 PRINT FNM(A)", "170 DATA -12.5, \"AB\", +3", "180 END"}));
  const auto r = f.run({"PROG", "/50"}, "\n\n\n");
  EXPECT_EQ(r.status, 0) << r.text();
  EXPECT_EQ(r.file("PROG.SOA"),
            "LBL E' 1 2 STO 12\r\n"
            "1 SUM 12 1 2 . 5 +/- ST* 12\r\n"
            "1 SUM 12 1 3 1 4 ST* 12\r\n"
            "1 SUM 12 3 ST* 12\r\n"
            "1 2 STO 12\r\n"
            "RTN\r\n"
            "LBL PRT 1 5 STO 01 RTN\r\n"
            "LBL ADV STO 00 . 5 SUM 00 ( ( RCL 00 LOG / 2 + 1 ) INT * 2 ) RTN\r\n" +
                block("10", "LBL A\r\nGTO C\r\n") + block("20", "LBL B\r\nSTO 04\r\n") +
                block("30", "( RCL 04 * 2 ) STO 05\r\n") + block("40", "OP 25\r\n") +
                block("50", "RCL 05 RTN\r\n") + block("60", "NOP\r\n") +
                block("100", "LBL C\r\n( 1 3 1 4 ) STO 07\r\n") +
                block("110", "( RCL 07 * 2 +/- ) STO 08\r\n") +
                block("120", "( RCL 08 X^2 ) STO 09\r\n") +
                block("130", "R/S INV EE STO 06\r\nR/S INV EE STO 10\r\n") + block("140", "R/S INV EE STO 06\r\n") +
                block("150", "( 1 + 1 3 ) STO 11\r\n") + block("160", "( RCL 07 B ) PRT\r\n") +
                block("170", "NOP\r\n") + block("180", "R/S\r\n"));
}

// The real kv4 to the optimized listing: lines out of the order of their
// numbers stay accepted and keep the order of the file; a jump goes to the
// line its number names. The labels follow the numbers: line 5 is A, line
// 10 (the entry point) B. A lives in register 4.
TEST(RefusedLinesKv4Test, LinesOutOfOrderKeepTheOrderOfTheFile) {
  Kv4Folder f;
  f.write("PROG.BAS", crlf_lines({"10 LET A = 1", "30 PRINT A", "20 GOTO 5", "5 LET A = 2",
                                  "40 END"}));
  const auto r = f.run({"PROG", "/50"}, "\n\n");
  EXPECT_EQ(r.status, 0) << r.text();
  EXPECT_EQ(r.file("PROG.SOA"),
            "LBL PRT 4 STO 01 RTN\r\n"
            "LBL ADV STO 00 . 5 SUM 00 ( ( RCL 00 LOG / 2 + 1 ) INT * 2 ) RTN\r\n" +
                block("10", "LBL B\r\n 1 STO 04\r\n") + block("30", "RCL 04 PRT\r\n") +
                block("20", "GTO A\r\n") + block("5", "LBL A\r\n 2 STO 04\r\n") +
                block("40", "R/S\r\n"));
  EXPECT_NE(r.text().find("GTO B R/S"), std::string::npos) << r.text();
}

// The real kv4: a READ without DATA is a translation error on its line;
// the report names the error instead of the program's figures.
TEST(RefusedLinesKv4Test, ReadWithoutData) {
  Kv4Folder f;
  f.write("PROG.BAS", crlf_lines({"10 LET X = 1", "20 READ X", "30 PRINT X", "40 END"}));
  const auto r = f.run({"PROG", "/50"}, "\n\n\n");
  EXPECT_EQ(r.status, 1);
  const std::string screen = r.text();
  EXPECT_NE(screen.find("20 READ X\n^ TRANSLATION ERROR\n30 PRINT X\n"), std::string::npos)
      << screen;
  EXPECT_NE(screen.find("COMPILATION REPORT: FOUND 1 ERROR(S) !"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Number of steps occupied"), std::string::npos) << screen;
  EXPECT_NE(r.file("PROG.SOA").find(block("20", "") + block("30", "")), std::string::npos);
}

}  // namespace
}  // namespace zyl59::test
