// The step count of the keystroke listing and the compilation report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/failures.h"
#include "pass2/compilation_report.h"
#include "pass2/pass2.h"
#include "tests/support/memory_run.h"

namespace zyl59 {
namespace {

using test::MemoryRun;

// The rule opens and closes every successful report; the error summaries below print none.
const std::string kRule(62, '-');
// Each line of the start instructions begins with these 24 blanks.
const std::string kIndent(24, ' ');

// A run at the end of pass two of a program DEMO with the source lines 10,
// 20 and 30, the jump target 10 and the entry point 10; the stack set-up
// routine has the label PRT.
class ReportTest : public ::testing::Test {
 protected:
  // The defaults give a clean report: stack top 24 falls in partition 3 with 720 steps, well above
  // 123, and entry 10 is both a source line and the first jump target, so its label is A.
  ReportTest() {
    RunState& s = m.state();
    s.program_name = "DEMO";
    s.entry_point = 10;
    s.stack_top_register = 24;
    s.stack_routine_number = 1;
    s.step_count = 123;
    targets({"10"});
    lines({10, 20, 30});
  }

  // The table is filled from slot 1. The count is set first because the report reads only that
  // many slots. Targets stay strings, so "010" and "10" are distinct entries that the report
  // compares by value.
  void targets(const std::vector<std::string>& t) {
    RunState& s = m.state();
    s.jump_target_count = static_cast<int>(t.size());
    for (int i = 1; i <= s.jump_target_count; ++i) {
      s.JumpTargetTable(i) = t[static_cast<std::size_t>(i - 1)];
    }
  }
  // line_count is reset to the list's size, so entries left from an earlier call past that count
  // fall outside the table the report reads.
  void lines(const std::vector<int>& l) {
    RunState& s = m.state();
    s.line_count = static_cast<int>(l.size());
    for (int i = 1; i <= s.line_count; ++i) {
      s.LineNumberTable(i) = l[static_cast<std::size_t>(i - 1)];
    }
  }
  // Reads the screen's current foreground through with_screen; after printing in colour 10 or 14,
  // the report must leave it at 7.
  int current_fg() {
    int v = 0;
    m.con().with_screen([&](const console::Screen& sc) { v = sc.foreground(); });
    return v;
  }

  MemoryRun m;
};

// One DATA item adds E' and its note to the start keys.
TEST_F(ReportTest, ASuccessfulCompilation) {
  m.state().data_item_count = 1;
  compilation_report(m.run());
  EXPECT_EQ(m.screen_text(),
            "\n" + kRule + "\n" +
                " Program                      : DEMO\n"
                " Number of steps occupied     : 123\n"
                " Partition for data registers : 3 OP 17 with 720 steps available.\n"
                " For program execution: [PGM 01 if in 'ZENTRAMOLUXIA' mode]\n" +
                kIndent + "RAD CMS SBR PRT E' [to initialize DATA]\n" + kIndent +
                "GTO A R/S\n" + kRule + "\n");
  // Rows 2 to 9, the header lines and the start instructions, are all printed in colour 10.
  for (int row = 2; row <= 9; ++row) {
    EXPECT_EQ(m.fg(row, 2), 10) << row;
  }
  EXPECT_EQ(current_fg(), 7);
  EXPECT_EQ(m.state().error_count, 0);
  EXPECT_EQ(m.state().missing_target_count, 0);
  EXPECT_EQ(m.state().partition, 3);
  EXPECT_EQ(m.state().entry_label, "A");
  EXPECT_EQ(m.backend().tones(), 0);
}

// With no DATA the start keys end after the stack routine call, and routine number 2 calls ADV
// where 1 calls PRT.
TEST_F(ReportTest, StartKeysWithoutData) {
  m.state().data_item_count = 0;
  m.state().stack_routine_number = 2;
  compilation_report(m.run());
  EXPECT_EQ(m.row(7), kIndent + "RAD CMS SBR ADV");
  EXPECT_EQ(m.row(8), kIndent + "GTO A R/S");
}

struct PartitionCase {
  int stack_top;
  int partition;
  const char* line;
};

// gtest uses this PrintTo for a parameter, so a failing case is named by its stack top.
void PrintTo(const PartitionCase& c, std::ostream* os) { *os << "stack top " << c.stack_top; }

class PartitionTest : public ReportTest, public ::testing::WithParamInterface<PartitionCase> {};

// Rows 5 and 6 follow each other with no warning between, since 123 steps fit every partition
// listed.
TEST_P(PartitionTest, PartitionAndStepsAvailable) {
  m.state().stack_top_register = GetParam().stack_top;
  compilation_report(m.run());
  EXPECT_EQ(m.row(5), GetParam().line);
  EXPECT_EQ(m.state().partition, GetParam().partition);
  EXPECT_EQ(m.row(6), " For program execution: [PGM 01 if in 'ZENTRAMOLUXIA' mode]");
}

// In every case the partition is stack top / 10 + 1 and the steps available are 960 − 80 ×
// partition: top 9 stays in 1 (880), top 10 moves to 2 (800), top 99 reaches 10 (160).
INSTANTIATE_TEST_SUITE_P(
    Edges, PartitionTest,
    ::testing::Values(
        PartitionCase{0, 1, " Partition for data registers : 1 OP 17 with 880 steps available."},
        PartitionCase{9, 1, " Partition for data registers : 1 OP 17 with 880 steps available."},
        PartitionCase{10, 2, " Partition for data registers : 2 OP 17 with 800 steps available."},
        PartitionCase{24, 3, " Partition for data registers : 3 OP 17 with 720 steps available."},
        PartitionCase{99, 10,
                      " Partition for data registers : 10 OP 17 with 160 steps available."}));

// Top 100 gives partition 100 / 10 + 1 = 11 and 960 − 880 = 80 steps; the NOT EXECUTABLE line
// takes the place of the start instructions.
TEST_F(ReportTest, AStackTopOf100IsNotExecutable) {
  // Reported, not counted; no warning and no instructions, though the
  // steps do not fit.
  m.state().stack_top_register = 100;
  m.state().step_count = 500;
  compilation_report(m.run());
  EXPECT_EQ(m.screen_text(),
            "\n" + kRule + "\n" +
                " Program                      : DEMO\n"
                " Number of steps occupied     : 500\n"
                " Partition for data registers : 11 OP 17 with 80 steps available.\n"
                " COMPILED PROGRAM NOT EXECUTABLE !\n" +
                kRule + "\n");
  EXPECT_EQ(m.state().partition, 11);
  EXPECT_EQ(m.state().error_count, 0);
}

// Top 55 gives partition 6 and 960 − 480 = 480 steps; 480 steps equal that and draw no warning, so
// only a count above it warns.
TEST_F(ReportTest, NoWarningWhenTheStepsJustFit) {
  m.state().stack_top_register = 55;
  m.state().step_count = 480;
  compilation_report(m.run());
  EXPECT_EQ(m.row(5), " Partition for data registers : 6 OP 17 with 480 steps available.");
  EXPECT_EQ(m.row(6), " For program execution: [PGM 01 if in 'ZENTRAMOLUXIA' mode]");
}

// 481 is one step over 480: the warning block, rows 6 to 11 with blank rows around it, moves the
// start instructions down to rows 12 to 14.
TEST_F(ReportTest, TheWarningWhenOneStepTooMany) {
  m.state().stack_top_register = 55;
  m.state().step_count = 481;
  compilation_report(m.run());
  EXPECT_EQ(m.row(4), " Number of steps occupied     : 481");
  EXPECT_EQ(m.row(5), " Partition for data registers : 6 OP 17 with 480 steps available.");
  EXPECT_EQ(m.row(6), "");
  EXPECT_EQ(m.row(7), "             ** WARNING **");
  EXPECT_EQ(m.row(8), " THIS PROGRAM CAN BE EXECUTED IN 'ZENTRAMOLUXIA'");
  EXPECT_EQ(m.row(9), " MODE ONLY,  OTHERWISE YOU CAN TRY TO REDUCE THE");
  EXPECT_EQ(m.row(10), " SIZE OF YOUR PROGRAM BY HAND!");
  EXPECT_EQ(m.row(11), "");
  EXPECT_EQ(m.row(12), " For program execution: [PGM 01 if in 'ZENTRAMOLUXIA' mode]");
  EXPECT_EQ(m.row(14), kIndent + "GTO A R/S");
  EXPECT_EQ(m.row(15), kRule);
  // The trailing blanks are printed too: 48 and 31 characters.
  EXPECT_EQ(m.fg(7, 48), 10);
  EXPECT_EQ(m.fg(7, 49), 7);
  EXPECT_EQ(m.fg(10, 31), 10);
  EXPECT_EQ(m.fg(10, 32), 7);
}

// With rnd_flag set, the warning asks for a random number routine instead; its four text rows end
// at 11, so the start line moves to row 13, and rows 7 and 11 are coloured through column 49.
TEST_F(ReportTest, TheWarningOfAProgramWithRnd) {
  m.state().rnd_flag = kTrue;
  m.state().stack_top_register = 55;
  m.state().step_count = 481;
  compilation_report(m.run());
  EXPECT_EQ(m.row(6), "");
  EXPECT_EQ(m.row(7), "             ** WARNING **");
  EXPECT_EQ(m.row(8), " THIS PROGRAM CAN BE EXECUTED IN  'ZENTRAMOLUXIA'");
  EXPECT_EQ(m.row(9), " MODE ONLY,  BUT YOU MUST INCLUDE YOUR OWN RANDOM");
  EXPECT_EQ(m.row(10), " NUMBER ROUTINE (SEE MANUAL) AND MODIFY YOUR PRO-");
  EXPECT_EQ(m.row(11), " GRAM ACCORDINGLY.");
  EXPECT_EQ(m.row(12), "");
  EXPECT_EQ(m.row(13), " For program execution: [PGM 01 if in 'ZENTRAMOLUXIA' mode]");
  EXPECT_EQ(m.fg(7, 49), 10);
  EXPECT_EQ(m.fg(7, 50), 7);
  EXPECT_EQ(m.fg(11, 49), 10);
  EXPECT_EQ(m.fg(11, 50), 7);
}

// Targets 50 and 70 are no source lines, 2 missing; entry 40 is no line either, 1 more: 3 errors,
// one tone, the summary rows in colour 14 and no entry label.
TEST_F(ReportTest, MissingTargetsAndAWrongEntryPoint) {
  targets({"10", "50", "70"});
  m.state().entry_point = 40;
  compilation_report(m.run());
  EXPECT_EQ(m.screen_text(),
            "ERROR: WRONG ENTRY POINT !\n"
            "\n"
            "\n"
            "COMPILATION REPORT: FOUND 3 ERROR(S) !\n"
            "( 2 JUMP(S) TO NON-EXISTENT LINE )\n");
  EXPECT_EQ(m.fg(4, 1), 14);
  EXPECT_EQ(m.fg(5, 1), 14);
  EXPECT_EQ(current_fg(), 7);
  EXPECT_EQ(m.state().error_count, 3);
  EXPECT_EQ(m.state().missing_target_count, 2);
  EXPECT_EQ(m.state().entry_label, "");
  EXPECT_EQ(m.backend().tones(), 1);
}

// Entry 20 is a source line but no jump target, so it has no label and still counts as a wrong
// entry point.
TEST_F(ReportTest, AnEntryPointThatIsASourceLineButNoJumpTarget) {
  targets({"20"});
  compilation_report(m.run());
  EXPECT_EQ(m.screen_text(),
            "ERROR: WRONG ENTRY POINT !\n"
            "\n"
            "\n"
            "COMPILATION REPORT: FOUND 1 ERROR(S) !\n");
  EXPECT_EQ(m.state().error_count, 1);
}

// Pass two's 2 errors plus the missing target 99 give 3; the jump line shows because the missing
// count is above 0.
TEST_F(ReportTest, MissingTargetsAddToTheErrorsOfPassTwo) {
  targets({"10", "99"});
  m.state().error_count = 2;
  compilation_report(m.run());
  EXPECT_EQ(m.screen_text(),
            "\n"
            "\n"
            "COMPILATION REPORT: FOUND 3 ERROR(S) !\n"
            "( 1 JUMP(S) TO NON-EXISTENT LINE )\n");
  EXPECT_EQ(m.state().error_count, 3);
  EXPECT_EQ(m.backend().tones(), 1);
}

// With no missing target the bracketed jump line is left out, and the count stays at pass two's 2.
TEST_F(ReportTest, ErrorsOfPassTwoAloneGiveNoJumpLine) {
  m.state().error_count = 2;
  compilation_report(m.run());
  EXPECT_EQ(m.screen_text(), "\n\nCOMPILATION REPORT: FOUND 2 ERROR(S) !\n");
  EXPECT_EQ(m.state().error_count, 2);
}

TEST_F(ReportTest, TargetsCompareByValue) {
  targets({"010"});
  lines({10});
  compilation_report(m.run());
  EXPECT_EQ(m.state().error_count, 0);
  EXPECT_EQ(m.row(8), kIndent + "GTO A R/S");
}

// Entry 10 first matches slot 2, "010", before slot 3, so its label is B.
TEST_F(ReportTest, EqualTargetsTakeTheFirstLabel) {
  targets({"5", "010", "10"});
  lines({5, 10});
  compilation_report(m.run());
  EXPECT_EQ(m.state().entry_label, "B");
  EXPECT_EQ(m.row(8), kIndent + "GTO B R/S");
}

// --- the entry point in a user function, and the DEF lines a line runs into ---

// Pass two's notes on each line: its keyword, and whether it belongs to a
// user function.
struct LineKind {
  int number;
  const char* keyword;
  // Stored as kTrue or kFalse in FunctionLineTable; the cases below show the report using it both
  // to refuse an entry point and to find DEF lines.
  bool in_function;
};

// Fills the number, keyword and function tables in step, slot i for the i-th element, from slot 1.
void line_kinds(RunState& s, const std::vector<LineKind>& kinds) {
  s.line_count = static_cast<int>(kinds.size());
  for (int i = 1; i <= s.line_count; ++i) {
    const LineKind& k = kinds[static_cast<std::size_t>(i - 1)];
    s.LineNumberTable(i) = k.number;
    s.LineKeywordTable(i) = k.keyword;
    s.FunctionLineTable(i) = k.in_function ? kTrue : kFalse;
  }
}

// A run at the end of pass two of DEMO as ReportTest has it, with other
// jump targets and entry point.
void end_of_pass_two(RunState& s, int entry, const std::vector<int>& targets) {
  // This is the ReportTest constructor's state for a bare MemoryRun, without line tables; callers
  // add them with line_kinds.
  s.program_name = "DEMO";
  s.entry_point = entry;
  s.stack_top_register = 24;
  s.stack_routine_number = 1;
  s.step_count = 123;
  s.jump_target_count = static_cast<int>(targets.size());
  for (int i = 1; i <= s.jump_target_count; ++i) {
    // to_string writes the targets with no leading zeros, so each matches its line by text as well
    // as by value.
    s.JumpTargetTable(i) = std::to_string(targets[static_cast<std::size_t>(i - 1)]);
  }
}

// A one-line DEF (10), a multi-line function (20 to 40), the program (50,
// 60); every line is a jump target.
const std::vector<LineKind> kFunctionLines = {
    {10, "DEF", true},   {20, "DEF", true},  {30, "LET", true},
    {40, "FNEND", true}, {50, "LET", false}, {60, "END", false},
};

// As for a line that is not there: the program would stop at once.
TEST(EntryPointReportTest, AnEntryPointInAUserFunctionIsWrong) {
  for (int entry : {10, 20, 30, 40}) {
    MemoryRun run;
    RunState& s = run.state();
    end_of_pass_two(s, entry, {10, 20, 30, 40, 50, 60});
    line_kinds(s, kFunctionLines);
    compilation_report(run.run());
    EXPECT_EQ(run.screen_text(),
              "ERROR: WRONG ENTRY POINT !\n"
              "\n"
              "\n"
              "COMPILATION REPORT: FOUND 1 ERROR(S) !\n")
        << entry;
    EXPECT_EQ(s.error_count, 1) << entry;
    EXPECT_EQ(run.backend().tones(), 1) << entry;
  }
}

TEST_F(ReportTest, AnEntryPointAfterTheFunctionsIsRight) {
  targets({"10", "20", "30", "40", "50", "60"});
  line_kinds(m.state(), kFunctionLines);
  m.state().entry_point = 50;
  compilation_report(m.run());
  EXPECT_EQ(m.state().error_count, 0);
  EXPECT_EQ(m.row(5), " Partition for data registers : 3 OP 17 with 720 steps available.");
  EXPECT_EQ(m.row(6), " For program execution: [PGM 01 if in 'ZENTRAMOLUXIA' mode]");
  EXPECT_EQ(m.row(8), kIndent + "GTO E R/S");
}

// Line 20 can go on into the DEF of line 30: the warning names both, after
// the partition, in the report's colour; it counts no error.
TEST_F(ReportTest, ADefLineThatTheLineBeforeRunsInto) {
  line_kinds(m.state(), {{10, "REM", false}, {20, "PRINT", false}, {30, "DEF", true}});
  compilation_report(m.run());
  EXPECT_EQ(m.screen_text(),
            "\n" + kRule + "\n" +
                " Program                      : DEMO\n"
                " Number of steps occupied     : 123\n"
                " Partition for data registers : 3 OP 17 with 720 steps available.\n"
                " WARNING: LINE 20 RUNS INTO DEF LINE 30 AND STOPS THERE !\n"
                " For program execution: [PGM 01 if in 'ZENTRAMOLUXIA' mode]\n" +
                kIndent + "RAD CMS SBR PRT\n" + kIndent + "GTO A R/S\n" + kRule + "\n");
  EXPECT_EQ(m.fg(6, 2), 10);
  EXPECT_EQ(m.state().error_count, 0);
  EXPECT_EQ(m.backend().tones(), 0);
}

// Which line before a DEF line runs into it, and from where on.
TEST(EntryPointReportTest, WhichDefLinesGetTheWarning) {
  struct Case {
    const char* before;  // keyword of line 20
    int entry;
    bool warned;
  };
  // Lines ending in END, STOP, GOTO, RETURN, FNEND or DEF do not lead on into the next line; every
  // other keyword here does.
  const Case cases[] = {
      {"LET", 10, true},    {"IF", 10, true},      {"GOSUB", 10, true}, {"ON", 10, true},
      {"FOR", 10, true},    {"REM", 10, true},     {"END", 10, false},  {"STOP", 10, false},
      {"GOTO", 10, false},  {"RETURN", 10, false}, {"FNEND", 10, false},
      {"DEF", 10, false},
      // A DEF line before the entry line is not run into from the start;
      // at the entry line the DEF is run into.
      {"LET", 40, false},   {"LET", 20, true},
  };
  for (const Case& c : cases) {
    MemoryRun run;
    RunState& s = run.state();
    end_of_pass_two(s, c.entry, {c.entry});
    line_kinds(s, {{10, "LET", false},
                   {20, c.before, std::string(c.before) == "FNEND"},
                   {30, "DEF", true},
                   {40, "END", false}});
    compilation_report(run.run());
    const bool warned =
        run.screen_text().find(" WARNING: LINE 20 RUNS INTO DEF LINE 30 AND STOPS THERE !\n") !=
        std::string::npos;
    EXPECT_EQ(warned, c.warned) << c.before << " entry " << c.entry << "\n"
                                << run.screen_text();
    EXPECT_EQ(s.error_count, 0) << c.before << " entry " << c.entry;
  }
}

TEST_F(ReportTest, EveryDefLineRunIntoIsNamed) {
  line_kinds(m.state(), {{10, "LET", false},
                         {20, "DEF", true},
                         {30, "DEF", true},
                         {40, "INPUT", false},
                         {50, "DEF", true},
                         {60, "END", false}});
  compilation_report(m.run());
  EXPECT_EQ(m.row(6), " WARNING: LINE 10 RUNS INTO DEF LINE 20 AND STOPS THERE !");
  EXPECT_EQ(m.row(7), " WARNING: LINE 40 RUNS INTO DEF LINE 50 AND STOPS THERE !");
  EXPECT_EQ(m.row(8), " For program execution: [PGM 01 if in 'ZENTRAMOLUXIA' mode]");
}

// The warnings belong to a successful report only.
TEST_F(ReportTest, NoWarningInTheErrorSummary) {
  line_kinds(m.state(), {{10, "LET", false}, {20, "DEF", true}, {30, "END", false}});
  m.state().error_count = 1;
  compilation_report(m.run());
  EXPECT_EQ(m.screen_text(), "\n\nCOMPILATION REPORT: FOUND 1 ERROR(S) !\n");
}

// --- the step count -----------------------------------------------------------

struct WordsCase {
  const char* line;
  int words;
};

// Failure messages show the line between guillemets, so leading or doubled blanks stay visible.
void PrintTo(const WordsCase& c, std::ostream* os) { *os << "«" << c.line << "»"; }

class CountWordsTest : public ::testing::TestWithParam<WordsCase> {};

// count_words reads current_line and leaves its result in token_count.
TEST_P(CountWordsTest, CountsBlankSeparatedWords) {
  MemoryRun m;
  m.state().current_line = GetParam().line;
  count_words(m.run());
  EXPECT_EQ(m.state().token_count, GetParam().words);
}

// A run of blanks counts as one separator: "A   B    C" is 3 words. Parentheses are words of their
// own, so "( RCL 12 )  OP 1" is 6.
INSTANTIATE_TEST_SUITE_P(Lines, CountWordsTest,
                         ::testing::Values(WordsCase{"R/S", 1}, WordsCase{"RCL 12", 2},
                                           WordsCase{"( RCL 12 )  OP 1", 6},
                                           WordsCase{"OP 05  OP 00", 4},
                                           WordsCase{"A   B    C", 3},
                                           WordsCase{"LBL A", 2}));

// Headers, even with leading blanks and text after the number, and blank lines add nothing. The
// words are 6 + 2 + 4 + 1 = 13, which replaces the earlier 99, and the last line counts without
// its CR LF.
TEST(StepCountTest, CountsTheWordsOfKeystrokeLinesOnly) {
  MemoryRun m;
  m.state().listing_path = "PROG.SOA";
  m.write_file("PROG.SOA",
               "LBL PRT 3 STO 01 RTN\r\n"
               "\r\n"
               "{BASIC line #10}\r\n"
               "LBL A\r\n"
               "  OP 05  OP 00  \r\n"
               "     \r\n"
               "  {BASIC line #20 X Y}\r\n"
               "R/S");
  m.state().step_count = 99;
  count_listing_steps(m.run());
  EXPECT_EQ(m.state().step_count, 6 + 2 + 4 + 1);
  // The count leaves file handle 2 closed when it is done.
  EXPECT_FALSE(m.run().files.is_open(2));
}

TEST(StepCountTest, HeadersAndEmptyLinesHoldNoSteps) {
  MemoryRun m;
  m.state().listing_path = "PROG.SOA";
  m.write_file("PROG.SOA", "\r\n{BASIC line #10}\r\n\r\n{BASIC line #20}\r\n");
  count_listing_steps(m.run());
  EXPECT_EQ(m.state().step_count, 0);
}

// With no PROG.SOA written to the folder, the count throws RuntimeFailure with kFileNotFound and
// does not return.
TEST(StepCountTest, AMissingListingIsFileNotFound) {
  MemoryRun m;
  m.state().listing_path = "PROG.SOA";
  try {
    count_listing_steps(m.run());
    FAIL() << "no failure";
  } catch (const RuntimeFailure& f) {
    EXPECT_EQ(f.number, failure::kFileNotFound);
  }
}

TEST_F(ReportTest, ALongListingKeepsItsCountAndItsWarning) {
  // 41000 steps do not fit in 16 bits: the count must not wrap to a
  // negative number, which would also hide the warning.
  std::string listing;
  // 4100 lines of 10 words each give 41000 steps. Stack top 5 puts the program in partition 1,
  // whose 880 steps it far overruns, so row 7 must show the warning.
  for (int i = 0; i < 4100; ++i) {
    listing += "RCL 12 STO 13 RCL 14 STO 15 OP 20\r\n";
  }
  m.write_file("BIG.SOA", listing);
  m.state().listing_path = "BIG.SOA";
  m.state().stack_top_register = 5;
  count_listing_steps(m.run());
  EXPECT_EQ(m.state().step_count, 41000);
  compilation_report(m.run());
  EXPECT_EQ(m.row(4), " Number of steps occupied     : 41000");
  EXPECT_EQ(m.row(7), "             ** WARNING **");
}

}  // namespace
}  // namespace zyl59
