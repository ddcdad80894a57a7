// Whole programs with jumps and loops: the whole compiler in-process up to
// the closed keystroke listing, and the real kv4 through pass three and the
// compilation report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/compile_run.h"
#include "tests/support/kv4_runner.h"

namespace zyl59::test {
namespace {

const char* const kDigitsRoutine =
    "LBL ADV STO 00 . 5 SUM 00 ( ( RCL 00 LOG / 2 + 1 ) INT * 2 ) RTN";

std::string lines(const std::vector<std::string>& l) {
  std::string text;
  for (const auto& line : l) {
    text += line + "\r\n";
  }
  return text;
}

// Nested FOR loops, a DSZ loop, nested WHILE loops with a flag condition
// and NOT, ON..GOTO, IF on a comparison and on a flag, GOTO and GOSUB.
// Variables K, I, N, J, A, B, F% in registers 4 to 10; F% is flag 0.
// Jump targets in order: 10 A, 30 B, 40 C, 50 D, 90 E, 100 A', 130 B',
// 150 C', 160 D', 170 CLR', 190 INV, 300 LNX.
const std::vector<std::string> kLoops = {
    "10 REM LOOPS",
    "20 FOR K = 5 TO 1 STEP -1",
    "30 FOR I = 1 TO N",
    "40 FOR J = I + 1 TO 10 STEP 2",
    "50 GOSUB 300",
    "60 NEXT J",
    "70 NEXT I",
    "80 NEXT K",
    "90 WHILE A < B",
    "100 WHILE NOT F%",
    "110 GOSUB 300",
    "120 WEND",
    "130 GOSUB 300",
    "140 WEND",
    "150 ON I GOTO 160, 170",
    "160 IF A + 1 >= B THEN 190",
    "170 IF NOT F% GOTO 190",
    "180 GOTO 10",
    "190 STOP",
    "300 RETURN",
    "310 END",
};

const std::vector<std::string> kLoopsListing = {
    "LBL PRT 1 0  STO 01 INV STF 00 RTN",
    kDigitsRoutine,
    "",
    "{BASIC line #10}",
    "LBL A",
    "NOP",
    "",
    "{BASIC line #20}",
    " 5   STO  4",
    "",
    "{BASIC line #30}",
    "LBL B",
    " 1   STO  5",
    "",
    "{BASIC line #40}",
    "LBL C",
    "( RCL 5  +  1   ) STO  7",
    "",
    "{BASIC line #50}",
    "LBL D",
    "SBR LNX",
    "",
    "{BASIC line #60}",
    "(  2  ) SUM 7 RCL 7 X:T  1 0  GE D",
    "",
    "{BASIC line #70}",
    " 1 SUM 5 RCL 5 X:T RCL 6 GE C",
    "",
    "{BASIC line #80}",
    "DSZ 4 B",
    "",
    "{BASIC line #90}",
    "LBL E",
    "RCL 9  X:T RCL 8  GE C'",
    "",
    "{BASIC line #100}",
    "LBL A'",
    "IFF 0 B'",
    "",
    "{BASIC line #110}",
    "SBR LNX",
    "",
    "{BASIC line #120}",
    "GTO A'",
    "",
    "{BASIC line #130}",
    "LBL B'",
    "SBR LNX",
    "",
    "{BASIC line #140}",
    "GTO E",
    "",
    "{BASIC line #150}",
    "LBL C'",
    "( RCL 5 ) INT X:T ",
    " 1 EQ D'",
    " 2 EQ CLR'",
    "",
    "{BASIC line #160}",
    "LBL D'",
    "RCL 9  X:T ( RCL 8  +  1   ) GE INV",
    "",
    "{BASIC line #170}",
    "LBL CLR'",
    "INV IFF 0 INV",
    "",
    "{BASIC line #180}",
    "GTO A",
    "",
    "{BASIC line #190}",
    "LBL INV",
    "R/S",
    "",
    "{BASIC line #300}",
    "LBL LNX",
    "RTN",
    "",
    "{BASIC line #310}",
    "R/S",
};

// The same listing after pass three.
const std::vector<std::string> kLoopsOptimized = {
    "LBL PRT 1 0 STO 01 INV STF 00 RTN",
    kDigitsRoutine,
    "",
    "{BASIC line #10}",
    "LBL A",
    "NOP",
    "",
    "{BASIC line #20}",
    "5 STO 04",
    "",
    "{BASIC line #30}",
    "LBL B",
    "1 STO 05",
    "",
    "{BASIC line #40}",
    "LBL C",
    "( RCL 05 + 1 ) STO 07",
    "",
    "{BASIC line #50}",
    "LBL D",
    "SBR LNX",
    "",
    "{BASIC line #60}",
    " 2 SUM 7 RCL 07 X:T 1 0 GE D",
    "",
    "{BASIC line #70}",
    "OP 25 RCL 05 X:T RCL 06 GE C",
    "",
    "{BASIC line #80}",
    "DSZ 4 B",
    "",
    "{BASIC line #90}",
    "LBL E",
    "RCL 09 X:T RCL 08 GE C'",
    "",
    "{BASIC line #100}",
    "LBL A'",
    "IFF 00 B'",
    "",
    "{BASIC line #110}",
    "SBR LNX",
    "",
    "{BASIC line #120}",
    "GTO A'",
    "",
    "{BASIC line #130}",
    "LBL B'",
    "SBR LNX",
    "",
    "{BASIC line #140}",
    "GTO E",
    "",
    "{BASIC line #150}",
    "LBL C'",
    "RCL 05 INT X:T",
    "1 EQ D'",
    "2 EQ CLR'",
    "",
    "{BASIC line #160}",
    "LBL D'",
    "RCL 09 X:T ( RCL 08 + 1 ) GE INV",
    "",
    "{BASIC line #170}",
    "LBL CLR'",
    "INV IFF 00 INV",
    "",
    "{BASIC line #180}",
    "GTO A",
    "",
    "{BASIC line #190}",
    "LBL INV",
    "R/S",
    "",
    "{BASIC line #300}",
    "LBL LNX",
    "RTN",
    "",
    "{BASIC line #310}",
    "R/S",
};

TEST(JumpProgramTest, LoopsAndJumpsGiveTheExactListing) {
  const auto r = compile_in_process(lines(kLoops), "\n\n", "PROG /50");
  EXPECT_EQ(r.status, 0) << r.screen;
  EXPECT_EQ(r.listing, lines(kLoopsListing));
  EXPECT_EQ(r.state.for_depth, 0);
  EXPECT_EQ(r.state.while_depth, 0);
}

TEST(JumpProgramTest, LoopsThroughKv4ToTheReport) {
  Kv4Folder f;
  f.write("LOOPS.BAS", lines(kLoops));
  // Entry point, register base, and a key for the end of the run.
  const auto r = f.run({"LOOPS", "/50"}, "\n\nx");
  EXPECT_EQ(r.status, 0) << r.text();
  EXPECT_EQ(r.file("LOOPS.SOA"), lines(kLoopsOptimized));
  EXPECT_FALSE(r.has_file("LOOPS.OPT"));
  // Steps: the words of the optimized keystroke lines.
  const std::string text = r.text();
  const std::string rule(62, '-');
  const std::string indent(24, ' ');
  EXPECT_NE(text.find(rule + "\n" +
                      " Program                      : LOOPS\n"
                      " Number of steps occupied     : 144\n"
                      " Partition for data registers : 2 OP 17 with 800 steps available.\n"
                      " For program execution: [PGM 01 if in 'ZENTRAMOLUXIA' mode]\n" +
                      indent + "RAD CMS SBR PRT\n" + indent + "GTO A R/S\n" + rule),
            std::string::npos)
      << text;
}

// Lines out of order: each line carries the label of its entry in the
// sorted jump targets, the label every jump to it uses. X in register 4.
TEST(JumpProgramTest, LinesOutOfOrderAreLabelledAsTheirJumpsCallThem) {
  const auto r = compile_in_process(lines({
                                        "10 GOTO 40",
                                        "30 GOSUB 20",
                                        "35 GOTO 50",
                                        "20 RETURN",
                                        "40 IF X = 0 THEN 30",
                                        "50 END",
                                    }),
                                    "\n\n");
  EXPECT_EQ(r.status, 0) << r.screen;
  EXPECT_EQ(r.listing, lines({
                           "LBL PRT 4  STO 01 RTN",
                           kDigitsRoutine,
                           "",
                           "{BASIC line #10}",
                           "LBL A",
                           "GTO D",
                           "",
                           "{BASIC line #30}",
                           "LBL C",
                           "SBR B",
                           "",
                           "{BASIC line #35}",
                           "GTO E",
                           "",
                           "{BASIC line #20}",
                           "LBL B",
                           "RTN",
                           "",
                           "{BASIC line #40}",
                           "LBL D",
                           " 0   X:T RCL 4  EQ C",
                           "",
                           "{BASIC line #50}",
                           "LBL E",
                           "R/S",
                       }));
}

// A GOTO to a line that the source does not have: the listing is complete
// (the jump uses the label of its entry), pass three runs, and the report
// counts the missing line as the one error.
TEST(JumpProgramTest, GotoToAMissingLineEndsWithStatusOne) {
  Kv4Folder f;
  f.write("MISSING.BAS", lines({"10 REM MISSING", "20 GOTO 99", "30 END"}));
  const auto r = f.run({"MISSING", "/50"}, "\n\nx");
  EXPECT_EQ(r.status, 1) << r.text();
  EXPECT_EQ(r.file("MISSING.SOA"), lines({
                                       "LBL PRT 3 STO 01 RTN",
                                       kDigitsRoutine,
                                       "",
                                       "{BASIC line #10}",
                                       "LBL A",
                                       "NOP",
                                       "",
                                       "{BASIC line #20}",
                                       "GTO B",
                                       "",
                                       "{BASIC line #30}",
                                       "R/S",
                                   }));
  EXPECT_FALSE(r.has_file("MISSING.OPT"));
  const std::string text = r.text();
  EXPECT_NE(text.find("COMPILATION REPORT: FOUND 1 ERROR(S) !\n"
                      "( 1 JUMP(S) TO NON-EXISTENT LINE )"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace zyl59::test
