// Whole programs with assignments and prints: the whole compiler in-process
// up to the closed keystroke listing, and the real kv4 to the compilation
// report with the optimized listing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/compile_run.h"
#include "tests/support/kv4_runner.h"

namespace zyl59::test {
namespace {

// Keys that follow "LBL DSZ", the digit-count routine's label, in each in-process listing. Each
// expected listing appends them right after that label, so the routine is compared whole.
const char* const kDigitsRoutine =
    " STO 00 . 5 SUM 00 ( ( RCL 00 LOG / 2 + 1 ) INT * 2 ) RTN\r\n";

// Builds the expected text of one BASIC line. The leading CRLF ends the previous row, then come
// the header row and the keys, which bring their own CRLF. For example, block("130", "R/S\r\n")
// gives "\r\n{BASIC line #130}\r\nR/S\r\n". With empty keys only the header is left, as for the
// lines whose translation failed.
std::string block(const std::string& line, const std::string& keys) {
  return "\r\n{BASIC line #" + line + "}\r\n" + keys;
}

// Registers: A 4, B 5, F% 6, G% 7, C$ 8, E$ 9; D( 10 to 14.
TEST(LetProgramTest, TargetsFlagsJoinsAndDisplayRound) {
  // The three Enters take the offered defaults at the layout questions, which gives the registers
  // above. So the PRT routine adds 10 for D(, and ADV stores 14 as the last register used and
  // clears flags 00 and 01 for F% and G%.
  const auto r = compile_in_process(
      "10 DIM D(4)\r\n"
      "20 OPTION DISPLAYROUND\r\n"
      "30 LET A = B = 2.5\r\n"
      "40 LET A = B = A + 1\r\n"
      "50 OPTION DISPLAYNOROUND\r\n"
      "60 LET D(A) = B * 2\r\n"
      "70 LET D(1) = A = 0\r\n"
      "80 LET F% = 1\r\n"
      "90 LET G% = -1\r\n"
      "100 LET C$ = \"AB\" & \"CD\"\r\n"
      "110 LET C$ = C$ & \"X\"\r\n"
      "120 LET E$ = \"A&B\"\r\n"
      "130 END\r\n",
      "\n\n\n", "PROG /50");
  EXPECT_EQ(r.status, 0) << r.screen;
  EXPECT_EQ(r.listing,
            "LBL PRT STO 00 1 0 SUM 00 RCL 00 RTN\r\n"
            "LBL ADV 1 4  STO 01 INV STF 00 INV STF 01 RTN\r\n"
            "LBL DSZ" +
                std::string(kDigitsRoutine) + block("10", "LBL A\r\nNOP\r\n") +
                block("20", "NOP\r\n") +
                block("30",
                      "(  2 . 5   ) EE INV EE STO 4\r\n"
                      "(  2 . 5   ) EE INV EE STO 5\r\n") +
                block("40",
                      "( RCL 4  +  1   ) EE INV EE STO 4\r\n"
                      "RCL 4 EE INV EE STO 5\r\n") +
                block("50", "NOP\r\n") +
                block("60", "( ( RCL 4 ) SBR PRT RCL 00 STO 03 ) ( RCL 5  *  2   ) ST* 03 \r\n") +
                block("70",
                      "( (  1  ) SBR PRT RCL 00 STO 03 ) (  0   ) ST* 03 \r\n"
                      "(  0   ) STO 4\r\n") +
                block("80", "STF 0\r\n") + block("90", "STF 1\r\n") +
                block("100",
                      "( ( ( (  1 3 1 4 +  1 5 1 6 / SBR DSZ INV LOG STO 02 ) * RCL 02 + . 5 ) INT "
                      "/ ( ( SBR DSZ / 2 - 5 ) STO 02 IXI + RCL 02 ) INV LOG ) INT  ) STO 8\r\n") +
                block("110",
                      "( ( ( ( RCL 8  +  4 4 / SBR DSZ INV LOG STO 02 ) * RCL 02 + . 5 ) INT "
                      "/ ( ( SBR DSZ / 2 - 5 ) STO 02 IXI + RCL 02 ) INV LOG ) INT  ) "
                      "STO 8\r\n") +
                block("120", "(  1 3 0 0 1 4 ) STO 9\r\n") + block("130", "R/S\r\n"));
  EXPECT_EQ(r.state.rounding_sequence, " ");
}

// Registers: A$ 4, X 5; N$( 6 to 9.
TEST(PrintProgramTest, NumbersLabelsTextsTabAndImages) {
  // With A$ in 4, X in 5 and N$( in 6 to 9, PRT adds 6 and ADV stores 9.
  const auto r = compile_in_process(
      "10 DIM N$(3)\r\n"
      "20 LET A$ = \"HELLO\"\r\n"
      "30 LET X = 12.5\r\n"
      "40 PRINT\r\n"
      "50 PRINT X\r\n"
      "60 PRINT \"X=\";X\r\n"
      "70 PRINT A$\r\n"
      "80 PRINT A$;A$;A$;A$;A$\r\n"
      "90 PRINT \"RESULT:\";\"OK\"\r\n"
      "100 PRINT \"A\";\"B\";\"C\"\r\n"
      "110 PRINT \"THE VALUE OF X IS\"\r\n"
      "120 PRINT TAB(5);\"*\"\r\n"
      "130 PRINT USING 140;X\r\n"
      "140 : ####.#######\r\n"
      "150 PRINT USING 160;X\r\n"
      "160 : #.########^^^\r\n"
      "170 PRINT USING 180;X\r\n"
      "180 : #.##########\r\n"
      "190 PRINT X,A$\r\n"
      "200 PRINT N$(1);A$\r\n"
      "210 END\r\n",
      "\n\n\n", "PROG /50");
  EXPECT_EQ(r.status, 0) << r.screen;
  // Each PRINT USING of X ends with these keys: X is printed, then ENG and FIX are turned off, so
  // the format keyed before it lasts one statement only.
  const std::string using_x = "( RCL 5 ) PRT \r\nINV ENG INV FIX\r\n";
  EXPECT_EQ(
      r.listing,
      "LBL PRT STO 00 6 SUM 00 RCL 00 RTN\r\n"
      "LBL ADV 9  STO 01 RTN\r\n"
      "LBL DSZ" +
          std::string(kDigitsRoutine) + block("10", "LBL A\r\nNOP\r\n") +
          block("20", "(  2 3 1 7 2 7 2 7 3 2 ) STO 4\r\n") +
          block("30", "(  1 2 . 5   ) STO 5\r\n") + block("40", "ADV\r\n") +
          block("50", "( RCL 5 ) PRT \r\n") +
          block("60", " 4 4 6 4 OP 04 ( RCL 5 ) OP 06 OP 00 \r\n") +
          block("70", "( RCL 4 ) OP 00 OP 1  OP 05 OP 00\r\n") +
          block("80",
                "( RCL 4 ) OP 1 ( RCL 4 ) OP 2 ( RCL 4 ) OP 3 ( RCL 4 ) OP 4  OP 05 OP 00\r\n"
                "( RCL 4 ) OP 00 OP 1  OP 05 OP 00\r\n") +
          block("90", "OP 00 3 5 1 7 3 6 4 1 2 7 OP 1  3 7 6 2 3 2 2 6 0 0 OP 2 OP 05 OP 00\r\n") +
          block("100", "OP 00 1 3 1 4 1 5 0 0 0 0 OP 1 OP 05 OP 00\r\n") +
          block("110",
                " 3 7 2 3 1 7 0 0 4 2 OP 1  1 3 2 7 4 1 1 7 0 0 OP 2  3 2 2 1 0 0 4 4 0 0 OP 3  "
                "2 4 3 6 0 0 0 0 0 0 OP 4 OP 05 OP 00\r\n") +
          block("120", "( (  5  ) OP 07 ) \r\n") + block("130", "FIX 7\r\n" + using_x) +
          block("140", "NOP\r\n") + block("150", "ENG  FIX 8\r\n" + using_x) +
          block("160", "NOP\r\n") + block("170", "FIX 9\r\n" + using_x) + block("180", "NOP\r\n") +
          block("190", "( RCL 5 ) PRT \r\n( RCL 4 ) OP 00 OP 01 OP 05 OP 00 \r\n") +
          block("200", "( (  1  ) SBR PRT RC* 00 ) OP 00 OP 1 ( RCL 4 ) OP 2  OP 05 OP 00\r\n") +
          block("210", "R/S\r\n"));
}

// A translation error is reported under its line, and the lines after it are still translated.
TEST(LetPrintProgramTest, TranslationErrorsAreCountedAndTheListingGoesOn) {
  const auto r = compile_in_process(
      "10 LET A = B$\r\n"
      "20 READ X\r\n"
      "30 PRINT USING 99;A\r\n"
      "40 PRINT TAB(3);A\r\n"
      "50 END\r\n",
      "\n\n");
  // The run ends with status 4 when this program's errors are reported.
  EXPECT_EQ(r.status, 4);
  // A$ lies in 4 and B$ in 5. Assigning the string B$ to the number A is an error, yet keys are
  // still written for it.
  EXPECT_NE(r.screen.find("10 LET A = B$\nLBL A\n^ TRANSLATION ERROR\n( RCL 5  ) STO 4\n"),
            std::string::npos)
      << r.screen;
  // A READ in a program without DATA: reported, and no keys for it.
  EXPECT_NE(r.screen.find("20 READ X\n^ TRANSLATION ERROR\n30 PRINT"), std::string::npos)
      << r.screen;
  EXPECT_NE(r.listing.find(block("20", "") + block("30", "")), std::string::npos) << r.listing;
  EXPECT_NE(r.screen.find("30 PRINT USING 99;A\n^ TRANSLATION ERROR\n"), std::string::npos)
      << r.screen;
  EXPECT_NE(r.listing.find(block("40", "( (  3  ) OP 07 ) \r\n")), std::string::npos);
}

// The real kv4: pass three rewrites the listing, the report gives the
// figures. Registers: A 4, B 5, F% 6, C$ 7; D( 8 to 12.
TEST(LetPrintProgramTest, Kv4OptimizesAndReports) {
  // Runs the real kv4 in a folder of its own, so pass three and the report are checked as they are
  // really produced.
  Kv4Folder f;
  f.write("PROG.BAS", crlf_lines({
                          "",
                          "10 DIM D(4)",
                          "20 LET A = B = 2",
                          "30 LET A = B = A + 1",
                          "40 LET D(A) = B * 2",
                          "50 LET F% = 1",
                          "60 LET C$ = \"AB\" & \"CD\"",
                          "70 LET C$ = C$ & \"X\"",
                          "80 PRINT \"A=\";A",
                          "90 PRINT C$;C$",
                          "100 PRINT \"HI\"",
                          "110 PRINT USING 120;B",
                          "120 : ##.#########",
                          "130 END",
                      }));
  // The three Enters take the default layout, so PRT adds 8 for D( and ADV stores 12 and clears
  // only flag 00 for F%.
  const auto r = f.run({"PROG", "/50"}, "\n\n\n");
  EXPECT_EQ(r.status, 0) << r.text();
  // After the run no PROG.OPT file is left in the folder.
  EXPECT_FALSE(r.has_file("PROG.OPT"));
  // In the optimized listing, registers take two digits and repeated blanks are gone. "A = B = A +
  // 1" becomes OP 24 then RCL 04 STO 05, and the lone parentheses around a single value are
  // dropped. There is no EE INV EE, since the program has no DISPLAYROUND. Nine places in image
  // 120 give FIX 9.
  EXPECT_EQ(r.file("PROG.SOA"),
            "LBL PRT STO 00 8 SUM 00 RCL 00 RTN\r\n"
            "LBL ADV 1 2 STO 01 INV STF 00 RTN\r\n"
            "LBL DSZ STO 00 . 5 SUM 00 ( ( RCL 00 LOG / 2 + 1 ) INT * 2 ) RTN\r\n" +
                block("10", "LBL A\r\nNOP\r\n") + block("20", " 2 STO 04\r\n 2 STO 05\r\n") +
                block("30", "OP 24\r\nRCL 04 STO 05\r\n") +
                block("40", "( RCL 04 SBR PRT RCL 00 STO 03 ) ( RCL 05 * 2 ) ST* 03\r\n") +
                block("50", "STF 00\r\n") +
                block("60",
                      "( ( ( ( 1 3 1 4 + 1 5 1 6 / SBR DSZ INV LOG STO 02 ) * RCL 02 + . 5 ) INT "
                      "/ ( ( SBR DSZ / 2 - 5 ) STO 02 IXI + RCL 02 ) INV LOG ) INT "
                      ") STO 07\r\n") +
                block("70",
                      "( ( ( ( RCL 07 + 4 4 / SBR DSZ INV LOG STO 02 ) * RCL 02 + . 5 ) INT "
                      "/ ( ( SBR DSZ / 2 - 5 ) STO 02 IXI + RCL 02 ) INV LOG ) INT ) "
                      "STO 07\r\n") +
                block("80", "1 3 6 4 OP 04 RCL 04 OP 06 OP 00\r\n") +
                block("90", "RCL 07 OP 00 OP 01 RCL 07 OP 02 OP 05 OP 00\r\n") +
                block("100", "OP 00 2 3 2 4 0 0 0 0 0 0 OP 01 OP 05 OP 00\r\n") +
                block("110", "FIX 9\r\nRCL 05 PRT\r\nINV ENG INV FIX\r\n") +
                block("120", "NOP\r\n") + block("130", "R/S\r\n"));
  // The report stands between two rules of 62 dashes. It is searched in the whole output, so the
  // text around it does not matter.
  const std::string rule(62, '-');
  const std::string report = rule +
                             "\n Program                      : PROG"
                             "\n Number of steps occupied     : 235"
                             "\n Partition for data registers : 2 OP 17 with 800 steps available."
                             "\n For program execution: [PGM 01 if in 'ZENTRAMOLUXIA' mode]"
                             "\n                        RAD CMS SBR ADV"
                             "\n                        GTO A R/S\n" +
                             rule;
  EXPECT_NE(r.text().find(report), std::string::npos) << r.text();
}

// Text on the printer through the real kv4, in the optimized listing: a
// literal fills its last quarter with blanks, text under an engineering
// image is keyed with ENG and FIX off, a text beside a label prints as text, and
// empty items print nothing. Registers: A$ 4, X 5.
TEST(PrintProgramTest, Kv4TextOnThePrinter) {
  Kv4Folder f;
  f.write("PROG.BAS", crlf_lines({
                          "",
                          "10 LET A$ = \"HI\"",
                          "20 LET X = 2",
                          "30 PRINT \"HELLO WORLD\"",
                          "40 PRINT \"HI\"",
                          "50 PRINT USING 200;\"RESULTS\"",
                          "60 PRINT USING 200;\"X=\";X",
                          "70 PRINT USING 200;X;A$;X",
                          "75 PRINT USING 200;X;\"AB\"",
                          "80 PRINT \"AB\";A$",
                          "90 PRINT X;;X",
                          "100 PRINT ;",
                          "110 PRINT ,",
                          "200 : #.########^^^",
                          "210 END",
                      }));
  // As in the previous run, the three Enters take the defaults.
  const auto r = f.run({"PROG", "/50"}, "\n\n\n");
  EXPECT_EQ(r.status, 0) << r.text();
  const std::string listing = r.file("PROG.SOA");
  const std::size_t first = listing.find("\r\n{BASIC line #10}");
  // ASSERT ends the test here, because substr with npos past the end would throw.
  ASSERT_NE(first, std::string::npos) << listing;
  EXPECT_EQ(
      listing.substr(first),
      block("10", "LBL A\r\n( 2 3 2 4 ) STO 04\r\n") + block("20", " 2 STO 05\r\n") +
          block("30",
                "OP 00 2 3 1 7 2 7 2 7 3 2 OP 01 0 0 4 3 3 2 3 5 2 7 OP 02 1 6 0 0 0 0 0 0 0 0 "
                "OP 03 OP 05 OP 00\r\n") +
          block("40", "OP 00 2 3 2 4 0 0 0 0 0 0 OP 01 OP 05 OP 00\r\n") +
          block("50",
                "OP 00 3 5 1 7 3 6 4 1 2 7 OP 01 3 7 3 6 0 0 0 0 0 0 OP 02 OP 05 OP 00\r\n"
                "INV ENG INV FIX\r\n") +
          block("60", "4 4 6 4 OP 04 ENG FIX 8 RCL 05 OP 06 OP 00\r\nINV ENG INV FIX\r\n") +
          block("70",
                "ENG FIX 8\r\nRCL 05 PRT\r\nINV ENG INV FIX RCL 04 OP 00 OP 01 OP 05 OP 00\r\n"
                "ENG FIX 8 RCL 05 PRT\r\nINV ENG INV FIX\r\n") +
          block("75",
                "ENG FIX 8\r\nRCL 05 PRT\r\n"
                "INV ENG INV FIX OP 00 1 3 1 4 0 0 0 0 0 0 OP 01 OP 05 OP 00\r\n"
                "INV ENG INV FIX\r\n") +
          block("80", "OP 00 1 3 1 4 OP 04 RCL 04 OP 01 OP 05 OP 00\r\n") +
          block("90", "RCL 05 PRT\r\nRCL 05 PRT\r\n") + block("100", "ADV\r\n") +
          block("110", "ADV\r\n") + block("200", "NOP\r\n") + block("210", "R/S\r\n"));
}

}  // namespace
}  // namespace zyl59::test
