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

const std::string kRule(62, '-');
const std::string kIndent(24, ' ');

// A run at the end of pass two of a program DEMO with the source lines 10,
// 20 and 30, the jump target 10 and the entry point 10; the stack set-up
// routine has the label PRT.
class ReportTest : public ::testing::Test {
 protected:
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

  void targets(const std::vector<std::string>& t) {
    RunState& s = m.state();
    s.jump_target_count = static_cast<int>(t.size());
    for (int i = 1; i <= s.jump_target_count; ++i) {
      s.JumpTargetTable(i) = t[static_cast<std::size_t>(i - 1)];
    }
  }
  void lines(const std::vector<int>& l) {
    RunState& s = m.state();
    s.line_count = static_cast<int>(l.size());
    for (int i = 1; i <= s.line_count; ++i) {
      s.LineNumberTable(i) = l[static_cast<std::size_t>(i - 1)];
    }
  }
  int current_fg() {
    int v = 0;
    m.con().with_screen([&](const console::Screen& sc) { v = sc.foreground(); });
    return v;
  }

  MemoryRun m;
};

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

void PrintTo(const PartitionCase& c, std::ostream* os) { *os << "stack top " << c.stack_top; }

class PartitionTest : public ReportTest, public ::testing::WithParamInterface<PartitionCase> {};

TEST_P(PartitionTest, PartitionAndStepsAvailable) {
  m.state().stack_top_register = GetParam().stack_top;
  compilation_report(m.run());
  EXPECT_EQ(m.row(5), GetParam().line);
  EXPECT_EQ(m.state().partition, GetParam().partition);
  EXPECT_EQ(m.row(6), " For program execution: [PGM 01 if in 'ZENTRAMOLUXIA' mode]");
}

INSTANTIATE_TEST_SUITE_P(
    Edges, PartitionTest,
    ::testing::Values(
        PartitionCase{0, 1, " Partition for data registers : 1 OP 17 with 880 steps available."},
        PartitionCase{9, 1, " Partition for data registers : 1 OP 17 with 880 steps available."},
        PartitionCase{10, 2, " Partition for data registers : 2 OP 17 with 800 steps available."},
        PartitionCase{24, 3, " Partition for data registers : 3 OP 17 with 720 steps available."},
        PartitionCase{99, 10,
                      " Partition for data registers : 10 OP 17 with 160 steps available."}));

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

TEST_F(ReportTest, NoWarningWhenTheStepsJustFit) {
  m.state().stack_top_register = 55;
  m.state().step_count = 480;
  compilation_report(m.run());
  EXPECT_EQ(m.row(5), " Partition for data registers : 6 OP 17 with 480 steps available.");
  EXPECT_EQ(m.row(6), " For program execution: [PGM 01 if in 'ZENTRAMOLUXIA' mode]");
}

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

TEST_F(ReportTest, EqualTargetsTakeTheFirstLabel) {
  targets({"5", "010", "10"});
  lines({5, 10});
  compilation_report(m.run());
  EXPECT_EQ(m.state().entry_label, "B");
  EXPECT_EQ(m.row(8), kIndent + "GTO B R/S");
}

// --- the step count -----------------------------------------------------------

struct WordsCase {
  const char* line;
  int words;
};

void PrintTo(const WordsCase& c, std::ostream* os) { *os << "«" << c.line << "»"; }

class CountWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(CountWordsTest, CountsBlankSeparatedWords) {
  MemoryRun m;
  m.state().current_line = GetParam().line;
  count_words(m.run());
  EXPECT_EQ(m.state().token_count, GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Lines, CountWordsTest,
                         ::testing::Values(WordsCase{"R/S", 1}, WordsCase{"RCL 12", 2},
                                           WordsCase{"( RCL 12 )  OP 1", 6},
                                           WordsCase{"OP 05  OP 00", 4},
                                           WordsCase{"A   B    C", 3},
                                           WordsCase{"LBL A", 2}));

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
  EXPECT_FALSE(m.run().files.is_open(2));
}

TEST(StepCountTest, HeadersAndEmptyLinesHoldNoSteps) {
  MemoryRun m;
  m.state().listing_path = "PROG.SOA";
  m.write_file("PROG.SOA", "\r\n{BASIC line #10}\r\n\r\n{BASIC line #20}\r\n");
  count_listing_steps(m.run());
  EXPECT_EQ(m.state().step_count, 0);
}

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
