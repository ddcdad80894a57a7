// The statement dispatch and the statements that need no expression.
#include <gtest/gtest.h>

#include <vector>

#include "pass2/listing.h"
#include "pass2/pass2.h"
#include "pass2/translators.h"
#include "tests/pass2/pass2_fixture.h"

namespace zyl59::test {
namespace {

// Translates one line and gives back what its block holds after the header.
std::string translate(Pass2Env& e, const std::string& text) {
  // The line goes into the shared state before translation, and line_count is raised by one as for
  // each line read.
  e.s().current_line = text;
  e.s().line_count += 1;
  translate_line(e.run());
  const std::string l = e.listing();
  // The header is built from the text up to the first blank, so "10 DIM A(3)" gives "\r\n{BASIC
  // line #10}\r\n". With no blank, find returns npos and substr takes the whole text.
  const std::string head = "\r\n{BASIC line #" + text.substr(0, text.find(' ')) + "}\r\n";
  EXPECT_EQ(l.substr(0, head.size()), head);
  // std::min keeps substr from throwing std::out_of_range when the listing is shorter than the
  // header. If the listing is no longer than the header, the returned remainder is empty.
  return l.substr(std::min(head.size(), l.size()));
}

// One source line and the keys expected after its header; an empty keys string means the line
// writes nothing beyond the header.
struct Case {
  const char* line;
  const char* keys;
};

TEST(SimpleStatementTest, KeysOfEachStatement) {
  const Case cases[] = {
      {"10 DATA 1", "NOP\r\n"},
      {"10 REM X", "NOP\r\n"},
      {"10 DIM A(3)", "NOP\r\n"},
      {"10 DIMENSION A(3)", "NOP\r\n"},
      {"10 : ##.##", "NOP\r\n"},
      {"10 END", "R/S\r\n"},
      {"10 STOP", "R/S\r\n"},
      {"10 CLEAR 1", "CLR\r\n"},
      {"10 CLEAR 2", "OP 00\r\n"},
      {"10 OPTION DEG", "DEG\r\n"},
      {"10 OPTION RAD", "RAD\r\n"},
      {"10 OPTION GRAD", "GRD\r\n"},
      {"10 OPTION PAUSE", "PAU\r\n"},
      {"10 OPTION TRACE", "STF 09\r\n"},
      {"10 OPTION NOTRACE", "INV STF 09\r\n"},
      {"10 OPTION SETERRFLAG", "STF 08\r\n"},
      {"10 OPTION SETIFNOERR", "OP 18\r\n"},
      {"10 OPTION SETIFERR", "OP 19\r\n"},
      {"10 OPTION LISTREG 7", "7 INV LST\r\n"},
      {"10 OPTION LISTREG 45", "4 5 INV LST\r\n"},
      {"10 OPTION LISTREG 0", "0 INV LST\r\n"},
      {"10 OPTION LISTREG", "0 INV LST\r\n"},
      {"10 OPTION LISTREG 99", "9 9 INV LST\r\n"},
      {"10 OPTION TESTPRINTER", "2 0 OP 17 OP 19 CLR\r\n"},
      {"10 OPTION DISPLAYROUND", "NOP\r\n"},
      {"10 OPTION DISPLAYNOROUND", "NOP\r\n"},
      {"10 OPTION DISPLAYFLASH", "OP 99\r\n"},
      {"10 OPTION DISPLAYNOFLASH", "CE\r\n"},
      {"10 RETURN", "RTN\r\n"},
      {"10 RANDOMIZE", "OP 00 3 6 1 7 1 7 1 6 7 1 OP 01 OP 05 R/S STO 09\r\n"},
      {"10 RANDOM", "OP 00 3 6 1 7 1 7 1 6 7 1 OP 01 OP 05 R/S STO 09\r\n"},
      {"10 RESTORE", "NOP\r\n"},
      {"10 RESTORE$", "NOP\r\n"},
      {"10 RESTORE*", "NOP\r\n"},
      {"10 RESTORE *", "NOP\r\n"},
      {"10 NOSUCH", ""},
  };
  // Each case gets a fresh Pass2Env, so errors, data index or rounding state left by one line
  // never reach the next.
  for (const Case& c : cases) {
    Pass2Env e;
    EXPECT_EQ(translate(e, c.line), c.keys) << c.line;
    EXPECT_EQ(e.s().error_count, 0) << c.line;
  }
}

// CMS zeroes every register: the function-stack pointer and the DATA area
// are set up again by their routines.
TEST(SimpleStatementTest, ClearSetsUpTheStackAndTheDataAgain) {
  {
    // stack_routine_number chooses the routine called after CMS: 1 gives SBR PRT and 3 gives SBR
    // DSZ.
    Pass2Env e;
    e.s().stack_routine_number = 1;
    EXPECT_EQ(translate(e, "10 CLEAR"), "CMS SBR PRT\r\n");
  }
  {
    Pass2Env e;
    e.s().stack_routine_number = 3;
    EXPECT_EQ(translate(e, "10 CLEAR 0"), "CMS SBR DSZ\r\n");
  }
  {
    Pass2Env e;
    e.s().stack_routine_number = 1;
    // With DATA items present, CLEAR also keys SBR E' and brings data_read_index back from 2 to 0.
    e.add_data("1");
    e.add_data("2");
    e.s().data_read_index = 2;
    EXPECT_EQ(translate(e, "10 CLEAR"), "CMS SBR PRT SBR E'\r\n");
    EXPECT_EQ(e.s().data_read_index, 0);
  }
}

// An argument of 3 writes no keys and one error, with its caret at column 3 of row 1.
TEST(SimpleStatementTest, ClearWithAnotherArgumentIsClearError) {
  Pass2Env e;
  EXPECT_EQ(translate(e, "10 CLEAR 3"), "");
  EXPECT_EQ(e.s().error_count, 1);
  EXPECT_EQ(e.row(1), "  ^ CLEAR ERROR");
}

// 100 and 250 lie past register 99, and 99.6 is not a whole constant. Each is refused with the
// caret after 15 blanks, at column 16.
TEST(SimpleStatementTest, ListregOutsideTheRegistersIsOptionError) {
  for (const char* n : {"100", "99.6", "250"}) {
    Pass2Env e;
    EXPECT_EQ(translate(e, std::string("10 OPTION LISTREG ") + n), "") << n;
    EXPECT_EQ(e.s().error_count, 1);
    EXPECT_EQ(e.row(1), std::string(15, ' ') + "^ OPTION ERROR");
  }
}

// The operand is one whole constant of digits from 0 to 99 with nothing
// after it; every other operand is refused at the column after LISTREG,
// and none lists from register 0.
TEST(SimpleStatementTest, ListregTakesOnlyAWholeConstantFrom0To99) {
  // Pairs the text appended after LISTREG with the keys it should give.
  const struct {
    const char* operand;
    const char* keys;  // nullptr: refused
  } cases[] = {
      {"", "0 INV LST\r\n"},
      {" 0", "0 INV LST\r\n"},
      {" 00", "0 INV LST\r\n"},
      {" 5", "5 INV LST\r\n"},
      {" 007", "7 INV LST\r\n"},
      {" 99", "9 9 INV LST\r\n"},
      {" 000000000000000000099", "9 9 INV LST\r\n"},
      {" 1E30", nullptr},
      {" 1E1", nullptr},
      {" A", nullptr},
      {" -1", nullptr},
      {" - 1", nullptr},
      {" +5", nullptr},
      {" 100", nullptr},
      {" 0100", nullptr},
      {" 4294967296", nullptr},
      {" 12345678901234567890", nullptr},
      {" 1.5", nullptr},
      {" 7.0", nullptr},
      {" 5.", nullptr},
      {" .5", nullptr},
      {" 5 6", nullptr},
      {" 5,6", nullptr},
      {" 5+1", nullptr},
      {" (5)", nullptr},
      {" PI", nullptr},
      {" \"5\"", nullptr},
  };
  for (const auto& c : cases) {
    Pass2Env e;
    // The operand is appended with no blank of its own, so the empty case tests LISTREG with
    // nothing after it.
    const std::string line = std::string("10 OPTION LISTREG") + c.operand;
    EXPECT_EQ(translate(e, line), c.keys == nullptr ? "" : c.keys) << line;
    if (c.keys == nullptr) {
      EXPECT_EQ(e.s().error_count, 1) << line;
      EXPECT_EQ(e.row(1), std::string(15, ' ') + "^ OPTION ERROR") << line;
    } else {
      EXPECT_EQ(e.s().error_count, 0) << line;
    }
  }
}

// rounding_sequence is kept in the state, not in the listing: DISPLAYROUND sets " EE INV EE " and
// DISPLAYNOROUND sets it back to " ", while both key only NOP.
TEST(SimpleStatementTest, RoundingSequenceFollowsTheOptionLinesInSourceOrder) {
  Pass2Env e;
  translate(e, "10 OPTION DISPLAYROUND");
  EXPECT_EQ(e.s().rounding_sequence, " EE INV EE ");
  Pass2Env f;
  f.s().rounding_sequence = " EE INV EE ";
  translate(f, "90 OPTION DISPLAYNOROUND");
  EXPECT_EQ(f.s().rounding_sequence, " ");
}

TEST(SimpleStatementTest, ReturnInsideAMultiLineFunctionIsNop) {
  Pass2Env e;
  e.add_function("FNC(", "FNCX", "200", "");
  e.s().in_function_flag = kTrue;
  EXPECT_EQ(translate(e, "210 RETURN"), "NOP\r\n");
}

struct RestoreCase {
  const char* line;
  const char* keys;
  int read_index;
};

// The stored value is the pointer register plus the chosen first item less one. RESTORE* with
// first_numeric_item 3 gives 15 + 2 = 17 and read index 2. RESTORE$ with first_text_item 1 gives
// 15 and index 0.
TEST(SimpleStatementTest, RestorePointsTheNextReadAtItsItem) {
  // Items: 1 "A" (text), 2 "B" (text), 3 5, 4 "C" (text); D = 15.
  const RestoreCase cases[] = {
      {"10 RESTORE", " 1 5  STO  15\r\n", 0},
      {"10 RESTORE*", " 1 7  STO  15\r\n", 2},
      {"10 RESTORE *", " 1 7  STO  15\r\n", 2},
      {"10 RESTORE$", " 1 5  STO  15\r\n", 0},
  };
  for (const RestoreCase& c : cases) {
    Pass2Env e;
    for (const char* item : {"\"A\"", "\"B\"", "5", "\"C\""}) {
      e.add_data(item);
    }
    e.s().data_pointer_register = 15;
    e.s().first_text_item = 1;
    e.s().first_numeric_item = 3;
    e.s().data_read_index = 4;
    EXPECT_EQ(translate(e, c.line), c.keys) << c.line;
    EXPECT_EQ(e.s().data_read_index, c.read_index) << c.line;
  }
  // A data area with one numeric item: RESTORE stores 9 + (1 - 1) = 9 into register 9.
  Pass2Env e;
  e.add_data("1");
  e.s().data_pointer_register = 9;
  e.s().first_numeric_item = 1;
  EXPECT_EQ(translate(e, "10 RESTORE"), " 9  STO  9\r\n");
}

// set_line hands over the tokens with RESTORE* as a single token. translate_restore_statement is
// called directly, so no header is written and the listing holds only the keys: 15 + (2 - 1) = 16,
// with read index 1.
TEST(SimpleStatementTest, RestoreStarAsOneKeywordToken) {
  Pass2Env e;
  e.add_data("\"A\"");
  e.add_data("5");
  e.s().data_pointer_register = 15;
  e.s().first_text_item = 1;
  e.s().first_numeric_item = 2;
  e.set_line("10 RESTORE*", {"10", "RESTORE*"});
  translate_restore_statement(e.run());
  EXPECT_EQ(e.listing(), " 1 6  STO  15\r\n");
  EXPECT_EQ(e.s().data_read_index, 1);
}

// first_text_item is never set, so RESTORE$ finds no text item to point at. It writes no keys,
// reports one error and leaves data_read_index at 1.
TEST(SimpleStatementTest, RestoreToAKindTheDataDoesNotHoldIsTranslationError) {
  Pass2Env e;
  e.add_data("1");
  e.s().data_pointer_register = 9;
  e.s().first_numeric_item = 1;
  e.s().data_read_index = 1;
  EXPECT_EQ(translate(e, "10 RESTORE$"), "");
  EXPECT_EQ(e.s().error_count, 1);
  EXPECT_EQ(e.s().data_read_index, 1);
  EXPECT_EQ(e.row(1), "^ TRANSLATION ERROR");
}

TEST(SimpleStatementTest, JumpTargetLineGetsItsLabelBeforeTheKeys) {
  Pass2Env e;
  e.add_jump_target("10");
  EXPECT_EQ(translate(e, "10 DIM A(3)"), "LBL A\r\nNOP\r\n");
}

}  // namespace
}  // namespace zyl59::test
