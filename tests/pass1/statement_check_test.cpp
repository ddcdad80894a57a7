/*
 * Checks how pass one classifies each statement of a BASIC dialect and which tables it fills. Most
 * tests give run_cases a list of Case values. Each case is fed line by line into a fresh
 * MemoryRun, and then the echoed screen, the error count and every table read back by tables_of
 * must match exactly. A few tests instead feed lines one at a time and read state fields between
 * feeds, such as FOR depth, the WHILE exit table and the end-check flag. The last two tests call
 * same_line_number and normalize_name directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pass1/pass1.h"
#include "tests/pass1/pass1_support.h"

namespace zyl59::test {
namespace {

using Texts = std::vector<std::string>;

// Lines fed in order, the screen they leave (echoed lines and reports) and
// every table afterwards. Tables a case does not name must stay empty.
struct Case {
  // Fed in order to the same run, so later lines see what earlier ones recorded, as a call to FNB
  // is accepted only after its DEF.
  Texts lines;
  // Each fed line as echoed, followed by its caret rows; a report may land after a later line
  // instead, as the FOR..NEXT report for "80 NEXT J" does.
  Texts screen;
  // Defaults to empty so a case lists only the tables it fills. Designated initializers must
  // follow this declaration order, so every case writes variables before flags, arrays, functions,
  // data, jumps and images.
  Texts variables = {};
  Texts flags = {};
  Texts arrays = {};     // name|bound|bound
  // With one parameter, hidden 2 is empty, as in "FNA(|FNAX|10|".
  Texts functions = {};  // name|hidden 1|line|hidden 2
  // In the cases here, kind 1 appears only for quoted items; numbers, names and a lone sign read
  // as 0.
  Texts data = {};       // text:kind
  // One entry per line number, kept in the spelling first met.
  Texts jumps = {};
  Texts images = {};  // line|image
};

// Holds the same table fields as Case, so each pair can be compared with one EXPECT_EQ.
struct Tables {
  Texts variables, flags, arrays, functions, data, jumps, images;
};

// Rebuilds every table as strings in the joined formats Case uses, so a mismatch prints both sides
// readably.
Tables tables_of(const RunState& s) {
  Tables t;
  // Variables, arrays, functions, data, jumps and images are read one-based, from 1 up to and
  // including their count.
  for (int i = 1; i <= s.variable_count; ++i) t.variables.push_back(s.VariableTable(i));
  // Flags alone are zero-based, so this loop stops one short of flag_count.
  for (int i = 0; i < s.flag_count; ++i) t.flags.push_back(s.FlagTable(i));
  for (int i = 1; i <= s.array_count; ++i) {
    // Three columns are joined with "|". DIM B2(3,4) gives "B2(|3|4", while a single bound leaves
    // -1 in the last column, as in "A(|5|-1".
    t.arrays.push_back(s.ArrayTable(i, 0) + "|" + s.ArrayTable(i, 1) + "|" + s.ArrayTable(i, 2));
  }
  for (int i = 1; i <= s.user_function_count; ++i) {
    // Four columns: the name with its parenthesis, the first hidden variable, the defining line
    // and the second hidden variable, e.g. "FNA(|FNAX|10|FNAY" for 10 DEF FNA(X,Y).
    t.functions.push_back(s.UserFunctionTable(i, 0) + "|" + s.UserFunctionTable(i, 1) + "|" +
                          s.UserFunctionTable(i, 2) + "|" + s.UserFunctionTable(i, 3));
  }
  for (int i = 1; i <= s.data_item_count; ++i) {
    // The kind is appended after a colon, so the DATA item "AB" in quotes reads back as
    // "\"AB\":1".
    t.data.push_back(s.DataItemTable(i) + ":" + std::to_string(s.DataItemKind(i)));
  }
  for (int i = 1; i <= s.jump_target_count; ++i) t.jumps.push_back(s.JumpTargetTable(i));
  for (int i = 1; i <= s.image_count; ++i) {
    t.images.push_back(s.ImageTable(i, 0) + "|" + s.ImageTable(i, 1));
  }
  return t;
}

// Counts the expected reports as the screen rows that hold a caret followed by a blank. Image
// lines such as "310 : #.########^^^" end their carets without a blank, so they are not counted.
int report_rows(const Texts& screen) {
  int n = 0;
  for (const auto& row : screen) {
    n += row.find("^ ") != std::string::npos ? 1 : 0;
  }
  return n;
}

// Each case gets its own MemoryRun, so no table, depth or flag carries over from one case into the
// next.
void run_cases(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    MemoryRun m("", 50);
    feed_all(m, c.lines);
    // The first line labels every failure message; a case with no lines gets an empty label.
    const std::string name = c.lines.empty() ? "" : c.lines.front();
    EXPECT_EQ(screen_rows(m), c.screen) << name;
    // Reports counted in error_count must match the caret rows one for one. A report that is shown
    // but not counted, or counted but not shown, fails here.
    EXPECT_EQ(m.state().error_count, report_rows(c.screen)) << name;
    // Tables are read only after all of the case's lines have been fed, so they show the final
    // state, not the state after each line.
    const Tables t = tables_of(m.state());
    EXPECT_EQ(t.variables, c.variables) << name;
    EXPECT_EQ(t.flags, c.flags) << name;
    EXPECT_EQ(t.arrays, c.arrays) << name;
    EXPECT_EQ(t.functions, c.functions) << name;
    EXPECT_EQ(t.data, c.data) << name;
    EXPECT_EQ(t.jumps, c.jumps) << name;
    EXPECT_EQ(t.images, c.images) << name;
  }
}

// A missing line number gives five LINE NUMBER ERROR rows at column 1 and then a STATEMENT ERROR.
// A letter O inside the number, an assignment without a keyword and a number alone are refused.
// Lower-case words are accepted and X is entered in upper case, while text after the apostrophe
// enters nothing. In the keyword list, SWAP adds B even though B$ is already entered, since the
// two are different names.
TEST(ClassifyStatementTest, LineNumberAndKeyword) {
  run_cases({
      {.lines = {"10 PRINT X"}, .screen = {"10 PRINT X"}, .variables = {"X"}},
      {.lines = {"PRINT X"},
       .screen = {"PRINT X", caret(1, "LINE NUMBER ERROR"), caret(1, "LINE NUMBER ERROR"),
                  caret(1, "LINE NUMBER ERROR"), caret(1, "LINE NUMBER ERROR"),
                  caret(1, "LINE NUMBER ERROR"), caret(6, "STATEMENT ERROR")}},
      {.lines = {"1O END"}, .screen = {"1O END", caret(1, "LINE NUMBER ERROR")}},
      {.lines = {"10 A=5"}, .screen = {"10 A=5", caret(3, "STATEMENT ERROR")}},
      {.lines = {"10"}, .screen = {"10", caret(3, "STATEMENT ERROR")}},
      {.lines = {"10 print x 'lower case"}, .screen = {"10 print x 'lower case"}, .variables = {"X"}},
      // Every other keyword of the dialect, accepted.
      {.lines = {"10 READ A, B$", "20 INPUT C", "30 STOP", "40 RETURN", "50 RESTORE",
                 "60 RESTORE*", "70 RESTORE$", "80 RANDOMIZE", "90 RANDOM", "100 CLEAR 1",
                 "110 SWAP A, B", "120 FNEND", "130 END"},
       .screen = {"10 READ A, B$", "20 INPUT C", "30 STOP", "40 RETURN", "50 RESTORE",
                  "60 RESTORE*", "70 RESTORE$", "80 RANDOMIZE", "90 RANDOM", "100 CLEAR 1",
                  "110 SWAP A, B", "120 FNEND", "130 END"},
       .variables = {"A", "B$", "C", "B"}},
  });
}

// Besides the option words, a bare OPTION and the longer word DEGREES are refused at column 9. END
// with an operand is a STATEMENT ERROR, and a LET joining two names with "&" enters all three
// names.
TEST(ClassifyStatementTest, OptionRemEndLet) {
  // Every OPTION word stands alone; only LISTREG takes the register number
  // that pass two checks.
  Case option_words{.lines = {}, .screen = {}};
  // The same fifteen words, each followed by X and fed into one run; every word except LISTREG
  // gets an OPTION ERROR at column 9.
  Case option_words_and_more{.lines = {}, .screen = {}};
  // All of these lines share line number 10, yet each one echoes and is checked on its own within
  // the same run.
  for (const char* w : {"DEG", "RAD", "GRAD", "PAUSE", "TRACE", "NOTRACE", "LISTREG",
                        "TESTPRINTER", "SETERRFLAG", "SETIFERR", "SETIFNOERR", "DISPLAYROUND",
                        "DISPLAYNOROUND", "DISPLAYFLASH", "DISPLAYNOFLASH"}) {
    option_words.lines.push_back(std::string("10 OPTION ") + w);
    option_words.screen.push_back(option_words.lines.back());
    option_words_and_more.lines.push_back(std::string("10 OPTION ") + w + " X");
    option_words_and_more.screen.push_back(option_words_and_more.lines.back());
    // LISTREG is the one word whose trailing operand adds no caret row.
    if (std::string(w) != "LISTREG") {
      option_words_and_more.screen.push_back(caret(9, "OPTION ERROR"));
    }
  }
  run_cases({
      option_words,
      option_words_and_more,
      {.lines = {"10 OPTION"}, .screen = {"10 OPTION", caret(9, "OPTION ERROR")}},
      {.lines = {"10 OPTION LISTREG 5"}, .screen = {"10 OPTION LISTREG 5"}},
      {.lines = {"10 OPTION DEGREES X"}, .screen = {"10 OPTION DEGREES X", caret(9, "OPTION ERROR")}},
      {.lines = {"10 REM SUM OF X"}, .screen = {"10 REM SUM OF X"}},
      // END takes nothing after it.
      {.lines = {"10 END X"}, .screen = {"10 END X", caret(6, "STATEMENT ERROR")}},
      {.lines = {"10 LET C = A & B"}, .screen = {"10 LET C = A & B"}, .variables = {"C", "A", "B"}},
      // The "&" inside the literal counts; the scan ends after the first name.
      {.lines = {"10 LET C$ = \"&\" & A$"},
       .screen = {"10 LET C$ = \"&\" & A$", caret(6, "FUNCTION ERROR")},
       .variables = {"C$"}},
  });
}

// The flag is read after each feed because it changes between lines.
TEST(ClassifyStatementTest, EndCheckFlag) {
  MemoryRun m;
  feed(m, "10 END");
  // After END alone, the flag is still 0.
  EXPECT_EQ(m.state().end_check_flag, 0);
  feed(m, "20 STOP");
  // STOP sets the flag to 1.
  EXPECT_EQ(m.state().end_check_flag, 1);
  feed(m, "30 A=1");
  // A refused line that follows leaves the flag at 1.
  EXPECT_EQ(m.state().end_check_flag, 1);
}

// Items are stored as written, except that blanks are dropped ("- 4" becomes "-4") and a leading
// zero is added before a bare point (".5" becomes "0.5"). A sign before a name is stored as an
// item of its own, "-:0", just before the name.
TEST(ClassifyStatementTest, Data) {
  run_cases({
      // Every item is collected; a name is no constant, and the line ends
      // there, before the operand scan.
      {.lines = {"10 DATA 3, \"AB\", X"},
       .screen = {"10 DATA 3, \"AB\", X", caret(7, "CONSTANT ERROR")},
       .data = {"3:0", "\"AB\":1", "X:0"}},
      {.lines = {"10 DATA ABC"},
       .screen = {"10 DATA ABC", caret(7, "CONSTANT ERROR")},
       .data = {"ABC:0"}},
      {.lines = {"10 DATA 1, \"X\"", "20 DATA .5"},
       .screen = {"10 DATA 1, \"X\"", "20 DATA .5"},
       .data = {"1:0", "\"X\":1", "0.5:0"}},
      // A sign right before a number is part of the item; one before a
      // name makes no constant.
      {.lines = {"10 DATA 1,-2,+3.5,- 4"},
       .screen = {"10 DATA 1,-2,+3.5,- 4"},
       .data = {"1:0", "-2:0", "+3.5:0", "-4:0"}},
      {.lines = {"10 DATA 1,-2,+3.5,-X,- 4"},
       .screen = {"10 DATA 1,-2,+3.5,-X,- 4", caret(7, "CONSTANT ERROR")},
       .data = {"1:0", "-2:0", "+3.5:0", "-:0", "X:0", "-4:0"}},
  });
}

// DIM accepts commas or semicolons between entries and DIMENSION as a synonym. Some refused
// entries are still recorded with the default bound 10, as AB(5) gives "AB(|10|-1" and A(1,2,3)
// gives "A(|10|10". The flag name A%(5) and the refused later entry A(N) after B(4) record
// nothing. A bare DIM is accepted and records nothing.
TEST(ClassifyStatementTest, Dim) {
  run_cases({
      {.lines = {"10 DIM A(5),B2(3,4),C$(8)"},
       .screen = {"10 DIM A(5),B2(3,4),C$(8)"},
       .arrays = {"A(|5|-1", "B2(|3|4", "C$(|8|-1"}},
      {.lines = {"10 DIM A(5);B(2,3)"},
       .screen = {"10 DIM A(5);B(2,3)"},
       .arrays = {"A(|5|-1", "B(|2|3"}},
      {.lines = {"10 DIMENSION A(5)"}, .screen = {"10 DIMENSION A(5)"}, .arrays = {"A(|5|-1"}},
      {.lines = {"10 DIM A(5) B(2)"},
       .screen = {"10 DIM A(5) B(2)", caret(6, "ARRAY WITH MORE TWO DIM ERROR")},
       .arrays = {"A(|5|-1"}},
      {.lines = {"10 DIM AB(5)"},
       .screen = {"10 DIM AB(5)", caret(6, "STATEMENT ERROR")},
       .arrays = {"AB(|10|-1"}},
      // A flag name with a subscript declares no array.
      {.lines = {"10 DIM A%(5)"}, .screen = {"10 DIM A%(5)", caret(6, "STATEMENT ERROR")}},
      {.lines = {"10 DIM A(1,2,3)"},
       .screen = {"10 DIM A(1,2,3)", caret(6, "ARRAY WITH MORE TWO DIM ERROR")},
       .arrays = {"A(|10|10"}},
      // A bound must be a whole number.
      {.lines = {"10 DIM A(N)"},
       .screen = {"10 DIM A(N)", caret(6, "CONSTANT ERROR")},
       .arrays = {"A(|10|-1"}},
      {.lines = {"10 DIM A(3,N1)"},
       .screen = {"10 DIM A(3,N1)", caret(6, "CONSTANT ERROR")},
       .arrays = {"A(|10|10"}},
      {.lines = {"10 DIM A(2.5)"},
       .screen = {"10 DIM A(2.5)", caret(6, "CONSTANT ERROR")},
       .arrays = {"A(|10|-1"}},
      {.lines = {"10 DIM B(4),A(N)"},
       .screen = {"10 DIM B(4),A(N)", caret(6, "CONSTANT ERROR")},
       .arrays = {"B(|4|-1"}},
      // A name that begins with a digit is refused by the scan's constant
      // check.
      {.lines = {"10 DIM 5(3)"},
       .screen = {"10 DIM 5(3)", caret(6, "CONSTANT ERROR")},
       .arrays = {"5(|3|-1"}},
      // An error the tokenizer reported stops the entries after the first.
      {.lines = {"10 DIM A(5),B(6)~"},
       .screen = {"10 DIM A(5),B(6)~", caret(16, "ILLEGAL CHARACTER"),
                  caret(17, "ILLEGAL CHARACTER"), caret(18, "UNMATCHED PARENTHESIS")},
       .arrays = {"A(|5|-1"}},
      {.lines = {"10 DIM"}, .screen = {"10 DIM"}},
  });
}

TEST(ClassifyStatementTest, ArraysByFirstUse) {
  run_cases({
      {.lines = {"10 LET X = A(1) + B(I,J) + C(D(1),2)"},
       .screen = {"10 LET X = A(1) + B(I,J) + C(D(1),2)"},
       .variables = {"X", "I", "J"},
       .arrays = {"A(|10|-1", "B(|10|10", "C(|10|10", "D(|10|-1"}},
      {.lines = {"10 LET X = A(B(1,2))"},
       .screen = {"10 LET X = A(B(1,2))"},
       .variables = {"X"},
       .arrays = {"A(|10|-1", "B(|10|10"}},
      {.lines = {"10 LET X = ABC(1)"},
       .screen = {"10 LET X = ABC(1)", caret(6, "FUNCTION ERROR")},
       .variables = {"X"}},
      {.lines = {"10 DIM ABC(3)", "20 LET X = ABC(1)"},
       .screen = {"10 DIM ABC(3)", caret(6, "STATEMENT ERROR"), caret(6, "FUNCTION ERROR"),
                  "20 LET X = ABC(1)",
                  caret(6, "FUNCTION ERROR")},
       .variables = {"X"}},
      {.lines = {"10 DIM A1(3)", "20 LET X = A1(1)+A(2)"},
       .screen = {"10 DIM A1(3)", "20 LET X = A1(1)+A(2)"},
       .variables = {"X"},
       .arrays = {"A1(|3|-1", "A(|10|-1"}},
      {.lines = {"10 LET A$ = CHR$(65)", "20 LET Y = SIN(Y) + FRAC(Y)"},
       .screen = {"10 LET A$ = CHR$(65)", "20 LET Y = SIN(Y) + FRAC(Y)"},
       .variables = {"A$", "Y"}},
  });
}

// DEF records the function with hidden variables formed from its name and each parameter (FNB with
// Z gives FNBZ), and it enters its own line as a jump target. A DEF without "=" also enters the
// result name as a variable, so a later LET FNB is accepted, while LET FNB with no DEF is a
// VARIABLE ERROR. A call before the DEF, a third parameter, a missing comma, a name without
// parentheses and a second DEF of the same name are all refused.
TEST(ClassifyStatementTest, UserFunctions) {
  run_cases({
      {.lines = {"10 LET X = FNB(2)"},
       .screen = {"10 LET X = FNB(2)", caret(6, "FUNCTION ERROR")},
       .variables = {"X"}},
      {.lines = {"5 DEF FNB(Z) = Z + 1", "10 LET X = FNB(2)"},
       .screen = {"5 DEF FNB(Z) = Z + 1", "10 LET X = FNB(2)"},
       .variables = {"FNBZ", "Z", "X"},
       .functions = {"FNB(|FNBZ|5|"},
       .jumps = {"5"}},
      {.lines = {"10 DEF FNA(X) = X * X"},
       .screen = {"10 DEF FNA(X) = X * X"},
       .variables = {"FNAX", "X"},
       .functions = {"FNA(|FNAX|10|"},
       .jumps = {"10"}},
      {.lines = {"10 DEF FNA(X,Y) = X * Y"},
       .screen = {"10 DEF FNA(X,Y) = X * Y"},
       .variables = {"FNAX", "FNAY", "X", "Y"},
       .functions = {"FNA(|FNAX|10|FNAY"},
       .jumps = {"10"}},
      // Multi-line form: the result name is no variable inside it.
      {.lines = {"20 DEF FNB(X,Y)", "30 LET FNB = X + Y", "40 FNEND"},
       .screen = {"20 DEF FNB(X,Y)", "30 LET FNB = X + Y", "40 FNEND"},
       .variables = {"FNBX", "FNB", "FNBY", "X", "Y"},
       .functions = {"FNB(|FNBX|20|FNBY"},
       .jumps = {"20"}},
      {.lines = {"10 LET FNB = 1"},
       .screen = {"10 LET FNB = 1", caret(6, "VARIABLE ERROR")}},
      {.lines = {"30 DEF FNC(X,Y,Z) = X"},
       .screen = {"30 DEF FNC(X,Y,Z) = X", caret(6, "FUNCTION ERROR")},
       .variables = {"FNCX", "FNCY"},
       .functions = {"FNC(|FNCX|30|FNCY"},
       .jumps = {"30"}},
      {.lines = {"30 DEF FNC(X)"},
       .screen = {"30 DEF FNC(X)"},
       .variables = {"FNCX", "FNC", "X"},
       .functions = {"FNC(|FNCX|30|"},
       .jumps = {"30"}},
      {.lines = {"30 DEF FNC(X Y)"},
       .screen = {"30 DEF FNC(X Y)", caret(6, "FUNCTION ERROR")},
       .variables = {"FNCX", "FNC"},
       .functions = {"FNC(|FNCX|30|"},
       .jumps = {"30"}},
      {.lines = {"40 DEF X = 5"}, .screen = {"40 DEF X = 5", caret(6, "FUNCTION ERROR")}},
      {.lines = {"40 DEF"}, .screen = {"40 DEF", caret(6, "FUNCTION ERROR")}},
      {.lines = {"40 DEF A(X) = X"},
       .screen = {"40 DEF A(X) = X"},
       .variables = {"A(X", "X"},
       .arrays = {"A(|10|-1"},
       .functions = {"A(|A(X|40|"},
       .jumps = {"40"}},
      // A function is defined once: the second DEF records nothing.
      {.lines = {"10 DEF FNA(X) = X", "20 DEF FNA(Y) = Y", "30 LET Z = FNA(1)"},
       .screen = {"10 DEF FNA(X) = X", "20 DEF FNA(Y) = Y", caret(6, "FUNCTION ERROR"),
                  "30 LET Z = FNA(1)"},
       .variables = {"FNAX", "X", "Z"},
       .functions = {"FNA(|FNAX|10|"},
       .jumps = {"10"}},
  });
}

// Jump targets are kept one per line number: 0100 matches 100, GOTO 10 matches the earlier 010,
// and the first spelling stays. IF needs a comparison or a flag, so a bare numeric A, NOT A and
// "=>" are refused at column 5, while "<-1" reads as less than minus one. THEN with no target
// records the empty target, and IF with neither THEN nor GOTO records none and is not reported.
TEST(ClassifyStatementTest, GotoGosubIf) {
  run_cases({
      // Targets are one entry per line number, however written.
      {.lines = {"10 GOTO 100", "20 GOSUB 100", "30 GOTO 0100", "40 GOTO 010", "50 GOTO 10"},
       .screen = {"10 GOTO 100", "20 GOSUB 100", "30 GOTO 0100", "40 GOTO 010", "50 GOTO 10"},
       .jumps = {"100", "010"}},
      {.lines = {"40 IF A > B THEN 200", "41 IF A > B GOTO 200", "42 IF A > B THEN GOTO 200",
                 "43 IF A > B THEN"},
       .screen = {"40 IF A > B THEN 200", "41 IF A > B GOTO 200", "42 IF A > B THEN GOTO 200",
                  "43 IF A > B THEN", caret(5, "IF..THEN ERROR")},
       .variables = {"A", "B"},
       .jumps = {"200", ""}},
      {.lines = {"50 IF A THEN 100"},
       .screen = {"50 IF A THEN 100", caret(5, "IF..THEN ERROR")},
       .variables = {"A"},
       .jumps = {"100"}},
      {.lines = {"50 IF A <-1 THEN 100"}, .screen = {"50 IF A <-1 THEN 100"}, .variables = {"A"},
       .jumps = {"100"}},
      {.lines = {"50 IF A => 1 THEN 100"},
       .screen = {"50 IF A => 1 THEN 100", caret(5, "IF..THEN ERROR")},
       .variables = {"A"},
       .jumps = {"100"}},
      {.lines = {"51 IF F% THEN 100", "52 IF NOT F% THEN 100"},
       .screen = {"51 IF F% THEN 100", "52 IF NOT F% THEN 100"},
       .variables = {"F%"},
       .flags = {"F%"},
       .jumps = {"100"}},
      {.lines = {"53 IF NOT A THEN 100"},
       .screen = {"53 IF NOT A THEN 100", caret(5, "IF..THEN ERROR")},
       .variables = {"A"},
       .jumps = {"100"}},
      {.lines = {"54 IF A > B"}, .screen = {"54 IF A > B"}, .variables = {"A", "B"}},
  });
}

// ON X GOTO collects each comma-separated target, and a trailing comma is accepted. "100 200"
// keeps only 100 and is reported. An empty list, GOSUB in place of GOTO and a bare ON each record
// the empty target with one report.
TEST(ClassifyStatementTest, OnGoto) {
  run_cases({
      {.lines = {"60 ON X GOTO 100, 200, 300", "61 ON X GOTO 400,"},
       .screen = {"60 ON X GOTO 100, 200, 300", "61 ON X GOTO 400,"},
       .variables = {"X"},
       .jumps = {"100", "200", "300", "400"}},
      {.lines = {"61 ON X GOTO 100 200"},
       .screen = {"61 ON X GOTO 100 200", caret(5, "ON..GOTO ERROR")},
       .variables = {"X"},
       .jumps = {"100"}},
      {.lines = {"61 ON X GOTO 100;200 300,400"},
       .screen = {"61 ON X GOTO 100;200 300,400", caret(5, "ON..GOTO ERROR"),
                  caret(5, "ON..GOTO ERROR"), caret(5, "ON..GOTO ERROR")},
       .variables = {"X"},
       .jumps = {"100", "200", ","}},
      {.lines = {"62 ON X GOTO"},
       .screen = {"62 ON X GOTO", caret(5, "ON..GOTO ERROR")},
       .variables = {"X"},
       .jumps = {""}},
      {.lines = {"63 ON X GOSUB 100"},
       .screen = {"63 ON X GOSUB 100", caret(5, "ON..GOTO ERROR")},
       .variables = {"X"},
       .jumps = {""}},
      {.lines = {"64 ON"}, .screen = {"64 ON", caret(5, "ON..GOTO ERROR")}, .jumps = {""}},
  });
}

// FOR enters the next line fed as a jump target, even when that line is refused. A FOR lacking "="
// or TO is reported at column 6 and enters no target. A NEXT with another variable, a NEXT with no
// variable and a NEXT with no FOR open are reported at column 7, and STEP outside a FOR is a
// FUNCTION ERROR.
TEST(ClassifyStatementTest, ForNext) {
  run_cases({
      {.lines = {"70 FOR I = 1 TO 10", "71 PRINT I", "80 NEXT I"},
       .screen = {"70 FOR I = 1 TO 10", "71 PRINT I", "80 NEXT I"},
       .variables = {"I"},
       .jumps = {"71"}},
      {.lines = {"70 FOR I = 1 TO 10 STEP -2", "80 NEXT I"},
       .screen = {"70 FOR I = 1 TO 10 STEP -2", "80 NEXT I"},
       .variables = {"I"},
       .jumps = {"80"}},
      {.lines = {"90 FOR I 1 TO 10", "100 NEXT I"},
       .screen = {"90 FOR I 1 TO 10", caret(6, "FOR..NEXT ERROR"), "100 NEXT I"},
       .variables = {"I"}},
      {.lines = {"90 FOR I = 1", "100 NEXT I"},
       .screen = {"90 FOR I = 1", caret(6, "FOR..NEXT ERROR"), "100 NEXT I"},
       .variables = {"I"}},
      {.lines = {"70 FOR I = 1 TO 10", "80 NEXT J"},
       .screen = {"70 FOR I = 1 TO 10", "80 NEXT J", caret(7, "FOR..NEXT ERROR")},
       .variables = {"I"},
       .jumps = {"80"}},
      {.lines = {"70 FOR I = 1 TO 10", "80 NEXT"},
       .screen = {"70 FOR I = 1 TO 10", "80 NEXT", caret(7, "FOR..NEXT ERROR")},
       .variables = {"I"},
       .jumps = {"80"}},
      // No FOR open: reported, no internal error.
      {.lines = {"10 NEXT I"}, .screen = {"10 NEXT I", caret(7, "FOR..NEXT ERROR")}},
      {.lines = {"10 FOR"}, .screen = {"10 FOR", caret(6, "FOR..NEXT ERROR")}},
      {.lines = {"60 PRINT A STEP 2"},
       .screen = {"60 PRINT A STEP 2", caret(8, "FUNCTION ERROR")},
       .variables = {"A"}},
      // The line after a FOR is a target even when it is refused.
      {.lines = {"70 FOR I=1 TO 2", "71 X=1"},
       .screen = {"70 FOR I=1 TO 2", "71 X=1", caret(3, "STATEMENT ERROR")},
       .variables = {"I"},
       .jumps = {"71"}},
  });
}

TEST(ClassifyStatementTest, ForDepth) {
  MemoryRun m;
  feed_all(m, {"70 FOR I = 1 TO 10", "75 FOR J = 1 TO 2"});
  EXPECT_EQ(m.state().for_depth, 2);
  // ForStack(level, 1) holds the control variable at each depth, with the outer FOR at level 1.
  EXPECT_EQ(m.state().ForStack(1, 1), "I");
  EXPECT_EQ(m.state().ForStack(2, 1), "J");
  feed(m, "80 NEXT I");
  EXPECT_EQ(m.state().for_depth, 2);
  feed(m, "85 NEXT J");
  EXPECT_EQ(m.state().for_depth, 1);
  feed(m, "90 NEXT I");
  EXPECT_EQ(m.state().for_depth, 0);
  feed(m, "95 NEXT I");
  EXPECT_EQ(m.state().for_depth, 0);
  EXPECT_EQ(m.state().error_count, 2);
}

// WHILE enters its own line as a jump target, and a WEND followed by another line enters that
// line, so 120 gives 130 and 140 gives 150. A bare numeric condition is reported at column 9 and
// enters no variable, while NOT with a flag is accepted.
TEST(ClassifyStatementTest, WhileWend) {
  run_cases({
      {.lines = {"100 WHILE A < B"}, .screen = {"100 WHILE A < B"}, .variables = {"A", "B"},
       .jumps = {"100"}},
      {.lines = {"100 WHILE A"},
       .screen = {"100 WHILE A", caret(9, "WHILE..WEND ERROR")},
       .jumps = {"100"}},
      {.lines = {"100 WHILE NOT F%"}, .screen = {"100 WHILE NOT F%"}, .variables = {"F%"},
       .flags = {"F%"}, .jumps = {"100"}},
      {.lines = {"100 WHILE A < 5", "110 WHILE B < 5", "120 WEND", "130 LET X = 1", "140 WEND",
                 "150 END"},
       .screen = {"100 WHILE A < 5", "110 WHILE B < 5", "120 WEND", "130 LET X = 1", "140 WEND",
                  "150 END"},
       .variables = {"A", "B", "X"},
       .jumps = {"100", "110", "130", "150"}},
  });
}

// There is one exit entry per WHILE, in order of appearance, naming the line after its matching
// WEND. WHILE 100 closes at 140 and so exits to 150, while the nested WHILE 110 closes at 120 and
// exits to 130.
TEST(ClassifyStatementTest, WendExitTable) {
  MemoryRun m;
  feed_all(m, {"100 WHILE A < 5", "110 WHILE B < 5", "120 WEND", "130 LET X = 1", "140 WEND",
               "150 END", "160 WHILE C < 1", "170 WEND"});
  const RunState& s = m.state();
  EXPECT_EQ(s.WendExitTable(1), "150");
  EXPECT_EQ(s.WendExitTable(2), "130");
  EXPECT_EQ(s.WendExitTable(3), "");  // its WEND is the last line
  // Three WHILEs were seen and all are closed, so the depth is back at 0.
  EXPECT_EQ(s.while_count, 3);
  EXPECT_EQ(s.while_depth, 0);
  // The pending flag reads kTrue when a WEND is the last line fed.
  EXPECT_EQ(s.wend_pending_flag, kTrue);
  // Every WHILE is matched by its own WEND, so no imbalance is found.
  EXPECT_FALSE(while_wend_unbalanced(m.run()));
}

TEST(ClassifyStatementTest, WhileLeftOpenOrWendTooMany) {
  {
    MemoryRun m;
    feed_all(m, {"10 WHILE A < 1", "20 END"});
    // A WHILE that is never closed makes the run unbalanced.
    EXPECT_TRUE(while_wend_unbalanced(m.run()));
  }
  {
    MemoryRun m;
    feed_all(m, {"10 WEND", "20 END"});
    // A WEND with no open WHILE takes the depth below zero.
    EXPECT_EQ(m.state().while_depth, -1);
    EXPECT_TRUE(while_wend_unbalanced(m.run()));
  }
  {
    // A later WHILE left open brings the depth back to 0: still unbalanced.
    MemoryRun m;
    feed_all(m, {"10 WEND", "20 WHILE A < 1", "30 END"});
    EXPECT_EQ(m.state().while_depth, 0);
    EXPECT_EQ(m.state().wend_pending_flag, kFalse);
    // Even with the depth at 0 and wend_pending_flag at kFalse, the earlier stray WEND is still
    // caught.
    EXPECT_TRUE(while_wend_unbalanced(m.run()));
    // The imbalance adds no report to error_count; only while_wend_unbalanced shows it.
    EXPECT_EQ(m.state().error_count, 0);
  }
}

// CHANGE pairs a string variable with an array in either order, and the numeric name is entered as
// an array with default bound 10. Each CHANGE line, refused or not, enters itself as a jump
// target. Two numeric names, a missing TO or no operands are reported at column 10.
TEST(ClassifyStatementTest, Change) {
  run_cases({
      {.lines = {"200 CHANGE A$ TO B", "210 CHANGE B TO A$"},
       .screen = {"200 CHANGE A$ TO B", "210 CHANGE B TO A$"},
       .variables = {"A$"},
       .arrays = {"B(|10|-1"},
       .jumps = {"200", "210"}},
      {.lines = {"220 CHANGE A TO B"},
       .screen = {"220 CHANGE A TO B", caret(10, "CHANGE INSTRUCTION ERROR")},
       .arrays = {"A(|10|-1"},
       .jumps = {"220"}},
      {.lines = {"230 CHANGE A$ B"},
       .screen = {"230 CHANGE A$ B", caret(10, "CHANGE INSTRUCTION ERROR")},
       .variables = {"A$"},
       .jumps = {"230"}},
      {.lines = {"240 CHANGE"},
       .screen = {"240 CHANGE", caret(10, "CHANGE INSTRUCTION ERROR")},
       .jumps = {"240"}},
  });
}

// An image line, a number followed by ":", is stored without blanks and without "?" or "!". The
// number of IMAGE ERROR rows per line is exact: "######" with no point and an empty image each get
// two, and "#.##########^" gets one. A line of only blanks after ":" echoes trimmed and stores an
// empty image.
TEST(ClassifyStatementTest, Images) {
  run_cases({
      {.lines = {"300 : ###,###.####", "310 : #.########^^^", "320 : ######"},
       .screen = {"300 : ###,###.####", "310 : #.########^^^", "320 : ######",
                  caret(4, "IMAGE ERROR"), caret(4, "IMAGE ERROR")},
       .images = {"300|###,###.####", "310|#.########^^^", "320|######"}},
      {.lines = {"330 : #.##########^"},
       .screen = {"330 : #.##########^", caret(4, "IMAGE ERROR")},
       .images = {"330|#.##########^"}},
      // The point may come first.
      {.lines = {"335 : .###########"},
       .screen = {"335 : .###########"},
       .images = {"335|.###########"}},
      {.lines = {"340 :"},
       .screen = {"340 :", caret(4, "IMAGE ERROR"), caret(4, "IMAGE ERROR")},
       .images = {"340|"}},
      // An image holds characters, not names or numbers: nothing of it is
      // entered as a variable, refused as one or taken for a constant.
      {.lines = {"350 : ##.#########A B"},
       .screen = {"350 : ##.#########A B", caret(4, "IMAGE ERROR")},
       .images = {"350|##.#########AB"}},
      {.lines = {"360 : ABCDEFG.####", "370 : 99,999.99999", "375 : #####,A1,.##",
                 "380 : X.FNA(1)STEP"},
       .screen = {"360 : ABCDEFG.####", "370 : 99,999.99999", "375 : #####,A1,.##",
                  "380 : X.FNA(1)STEP"},
       .images = {"360|ABCDEFG.####", "370|99,999.99999", "375|#####,A1,.##",
                  "380|X.FNA(1)STEP"}},
      // Every character stands as written: no change of sign, power, unary
      // zero or leading zero is made of it, and "$" before an operator is no
      // text operand. Blanks are left out, as are the characters that every
      // line drops outside quotes.
      {.lines = {"400 : -------.####", "410 : *******.####", "420 : **.*-*-*-*^^^",
                 "430 : $$$-$$.$$$$$", "440 : ## ####.#####", "450 : #?###.#!!!######"},
       .screen = {"400 : -------.####", "410 : *******.####", "420 : **.*-*-*-*^^^",
                  "430 : $$$-$$.$$$$$", "440 : ## ####.#####", "450 : #?###.#!!!######"},
       .images = {"400|-------.####", "410|*******.####", "420|**.*-*-*-*^^^", "430|$$$-$$.$$$$$",
                  "440|######.#####", "450|####.#######"}},
      {.lines = {"460 :        "},
       .screen = {"460 :", caret(4, "IMAGE ERROR"), caret(4, "IMAGE ERROR")},
       .images = {"460|"}},
  });
}

// A two-letter name is a VARIABLE ERROR and enters nothing. NOT, TAB and USING are refused in LET,
// while TAB and USING pass in PRINT, and PI enters no variable. Malformed numbers such as 1.2.3,
// 1E, 1E5E6 and 1E5.5 each get a CONSTANT ERROR, in DATA as well as in LET.
TEST(ClassifyStatementTest, OperandScan) {
  // Worked range: 9.99999995E99 rounds at 8 digits to 1E100 and 0.01E-98 equals 1E-100, so both
  // are refused. 0.001E102 is 1E99, 1000E-102 is 1E-99 and 0E500 is zero, so all three are
  // accepted.
  run_cases({
      {.lines = {"10 LET A = B + 1"}, .screen = {"10 LET A = B + 1"}, .variables = {"A", "B"}},
      {.lines = {"20 LET X1$ = \"AB\""}, .screen = {"20 LET X1$ = \"AB\""}, .variables = {"X1$"}},
      {.lines = {"30 LET AB = 1"}, .screen = {"30 LET AB = 1", caret(6, "VARIABLE ERROR")}},
      {.lines = {"50 LET B = NOT A"},
       .screen = {"50 LET B = NOT A", caret(6, "FUNCTION ERROR")},
       .variables = {"B"}},
      {.lines = {"70 LET A = TAB(5)"},
       .screen = {"70 LET A = TAB(5)", caret(6, "FUNCTION ERROR")},
       .variables = {"A"}},
      {.lines = {"70 PRINT TAB(5);A", "80 PRINT USING 300;A"},
       .screen = {"70 PRINT TAB(5);A", "80 PRINT USING 300;A"},
       .variables = {"A"}},
      {.lines = {"80 LET A = USING"}, .screen = {"80 LET A = USING", caret(6, "FUNCTION ERROR")},
       .variables = {"A"}},
      {.lines = {"80 LET P = PI * 2"}, .screen = {"80 LET P = PI * 2"}, .variables = {"P"}},
      {.lines = {"90 LET A = 1E+5 + 1D3 + 2A"},
       .screen = {"90 LET A = 1E+5 + 1D3 + 2A", caret(6, "CONSTANT ERROR"),
                  caret(6, "CONSTANT ERROR"), caret(6, "CONSTANT ERROR")},
       .variables = {"A"}},
      {.lines = {"90 LET A = 1E+5 + B + C"},
       .screen = {"90 LET A = 1E+5 + B + C", caret(6, "CONSTANT ERROR")},
       .variables = {"A", "B"}},
      // A number has one decimal point and one exponent with digits.
      {.lines = {"100 LET A = 1.5 + 5. + 1E-5 + 2.5E10"},
       .screen = {"100 LET A = 1.5 + 5. + 1E-5 + 2.5E10"},
       .variables = {"A"}},
      {.lines = {"100 LET A = 1.2.3 + 1E + 1E5E6 + 1E5.5 + B"},
       .screen = {"100 LET A = 1.2.3 + 1E + 1E5E6 + 1E5.5 + B", caret(7, "CONSTANT ERROR"),
                  caret(7, "CONSTANT ERROR"), caret(7, "CONSTANT ERROR"),
                  caret(7, "CONSTANT ERROR")},
       .variables = {"A", "B"}},
      {.lines = {"100 DATA 1.2.3"},
       .screen = {"100 DATA 1.2.3", caret(8, "CONSTANT ERROR")},
       .data = {"1.2.3:0"}},
      // A value beyond the calculator's magnitudes, 1E-99 to 9.9999999E99
      // after rounding to 8 digits, is refused in every statement.
      {.lines = {"140 LET A = 1E100 + 1E-100 + 9.99999995E99 + 0.01E-98 + B"},
       .screen = {"140 LET A = 1E100 + 1E-100 + 9.99999995E99 + 0.01E-98 + B",
                  caret(7, "CONSTANT ERROR"), caret(7, "CONSTANT ERROR"),
                  caret(7, "CONSTANT ERROR"), caret(7, "CONSTANT ERROR")},
       .variables = {"A", "B"}},
      {.lines = {"150 LET A = 9.9999999E99 + 1E-99 + 0.001E102 + 1000E-102 + 0E500"},
       .screen = {"150 LET A = 9.9999999E99 + 1E-99 + 0.001E102 + 1000E-102 + 0E500"},
       .variables = {"A"}},
      {.lines = {"160 DATA 1E100, -1E-100, 1E99"},
       .screen = {"160 DATA 1E100, -1E-100, 1E99", caret(8, "CONSTANT ERROR"),
                  caret(8, "CONSTANT ERROR")},
       .data = {"1E100:0", "-1E-100:0", "1E99:0"}},
      {.lines = {"170 IF A > 10E99 THEN 170", "180 PRINT 1E-100"},
       .screen = {"170 IF A > 10E99 THEN 170", caret(6, "CONSTANT ERROR"), "180 PRINT 1E-100",
                  caret(9, "CONSTANT ERROR")},
       .variables = {"A"},
       .jumps = {"170"}},
      // A number may begin with its point, whatever the sign of its exponent.
      {.lines = {"190 LET A = .5E-3 + .8E-36 - .05E-3 + .5E3 + 0.5E-3",
                 "200 DATA .5E-3, -.25E-2"},
       .screen = {"190 LET A = .5E-3 + .8E-36 - .05E-3 + .5E3 + 0.5E-3",
                  "200 DATA .5E-3, -.25E-2"},
       .variables = {"A"},
       .data = {"0.5E-3:0", "-0.25E-2:0"}},
      {.lines = {"110 LET A = B", "120 LET B = A"},
       .screen = {"110 LET A = B", "120 LET B = A"},
       .variables = {"A", "B"}},
      // After an illegal character the first name is still entered.
      {.lines = {"130 LET A~=B"},
       .screen = {"130 LET A~=B", caret(9, "ILLEGAL CHARACTER"), caret(10, "ILLEGAL CHARACTER")},
       .variables = {"A"}},
  });
}

// PI inside an expression becomes "#PI" in the token list, the same form normalize_name returns.
TEST(ClassifyStatementTest, PiBecomesTheConstantToken) {
  MemoryRun m;
  feed(m, "80 LET P = PI * 2");
  EXPECT_EQ(m.state().TokenList(5), "#PI");
  // The flag that normalize_name sets for PI reads kFalse once the line is done.
  EXPECT_EQ(m.state().special_name_flag, kFalse);
}

// Up to ten flag names enter the flag table. The tenth and eleventh each get TOO MANY FLAGS at
// column 6, yet the tenth is still stored, while the eleventh enters only the variable table. The
// last line reuses F3% and F11% without any report, so names already seen are not reported again.
TEST(ClassifyStatementTest, Flags) {
  Case c{.lines = {}, .screen = {}};
  // Line numbers 1 to 11 keep the lines in order, and each line declares one new flag.
  for (int i = 1; i <= 11; ++i) {
    c.lines.push_back(std::to_string(i) + " LET F" + std::to_string(i) + "% = 1");
    c.screen.push_back(c.lines.back());
    c.variables.push_back("F" + std::to_string(i) + "%");
    if (i <= 10) {
      c.flags.push_back("F" + std::to_string(i) + "%");
    }
    // The tenth flag name and every later one are reported.
    if (i >= 10) {
      c.screen.push_back(caret(6, "TOO MANY FLAGS"));
    }
  }
  c.lines.push_back("12 LET F3% = F11% = 0");
  c.screen.push_back(c.lines.back());
  run_cases({c});
}

TEST(ClassifyStatementTest, ReadsPastTheLastTokenActAsEmpty) {
  // A hundred tokens with THEN last: the target is the empty entry after it,
  // which names no line.
  std::string line = "10 IF A";
  // Tokens are 10, IF and A, then 47 pairs make 94, then >, B and THEN, for exactly 100.
  for (int i = 0; i < 47; ++i) {
    line += "+A";
  }
  line += ">B THEN";
  MemoryRun m;
  feed(m, line);
  EXPECT_EQ(m.state().token_count, 100);
  EXPECT_EQ(m.state().error_count, 1);
  // ASSERT stops the test here, so JumpTargetTable(1) is read only when the entry exists.
  ASSERT_EQ(m.state().jump_target_count, 1);
  EXPECT_EQ(m.state().JumpTargetTable(1), "");
}

// Leading zeros are ignored, so "10" matches "010" and "0" matches "000". The empty text matches
// only itself. "1E1" does not match "10", so no exponent is worked out, and a non-number matches
// only the same text.
TEST(RecordJumpTargetTest, SameLineNumber) {
  EXPECT_TRUE(same_line_number("10", "010"));
  EXPECT_TRUE(same_line_number("0", "000"));
  EXPECT_TRUE(same_line_number("", ""));
  EXPECT_FALSE(same_line_number("10", "100"));
  EXPECT_FALSE(same_line_number("", "0"));
  EXPECT_FALSE(same_line_number("X", "0"));
  EXPECT_FALSE(same_line_number("1E1", "10"));
  EXPECT_TRUE(same_line_number("X", "X"));
}

// normalize_name turns PI alone into "#PI" and sets special_name_flag. "FNA" comes back unchanged
// both times, but the flag is kTrue only once a DEF FNA has been fed. The next call with another
// name clears the flag again, and PIE is not taken for PI.
TEST(NormalizeNameTest, PiAndResultNames) {
  MemoryRun m;
  EXPECT_EQ(normalize_name(m.run(), "PI"), "#PI");
  EXPECT_EQ(m.state().special_name_flag, kTrue);
  EXPECT_EQ(normalize_name(m.run(), "FNA"), "FNA");
  EXPECT_EQ(m.state().special_name_flag, kFalse);
  feed(m, "10 DEF FNA(X) = X");
  EXPECT_EQ(normalize_name(m.run(), "FNA"), "FNA");
  EXPECT_EQ(m.state().special_name_flag, kTrue);
  EXPECT_EQ(normalize_name(m.run(), "PIE"), "PIE");
  EXPECT_EQ(m.state().special_name_flag, kFalse);
}

}  // namespace
}  // namespace zyl59::test
