// What is pending on the calculator: the measure of keys (parentheses,
// operations, registers written), what the support routines and user
// functions need themselves, and the statements refused because their keys
// would need more than 9 parentheses or 8 operations at once, or because a
// call would clear a register they hold.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "pass2/pending_parentheses.h"
#include "tests/pass2/refused_support.h"
#include "tests/support/compile_run.h"
#include "tests/support/kv4_runner.h"
#include "tests/support/memory_run.h"

namespace zyl59::test {
namespace {

std::string block(const std::string& line, const std::string& keys) {
  return "\r\n{BASIC line #" + line + "}\r\n" + keys;
}

// Keys and what one field of their measure should be.
struct KeysCase {
  const char* keys;
  int expected;
};

void expect_measures(const RunState& s, int KeysMeasure::*field,
                     std::initializer_list<KeysCase> cases) {
  for (const KeysCase& c : cases) {
    EXPECT_EQ(measure_keys(s, c.keys).*field, c.expected) << c.keys;
  }
}

// Slots: 11 "A" (a function opening 3), 80 "DMS" (4, to show that the
// library program's DMS is not this program's), 90 "ADV" (4), 91 "PRT" (1).
TEST(PendingParenthesesTest, DeepestCountOfKeys) {
  MemoryRun m;
  RunState& s = m.state();
  s.LabelDepthTable(11) = 3;
  s.LabelDepthTable(80) = 4;
  s.LabelDepthTable(90) = 4;
  s.LabelDepthTable(91) = 1;
  expect_measures(s, &KeysMeasure::parentheses, {
      {"", 0},
      {"RCL 12 STO 13", 0},
      {"( ( ) ( ( ( RCL 25 ) ) )", 4},
      // Pass three drops the brackets around a lone digit or a recall of
      // registers 0 to 20.
      {"( ( ( RCL 12 ) ) )", 2},
      {"( (  5  ) )", 1},
      {"( ( 1 2 ) )", 2},
      // A ")" with none open closes nothing.
      {") ) ( ( )", 2},
      {"( ( = ( (", 2},
      {"( ( ( CLR ( (", 3},
      // Label keys "(" and ")" are no parentheses.
      {"( ( GE ) (", 3},
      {"( ( INV EQ ) (", 3},
      {"GTO ( LBL ( (", 1},
      {"( ( DSZ 02 ) (", 3},
      {"( ( INV IFF 1 ) (", 3},
      {"SBR ( SBR ( (", 1},
      // The label X:T of a jump on flag 0 stays the jump's operand after
      // pass three: the two "(" after it are keys.
      {"IFF 0 X:T ( (", 2},
      // A called routine's parentheses come on top of those pending.
      {"( ( SBR ADV ) SBR PRT", 6},
      {"( ( ( ( ( SBR ADV ) ) ) ) )", 9},
      {"( ( ( ( ( ( SBR ADV ) ) ) ) ) )", 10},
      {"( ( SBR A ) )", 5},
      {"( ( A ) )", 5},
      // The DMS of the Master Library's program 15 opens 3 of its own on
      // top of those pending; another library routine is taken to open none.
      {"( ( ( ( ( ( PGM 15 SBR DMS ) ) ) ) ) )", 9},
      {"( ( ( ( ( ( ( PGM 15 SBR DMS ) ) ) ) ) ) )", 10},
      {"PGM 15 SBR DMS", 3},
      {"PGM 15 SBR DMS ( ( SBR DMS ) )", 6},
      {"( ( ( ( PGM 14 SBR DMS ) ) ) )", 4},
      {"( ( ( ( PGM 15 SBR A ) ) ) )", 4},
      // Parentheses stay pending over the end of a keystroke line.
      {"( (\n( RCL 25 ) )\n", 3},
  });
}

// Pending operations: "+ -" below "* /" below "Y^X"; an operation first
// completes those of the same or a higher level inside its parenthesis.
// Slots: 11 "A" (a function holding 3 pending), 80 "DMS" (4, to show that
// the library program's DMS is not this program's), 90 "ADV" (4).
TEST(PendingParenthesesTest, DeepestOperationsOfKeys) {
  MemoryRun m;
  RunState& s = m.state();
  s.LabelOperationTable(11) = 3;
  s.LabelOperationTable(80) = 4;
  s.LabelOperationTable(90) = 4;
  expect_measures(s, &KeysMeasure::operations, {
      {"", 0},
      {"RCL 12 STO 13", 0},
      // A long flat sum, and each operation completing the higher ones.
      {"( 1 + 2 - 3 + 4 - 5 + 6 + 7 + 8 + 9 + 1 0 ) STO 12", 1},
      {"( 1 Y^X 2 * 3 / 4 + 5 ) STO 12", 1},
      {"( 1 + 2 * 3 Y^X 4 ) STO 12", 3},
      {"( 1 + 2 / 3 INV Y^X 4 - 5 ) STO 12", 3},
      {"( 1 * 2 * 3 * 4 + 5 + 6 ) STO 12", 1},
      // A power of 2 after a power stays a power (pass three squares only
      // the display's value): it completes the one waiting, then waits.
      {"( 1 + 2 * 3 Y^X 4 Y^X 2 ) STO 12", 3},
      {"( 1 + 2 * 3 Y^X 2 Y^X 2 ) STO 12", 2},
      // A "(" completes nothing; a ")" completes those inside it.
      {"( 1 + ( 2 + 3 ) + ( 4 + 5 ) + ( 6 + 7 ) ) STO 12", 2},
      {"( 1 + ( 2 * ( 3 Y^X ( 4 - 5 ) ) ) ) STO 12", 4},
      // "=" completes all, "CLR" clears all.
      {"1 + 2 * 3 = 4 + 5 =", 2},
      {"1 + 2 * 3 CLR 4 Y^X 5 =", 2},
      // 8 pending in 4 parentheses, then a 9th inside a 5th.
      {"( 1 + 2 * ( 1 + 2 * ( 1 + 2 * ( 1 + 2 * ( 1 + 1 ) ) ) ) ) STO 04", 9},
      {"( 1 + 2 * ( 1 + 2 * ( 1 + 2 * ( 1 + 2 * 1 ) ) ) ) STO 04", 8},
      // Label keys "+", "*", "Y^X" and "=" are no operations.
      {"( 1 + 2 GE * 3 + 4 ) STO 12", 1},
      {"1 + 2 * GTO = 3 Y^X 4", 3},
      {"1 + LBL Y^X 2 + INV EQ * 3 + DSZ 02 - 4 + INV IFF 1 / 5", 1},
      // A called routine's operations come on top of those pending.
      {"( 1 + 2 * SBR ADV ) STO 12", 6},
      {"( 1 + SBR A ) STO 12", 4},
      {"( 1 + A ) STO 12", 4},
      {"( 1 + 2 * PGM 15 SBR DMS ) STO 12", 2},
      // Operations stay pending over the end of a keystroke line.
      {"( 1 +\n2 * ( 3 - 4 ) )\n", 3},
  });
}

// Registers 1 to 3 that keys write. Slots: 11 "A" (a function writing
// register 3), 12 "B" (one clearing all), 80 "DMS".
TEST(PendingParenthesesTest, RegistersThatKeysWrite) {
  MemoryRun m;
  RunState& s = m.state();
  s.LabelWriteTable(11) = written_register_bit(3);
  s.LabelWriteTable(12) = kClearsAllRegisters;
  s.LabelWriteTable(80) = written_register_bit(2);
  const int r1 = written_register_bit(1);
  const int r2 = written_register_bit(2);
  const int r3 = written_register_bit(3);
  expect_measures(s, &KeysMeasure::writes, {
      {"", 0},
      {"RCL 01 RC* 02 ST* 03 EX* 03 RCL 3", 0},
      {"( 1 SBR PRT RCL 00 STO 03 ) RCL 04 ST* 03", r3},
      {"STO 2", r2},
      {"RCL 12 EXC 01", r1},
      {"1 SUM 1", r1},          // becomes OP 21
      {"1 INV SUM 2", r2},      // becomes OP 32
      // OP 02 loads a print quarter: no register.
      {"OP 23 OP 10 OP 02", r3 | kUsesPrinter},
      {"DSZ 02 A", r2},
      {"STO 00 STO 04 STO 13 SUM 12 DSZ 05 B", 0},
      // The function stack's push and its pop leave register 1 as it was.
      {"( RCL 12 ) OP 21 ST* 01 ( 2 ) SBR C OP 31", 0},
      {"OP 31", r1},
      {"OP 21 STO 05", r1},
      {"CMS SBR PRT", kClearsAllRegisters},
      // A called routine's writes; a library routine and jumps do not count.
      {"( 2 SBR A ) STO 04", r3},
      {"( 2 A ) STO 04", r3},
      {"B", kClearsAllRegisters},
      {"PGM 15 SBR DMS GTO A INV GE B LBL A", 0},
  });
}

// Return addresses: every call keeps one while the code it calls runs, and
// that code's own chain comes on top. Slots: 11 "A" (a function whose
// chain is 3 deep), 80 "DMS" (4, to show that the library program's DMS
// is not this program's), 91 "PRT" (a routine that calls nothing).
TEST(PendingParenthesesTest, DeepestChainOfCalls) {
  MemoryRun m;
  RunState& s = m.state();
  s.LabelCallTable(11) = 3;
  s.LabelCallTable(80) = 4;
  expect_measures(s, &KeysMeasure::calls, {
      {"", 0},
      {"RCL 12 STO 13 GTO A INV GE A LBL A", 0},
      {"SBR PRT", 1},
      // Calls one after the other keep no address of each other.
      {"( SBR PRT ) SBR PRT", 1},
      {"( 2 SBR A ) STO 04", 4},
      {"( 2 A ) STO 04", 4},
      {"SBR PRT A SBR PRT", 4},
      // The library's DMS: its return address only.
      {"PGM 15 SBR DMS", 1},
      // A label after IFF, DSZ and a jump is no call.
      {"IFF 0 A DSZ 02 A INV EQ A SBR PRT", 1},
      {"SBR ( SBR =", 1},
  });
}

// The function stack: a push fills one more register until its pop, and a
// called routine fills its own on top. Slots: 11 "A" (a function filling 3),
// 80 "DMS" (4).
TEST(PendingParenthesesTest, DeepestFunctionStack) {
  MemoryRun m;
  RunState& s = m.state();
  s.LabelStackTable(11) = 3;
  s.LabelStackTable(80) = 4;
  expect_measures(s, &KeysMeasure::pushes, {
      {"", 0},
      {"( RCL 12 ) OP 21 ST* 01 ( 2 ) SBR C OP 31", 1},
      {"OP 21 ST* 01 OP 21 ST* 01 OP 31 OP 31 OP 21 ST* 01 OP 31", 2},
      {"( RCL 12 ) OP 21 ST* 01 ( 2 ) SBR A OP 31", 4},
      {"A", 3},
      {"OP 21 ST* 01 OP 31 A", 3},
      // An increment of register 1 is no push; nor is a library routine's.
      {"OP 21 STO 05", 0},
      {"OP 21 ST* 01 PGM 15 SBR DMS OP 31", 1},
  });
}

// PRT, ADV, LST, OP 00 to OP 08, FIX and ENG use the printer; a routine
// that calls one does too. Slots: 11 "A" (a function that prints), 80
// "DMS" (one that prints, to show that the library's DMS does not).
TEST(PendingParenthesesTest, KeysThatUseThePrinter) {
  MemoryRun m;
  RunState& s = m.state();
  s.LabelWriteTable(11) = kUsesPrinter;
  s.LabelWriteTable(80) = kUsesPrinter;
  expect_measures(s, &KeysMeasure::writes, {
      {"RCL 12 STO 13 OP 10 OP 17 OP 18 OP 09 X:T", 0},
      {"( RCL 12 ) PRT", kUsesPrinter},
      {"ADV", kUsesPrinter},
      {"1 2 INV LST", kUsesPrinter},
      {"OP 00", kUsesPrinter},
      {"( 5 ) OP 07", kUsesPrinter},
      {"OP 08", kUsesPrinter},
      {"FIX 2", kUsesPrinter},
      {"INV ENG INV FIX", kUsesPrinter},
      {"( 2 A ) STO 04", kUsesPrinter},
      {"PGM 15 SBR DMS", 0},
  });
}

// A print line is held from a load of a quarter until OP 00 clears the
// quarters, and while a display format is set: a routine that uses the
// printer must not run then. Slots: 11 "A" (a function that prints), 12
// "B" (one that does not), 80 "DMS" (prints, but the library's DMS does
// not).
TEST(PendingParenthesesTest, PrintingCallsWhileAPrintLineIsHeld) {
  MemoryRun m;
  RunState& s = m.state();
  s.LabelWriteTable(11) = kUsesPrinter;
  s.LabelWriteTable(80) = kUsesPrinter;
  const struct {
    const char* keys;
    bool held;
  } cases[] = {
      {"( 5 A ) PRT", false},
      {"4 5 6 4 OP 04 ( 5 A ) OP 06 OP 00", true},
      {"4 5 6 4 OP 04 ( 5 B ) OP 06 OP 00", false},
      {"4 5 6 4 OP 04 ( 5 ) OP 06 OP 00 ( 6 A ) PRT", false},
      {"( RCL 07 ) OP 00 OP 01 ( ( 7 A ) IXI INT ) OP 02 OP 05 OP 00", true},
      {"( ( 7 A ) IXI INT ) OP 00 OP 01 RCL 07 OP 02 OP 05 OP 00", false},
      {"1 3 OP 01 OP 05 OP 00 ( 5 A ) PRT", false},
      {"FIX 2\n( 5 A ) PRT\nINV ENG INV FIX", true},
      {"ENG FIX 2\n( 5 A ) PRT\nINV ENG INV FIX", true},
      {"FIX 2 ( 5 ) PRT INV FIX ( 5 A ) PRT", false},
      {"ENG FIX 2 ( 5 ) PRT INV FIX ( 5 A ) PRT", true},
      {"ENG FIX 2 ( 5 ) PRT INV ENG INV FIX ( 5 A ) PRT", false},
      {"4 5 OP 04 PGM 15 SBR DMS OP 06 OP 00", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(measure_keys(s, c.keys).printer_call_in_line, c.held) << c.keys;
  }
}

// Two arrays, DATA: the loader E', the array routines PRT and ADV, the
// stack set-up routine DSZ and the digit-count routine WRT.
TEST(PendingParenthesesTest, SupportRoutinesOpenTheirOwn) {
  const auto r = compile_in_process(
      "10 DIM A(3), B(2,2)\r\n20 DATA 1, \"X\"\r\n30 READ A(1)\r\n40 END\r\n", "\n\n\n\n\n");
  ASSERT_EQ(r.status, 0) << r.screen;
  const RunState& s = r.state;
  EXPECT_EQ(s.LabelDepthTable(10), 0);  // E'
  EXPECT_EQ(s.LabelDepthTable(91), 0);  // PRT: STO 00 base SUM 00 RCL 00
  EXPECT_EQ(s.LabelDepthTable(90), 0);  // ADV
  EXPECT_EQ(s.LabelDepthTable(89), 0);  // DSZ
  EXPECT_EQ(s.LabelDepthTable(88), 2);  // WRT: STO 00 . 5 SUM 00 ( ( RCL 00 LOG ...
  EXPECT_EQ(s.LabelOperationTable(91), 0);  // PRT
  EXPECT_EQ(s.LabelOperationTable(90), 0);  // ADV
  EXPECT_EQ(s.LabelOperationTable(89), 0);  // DSZ
  EXPECT_EQ(s.LabelOperationTable(88), 1);  // WRT: "/", then "+" completes it, "*" after ")"
  EXPECT_EQ(s.LabelWriteTable(10), 0);      // E': its own DATA registers
  EXPECT_EQ(s.LabelWriteTable(91), 0);      // PRT: register 0
  EXPECT_EQ(s.LabelWriteTable(89), written_register_bit(1));  // DSZ: STO 01
  EXPECT_EQ(s.LabelWriteTable(88), 0);                        // WRT: register 0
  // None calls a routine or fills the function stack.
  for (int slot : {10, 88, 89, 90, 91}) {
    EXPECT_EQ(s.LabelCallTable(slot), 0) << slot;
    EXPECT_EQ(s.LabelStackTable(slot), 0) << slot;
  }
}

// A one-line function opens what its DEF line's keys open; a multi-line
// one the most of its DEF, body and FNEND lines (line 40 becomes "OP 2r"
// in pass three and opens none). Pass three's rewrite counts: a bracketed
// lone recall goes.
TEST(PendingParenthesesTest, UserFunctionsOpenTheirBodies) {
  const auto r = compile_in_process(
      "10 DEF FNA(X) = ((X + 10))\r\n"
      "20 DEF FNB(X)\r\n"
      "30 LET FNB = ((((X + 10))))\r\n"
      "40 LET FNB = FNB + 1\r\n"
      "50 FNEND\r\n"
      "60 DEF FNC(X, Y) = X * (Y)\r\n"
      "70 END\r\n",
      "70\n\n\n\n");
  ASSERT_EQ(r.status, 0) << r.screen;
  EXPECT_EQ(r.state.LabelDepthTable(11), 3);  // A: STO r ( ( ( RCL r + 1 0 ) ) ) RTN
  EXPECT_EQ(r.state.LabelDepthTable(12), 5);  // B: ( ( ( ( ( RCL r + 1 0 ) ) ) ) ) STO r
  EXPECT_EQ(r.state.LabelDepthTable(13), 1);  // C: STO r ( RCL r * RCL r ) RTN
}

// What a function holds pending itself, and the registers it writes, with
// those of the functions it calls. Registers: FNAX 4, X 5, FNBX 6, FNB 7,
// FNCX 8, FNDX 9, FND 10; B from 11.
TEST(PendingParenthesesTest, UserFunctionsHoldOperationsAndWriteRegisters) {
  const auto r = compile_in_process(
      "10 DIM B(3)\r\n"
      "20 DEF FNA(X) = X + 2 * X ^ 3\r\n"
      "30 DEF FNB(X)\r\n"
      "40 LET FNB = X * X\r\n"
      "50 LET B(1) = X + 1 - 2\r\n"
      "60 FNEND\r\n"
      "70 DEF FNC(X) = 1 + FNB(X)\r\n"
      "80 DEF FND(X)\r\n"
      "90 CLEAR\r\n"
      "100 LET FND = X\r\n"
      "110 FNEND\r\n"
      "120 END\r\n",
      "120\n\n\n\n");
  ASSERT_EQ(r.status, 0) << r.screen;
  const RunState& s = r.state;
  // FNA (slot 11): STO 4 ( RCL 4 + 2 * RCL 4 Y^X 3 ) RTN.
  EXPECT_EQ(s.LabelOperationTable(11), 3);
  EXPECT_EQ(s.LabelWriteTable(11), 0);
  // FNB (12): line 50 keys ( 1 SBR PRT RCL 00 STO 03 ) ( RCL 6 + 1 - 2 ) ST* 03.
  EXPECT_EQ(s.LabelOperationTable(12), 1);
  EXPECT_EQ(s.LabelWriteTable(12), written_register_bit(3));
  // FNC (13): STO 8 ( 1 + ( RCL 8 ) SBR B ) RTN: 1 pending, FNB's 1 on top.
  EXPECT_EQ(s.LabelOperationTable(13), 2);
  EXPECT_EQ(s.LabelWriteTable(13), written_register_bit(3));
  // FND (14): CLEAR keys CMS and calls the stack set-up routine.
  EXPECT_EQ(s.LabelWriteTable(14), kClearsAllRegisters);
  // The chains of calls: FNA none, FNB the access routine of B, FNC FNB
  // and its routine, FND the stack set-up routine.
  EXPECT_EQ(s.LabelCallTable(11), 0);
  EXPECT_EQ(s.LabelCallTable(12), 1);
  EXPECT_EQ(s.LabelCallTable(13), 2);
  EXPECT_EQ(s.LabelCallTable(14), 1);
}

// The text of a line's block in a listing, up to the next header.
std::string block_text(const std::string& listing, const std::string& line) {
  const std::string header = "{BASIC line #" + line + "}";
  const std::size_t start = listing.find(header);
  if (start == std::string::npos) {
    return "";
  }
  const std::size_t end = listing.find("{BASIC line #", start + header.size());
  return listing.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// ASC and the digit-count routine keep their operand in register 0, which
// no statement holds across a call: FNA, whose body calls them, writes no
// register that a holder keeps, so SWAP's first address stays in register
// 2 (lines 70 and 100, ASC called directly); FNJ's join writes register 2,
// so line 80's first address waits on the function stack, while the
// element target of line 90 keeps register 3. Labels: FNA B, FNJ C.
TEST(PendingParenthesesTest, RoutinesOfTextsWriteWhatTheHoldersSee) {
  const auto r = compile_in_process(
      "10 DIM A(3)\r\n"
      "20 DEF FNA(X) = ASC(\"E\") + X\r\n"
      "30 DEF FNJ(X)\r\n"
      "40 LET T$ = \"A\" & \"B\"\r\n"
      "50 LET FNJ = X\r\n"
      "60 FNEND\r\n"
      "70 SWAP A(1), A(FNA(1))\r\n"
      "80 SWAP A(1), A(FNJ(1))\r\n"
      "90 LET A(1) = FNJ(2) + ASC(\"F\")\r\n"
      "100 SWAP A(1), A(ASC(\"A\"))\r\n"
      "110 END\r\n",
      "\n\n\n\n");
  ASSERT_EQ(r.status, 0) << r.screen;
  EXPECT_EQ(r.state.LabelWriteTable(12), 0);                        // FNA
  EXPECT_EQ(r.state.LabelWriteTable(13), written_register_bit(2));  // FNJ
  const struct {
    const char* line;
    const char* held;
  } cases[] = {
      {"70", " SBR PRT RCL 00 STO 02 "},
      {"80", " SBR PRT RCL 00 OP 21 ST* 01 "},
      {"90", " SBR PRT RCL 00 STO 03 "},
      {"100", " SBR PRT RCL 00 STO 02 "},
  };
  for (const auto& c : cases) {
    EXPECT_NE(block_text(r.listing, c.line).find(c.held), std::string::npos)
        << c.line << "\n" << r.listing;
  }
}

// A function that clears all registers called where nothing is held: the
// lines keep their keys (pass two's listing). Labels: FNC A, FNB B;
// register of B 10.
TEST(PendingParenthesesTest, ClearingCallsWhereNothingIsHeldPass) {
  const auto r = compile_in_process(
      "10 DIM A(3)\r\n"
      "20 DEF FNC(X)\r\n"
      "30 CLEAR\r\n"
      "40 LET FNC = X\r\n"
      "50 FNEND\r\n"
      "60 DEF FNB(X, Y) = X - Y\r\n"
      "70 LET A(FNC(1)) = 2\r\n"
      "80 LET B = FNB(FNC(1), 2)\r\n"
      "90 SWAP A(FNC(1)), A(2)\r\n"
      "100 END\r\n",
      "100\n\n\n\n");
  ASSERT_EQ(r.status, 0) << r.screen;
  EXPECT_NE(r.listing.find(block("70", "( ( (  1  ) SBR A ) SBR PRT RCL 00 STO 03 ) (  2   ) ST* 03 ")),
            std::string::npos)
      << r.listing;
  EXPECT_NE(r.listing.find(block("80", "( ( (  1  ) SBR A  ) OP 21 ST* 01 (  2  ) SBR B  OP 31  ) STO 10")),
            std::string::npos)
      << r.listing;
  EXPECT_NE(r.listing.find(block("90", "( (  1  ) SBR A )  SBR PRT RCL 00 STO 02 (  2  )  SBR PRT RC* 02 EX* 00 "
                                  "ST* 02")),
            std::string::npos)
      << r.listing;
}

// Each program has one line whose keys need more than 9 parentheses at
// once: it reports one TRANSLATION ERROR under its echo (and its label
// line) and writes no keys; its header and label stay.
TEST(PendingParenthesesTest, RefusedLines) {
  const RefusedLine cases[] = {
      {"the digit-count routine of ASC opens 2 on top of 8",
       {"10 LET A = 1", "20 LET B = ABS((ABS(((ASC(\"E\")))) + 0.5) ^ 9)", "30 END"},
       "20 LET B = ABS((ABS(((ASC(\"E\")))) + 0.5) ^ 9)",
       ""},
      {"the LET's own bracket and nine more",
       {"10 LET A = 1", "20 LET B = (((((((((12)))))))))", "30 END"},
       "20 LET B = (((((((((12)))))))))",
       ""},
      {"a join's right operand calls the digit-count routine at 8",
       {"10 LET A = 1", "20 LET C$ = \"AB\" & CHR$((ASC(\"E\")))", "30 END"},
       "20 LET C$ = \"AB\" & CHR$((ASC(\"E\")))",
       ""},
      {"a one-line function opening 3 called at 7",
       {"10 LET A = 1", "20 DEF FNB(X) = ((X + 10))", "30 LET D = ((((((FNB(1)))))))",
        "40 END"},
       "30 LET D = ((((((FNB(1)))))))",
       ""},
      {"a multi-line function whose body opens 7 called at 3",
       {"10 LET A = 1", "20 DEF FNA(X)", "30 LET FNA = ((((((X + 10))))))", "40 FNEND",
        "50 LET B = ((FNA(2)))", "60 END"},
       "50 LET B = ((FNA(2)))",
       ""},
      {"a DEF line whose body alone needs 10",
       {"10 LET A = 1", "20 DEF FNA(X) = (((((((((X + 10)))))))))", "30 END"},
       "20 DEF FNA(X) = (((((((((X + 10)))))))))",
       "LBL B"},
      {"a jump-target line keeps its label",
       {"10 LET B = ((((((((((12))))))))))", "20 GOTO 10", "30 END"},
       "10 LET B = ((((((((((12))))))))))",
       "LBL A"},
      {"an IF condition",
       {"10 LET A = 1", "20 IF (((((((((((A + 10))))))))))) > 1 THEN 10", "30 END"},
       "20 IF (((((((((((A + 10))))))))))) > 1 THEN 10",
       ""},
      {"a PRINT item",
       {"10 LET A = 1", "20 PRINT (((((((((((12)))))))))))", "30 END"},
       "20 PRINT (((((((((((12)))))))))))",
       ""},
      {"9 operations pending, in 5 parentheses",
       {"10 LET A = 1", "20 LET X = 1 + 2 * (1 + 2 * (1 + 2 * (1 + 2 * (1 + 1))))", "30 END"},
       "20 LET X = 1 + 2 * (1 + 2 * (1 + 2 * (1 + 2 * (1 + 1))))",
       ""},
      {"a one-line function holding 3 called with 6 pending",
       {"10 LET A = 1", "20 DEF FNA(X) = 1 + 2 * X ^ 3",
        "30 LET D = 1 + 2 * (1 + 2 * (1 + 2 * FNA(1)))", "40 END"},
       "30 LET D = 1 + 2 * (1 + 2 * (1 + 2 * FNA(1)))",
       ""},
      {"an element target's address held while a function clears all registers",
       {"10 DIM A(3)", "20 DEF FNC(X)", "30 CLEAR", "40 LET FNC = X", "50 FNEND",
        "60 LET A(1) = 2 * FNC(2)", "70 END"},
       "60 LET A(1) = 2 * FNC(2)",
       ""},
      {"SWAP's first address held while a function clears all registers",
       {"10 DIM A(3)", "20 DEF FNC(X)", "30 CLEAR", "40 LET FNC = X", "50 FNEND",
        "60 SWAP A(1), A(FNC(2))", "70 END"},
       "60 SWAP A(1), A(FNC(2))",
       ""},
      {"a pushed first argument held while a function called through another clears all",
       {"10 DEF FNC(X)", "20 CLEAR", "30 LET FNC = X", "40 FNEND", "50 DEF FND(X) = FNC(X) + 1",
        "60 DEF FNB(X, Y) = X - Y", "70 LET B = FNB(1, FND(2))", "80 END"},
       "70 LET B = FNB(1, FND(2))",
       ""},
      {"the random-number routine opens 3 on top of 8",
       {"10 LET A = 1", "20 LET Y = 1 + (1 + (1 + (1 + (1 + (1 + (1 + (RND(1) * 0)))))))",
        "30 END"},
       "20 LET Y = 1 + (1 + (1 + (1 + (1 + (1 + (1 + (RND(1) * 0)))))))",
       ""},
      {"an IF condition with 9 operations pending",
       {"10 LET A = 1", "20 IF 1 + 2 * (1 + 2 * (1 + 2 * (1 + 2 * (A + 1)))) > 1 THEN 10",
        "30 END"},
       "20 IF 1 + 2 * (1 + 2 * (1 + 2 * (1 + 2 * (A + 1)))) > 1 THEN 10",
       ""},
  };
  for (const RefusedLine& c : cases) {
    expect_refused(c);
  }
}

// A refused statement still does what it does besides its keys: the DEF
// counts its function, so that the call of line 30 finds its label; and
// its own errors (the image line that line 50 names and that is not there)
// come before the one of the parentheses. Registers: A 4, FNAX 5, X 6, B 7.
TEST(PendingParenthesesTest, ARefusedStatementKeepsItsOtherEffects) {
  const auto r = compile_in_process(
      "10 LET A = 1\r\n"
      "20 DEF FNA(X) = (((((((((X + 10)))))))))\r\n"
      "30 LET B = FNA(A)\r\n"
      "40 DEF FNB(X, Y) = X - Y\r\n"
      "50 PRINT USING 99; (((FNB(1, FNB(2, FNB(3, FNB(4, FNB(5, FNB(6, 7)))))))))\r\n"
      "60 END\r\n",
      "\n\n\n\n", "PROG /50");
  EXPECT_EQ(r.status, 3) << r.screen;
  EXPECT_EQ(r.state.user_function_count, 2);
  EXPECT_NE(r.listing.find(block("20", "LBL B\r\n") + block("30", "( ( RCL 4 ) SBR B  ) STO 7\r\n")),
            std::string::npos)
      << r.listing;
  EXPECT_NE(r.listing.find(block("50", "") + block("60", "R/S")), std::string::npos)
      << r.listing;
  EXPECT_NE(r.screen.find("7)))))))))\n^ TRANSLATION ERROR\n^ TRANSLATION ERROR\n60 END\n"),
            std::string::npos)
      << r.screen;
}

// Nine at once pass, ten do not. FNB opens 3 ("( RCL 10 + 1 0 )" keeps its
// brackets); RND's own "( 1 )" is gone after pass three, so line 40 calls
// the library's DMS, which opens 3 of its own, with 6 pending, line 45
// with 7. Line 20 calls the digit-count routine, which opens 2, with 7
// pending (LET, two ABS, two brackets, two of ASC's keys). Registers:
// FNBX 10, X 11, B 12, E 13, R 14, FNCY 15, Y 16; the stack set-up routine
// loads 16.
const std::vector<std::string> kBoundary = {
    "10 DEF FNB(X) = ((X + 10))",
    "20 LET B = ABS(ABS(((ASC(\"E\")))) ^ 9)",
    "25 LET B = ABS((ABS(((ASC(\"E\")))) + 0.5) ^ 9)",
    "30 LET E = (((((FNB(1))))))",
    "35 LET E = ((((((FNB(1)))))))",
    "40 LET R = (((((RND(1))))))",
    "45 LET R = ((((((RND(1)))))))",
    "50 DEF FNC(Y) = Y",
    "60 END",
};

std::vector<std::string> without(const std::vector<std::string>& lines,
                                 const std::vector<std::string>& numbers) {
  std::vector<std::string> kept;
  for (const std::string& l : lines) {
    bool drop = false;
    for (const std::string& n : numbers) {
      drop = drop || l.starts_with(n + " ");
    }
    if (!drop) {
      kept.push_back(l);
    }
  }
  return kept;
}

// The lines that need 9 compile, started at line 20; the report warns that
// line 40 runs into the DEF of line 50. The listing is pass three's.
TEST(PendingParenthesesTest, Kv4CompilesNineAtOnce) {
  Kv4Folder f;
  f.write("BOUNDS.BAS", crlf_lines(without(kBoundary, {"25", "35", "45"})));
  const auto r = f.run({"BOUNDS", "/50"}, "20\n\n\n\n");
  EXPECT_EQ(r.status, 0) << r.text();
  EXPECT_EQ(r.file("BOUNDS.SOA"),
            "LBL PRT 1 6 STO 01 RTN\r\n"
            "LBL ADV STO 00 . 5 SUM 00 ( ( RCL 00 LOG / 2 + 1 ) INT * 2 ) RTN\r\n" +
                block("10", "LBL A\r\nSTO 10 ( ( ( RCL 10 + 1 0 ) ) ) RTN\r\n") +
                block("20",
                      "LBL B\r\n( ( ( ( ( ( 1 7 ) STO 00 ( RCL 00 / ( SBR ADV - 2 ) INV LOG ) INT ) ) ) "
                      "IXI Y^X 9 ) IXI ) STO 12\r\n") +
                block("30", "( ( ( ( ( ( 1 A ) ) ) ) ) ) STO 13\r\n") +
                block("40", "( ( ( ( ( ( 1 PGM 15 SBR DMS ) ) ) ) ) ) STO 14\r\n") +
                block("50", "LBL C\r\nSTO 15 RCL 15 RTN\r\n") + block("60", "R/S\r\n"));
  const std::string rule(62, '-');
  const std::string report =
      rule +
      "\n Program                      : BOUNDS"
      "\n Number of steps occupied     : 127"
      "\n Partition for data registers : 3 OP 17 with 720 steps available."
      "\n WARNING: LINE 40 RUNS INTO DEF LINE 50 AND STOPS THERE !"
      "\n For program execution: [PGM 01 if in 'ZENTRAMOLUXIA' mode]"
      "\n                        RAD CMS SBR PRT"
      "\n                        GTO B R/S\n" +
      rule;
  EXPECT_NE(r.text().find(report), std::string::npos) << r.text();
}

// Eight operations pending pass, in a line's own keys and with a called
// function's on top: FNA holds 3 (+ * Y^X), line 30 calls it with 5
// pending. Registers: FNAX 4, X 5, Y 6, E 7.
TEST(PendingParenthesesTest, Kv4CompilesEightOperationsAtOnce) {
  Kv4Folder f;
  f.write("EIGHT.BAS", crlf_lines({
                           "10 DEF FNA(X) = 1 + 2 * X ^ 3",
                           "20 LET Y = 1 + 2 * (1 + 2 * (1 + 2 * (1 + 2 * 1)))",
                           "30 LET E = 1 + 2 * (1 + 2 * (1 + FNA(1)))",
                           "40 IF 1 + 2 * (1 + 2 * (1 + 2 * (1 + 2 * 1))) > 1 THEN 50",
                           "50 END",
                       }));
  const auto r = f.run({"EIGHT", "/50"}, "20\n\n\n\n");
  EXPECT_EQ(r.status, 0) << r.text();
  EXPECT_EQ(r.file("EIGHT.SOA"),
            "LBL PRT 7 STO 01 RTN\r\n"
            "LBL ADV STO 00 . 5 SUM 00 ( ( RCL 00 LOG / 2 + 1 ) INT * 2 ) RTN\r\n" +
                block("10", "LBL A\r\nSTO 4 ( 1 + 2 * RCL 04 Y^X 3 ) RTN\r\n") +
                block("20", "LBL B\r\n( 1 + 2 * ( 1 + 2 * ( 1 + 2 * ( 1 + 2 * 1 ) ) ) ) STO 06\r\n") +
                block("30", "( 1 + 2 * ( 1 + 2 * ( 1 + 1 A ) ) ) STO 07\r\n") +
                block("40",
                      "( 1 + 2 * ( 1 + 2 * ( 1 + 2 * ( 1 + 2 * 1 ) ) ) ) X:T 1 INV GE C\r\n") +
                block("50", "LBL C\r\nR/S\r\n"));
}

// With the lines that need 10: three errors, no pass three; the three lines
// keep their headers only, every other line its keys.
TEST(PendingParenthesesTest, Kv4RefusesTenAtOnce) {
  Kv4Folder f;
  f.write("BOUNDS.BAS", crlf_lines(kBoundary));
  const auto r = f.run({"BOUNDS", "/50"}, "20\n\n\n\n");
  EXPECT_EQ(r.status, 3) << r.text();
  EXPECT_FALSE(r.has_file("BOUNDS.OPT"));
  EXPECT_EQ(r.file("BOUNDS.SOA"),
            "LBL PRT 1 6  STO 01 RTN\r\n"
            "LBL ADV STO 00 . 5 SUM 00 ( ( RCL 00 LOG / 2 + 1 ) INT * 2 ) RTN\r\n" +
                block("10", "LBL A\r\nSTO  10 (  (  ( RCL 10  +  1 0  ) )  ) RTN\r\n") +
                block("20",
                      "LBL B\r\n( ( (  (  ( (  1 7 ) STO 00 ( RCL 00 / ( SBR ADV - 2 ) INV LOG ) INT ) ) ) "
                      "IXI  Y^X  9  ) IXI  ) STO 12\r\n") +
                block("25", "") + block("30", "(  (  (  (  (  ( (  1  ) SBR A ) ) ) ) )  ) STO 13\r\n") +
                block("35", "") +
                block("40", "(  (  (  (  (  ( (  1  ) PGM 15 SBR DMS ) ) ) ) )  ) STO 14\r\n") +
                block("45", "") +
                block("50", "LBL C\r\nSTO  15 ( RCL 15  ) RTN\r\n") + block("60", "R/S\r\n"));
  const std::string text = r.text();
  for (const char* line : {"25 LET B = ABS((ABS(((ASC(\"E\")))) + 0.5) ^ 9)",
                           "35 LET E = ((((((FNB(1)))))))",
                           "45 LET R = ((((((RND(1)))))))"}) {
    EXPECT_NE(text.find(std::string(line) + "\n^ TRANSLATION ERROR\n"), std::string::npos)
        << line << "\n"
        << text;
  }
  // The carets in yellow, as every translation error.
  int carets = 0;
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    if (r.rows[i].starts_with("^ TRANSLATION ERROR")) {
      EXPECT_EQ(r.foreground[i][0], 'E') << i;
      ++carets;
    }
  }
  EXPECT_EQ(carets, 3);
  EXPECT_NE(text.find("COMPILATION REPORT: FOUND 3 ERROR(S) !"), std::string::npos) << text;
}

}  // namespace
}  // namespace zyl59::test
