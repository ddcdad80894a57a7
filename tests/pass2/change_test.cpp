// CHANGE: the three-line loop in both directions, and its label.
#include <gtest/gtest.h>

#include <string>

#include "tests/pass2/remaining_support.h"

namespace zyl59::test {
namespace {

const char* const kTextToArray =
    "0 SBR PRT 5 ST* 00 STO 02\r\n"
    "LBL C ( ( RCL  12 / ( RCL 02 * 2 ) INV LOG ) INV INT * 1 0 0 ) INT OP 20 ST* 00\r\n"
    "DSZ 02 C\r\n";
const char* const kArrayToText =
    "0 SBR PRT RC* 00 STO 02 0 STO 12\r\n"
    "LBL C OP 20 ( RC* 00 + 1 0 0 * RCL  12 ) STO 12\r\n"
    "DSZ 02 C\r\n";

// S$ in register 12, A array 1 (its routine label PRT), the CHANGE line 30
// the third jump target (label C).
class ChangeTest : public Pass2Test {
 protected:
  ChangeTest() {
    for (const char* v : {"I", "J", "S$"}) {
      add_variable(v);
    }
    add_array("A(", "10", "-1");
    for (const char* t : {"10", "20", "30"}) {
      add_jump_target(t);
    }
  }
};

// The line's head writes no label: the loop body, the second line, has it.
TEST_F(ChangeTest, TextToArray) {
  EXPECT_EQ(translate_one(*this, "30 CHANGE S$ TO A"), kTextToArray);
  EXPECT_EQ(s().error_count, 0);
}

TEST_F(ChangeTest, ArrayToText) {
  EXPECT_EQ(translate_one(*this, "30 CHANGE A TO S$"), kArrayToText);
  EXPECT_EQ(s().error_count, 0);
}

// The CHANGE line uses up its label: the jump-target line after it keeps
// its own.
TEST_F(ChangeTest, LabelsAroundAChangeLine) {
  EXPECT_EQ(translate_lines(*this, {"10 REM", "20 CHANGE S$ TO A", "30 REM"}),
            "\r\n{BASIC line #10}\r\nLBL A\r\nNOP\r\n"
            "\r\n{BASIC line #20}\r\n0 SBR PRT 5 ST* 00 STO 02\r\n"
            "LBL B ( ( RCL  12 / ( RCL 02 * 2 ) INV LOG ) INV INT * 1 0 0 ) INT OP 20 ST* 00\r\n"
            "DSZ 02 B\r\n"
            "\r\n{BASIC line #30}\r\nLBL C\r\nNOP\r\n");
}

// A two-text CHANGE takes the first as the text and an array named like
// the second.
TEST_F(ChangeTest, TextArrayNamedLikeTheSecondText) {
  add_variable("T$");
  add_array("T$(", "5", "-1");
  EXPECT_EQ(translate_one(*this, "30 CHANGE S$ TO T$"),
            "0 SBR ADV 5 ST* 00 STO 02\r\n"
            "LBL C ( ( RCL  12 / ( RCL 02 * 2 ) INV LOG ) INV INT * 1 0 0 ) INT OP 20 ST* 00\r\n"
            "DSZ 02 C\r\n");
}

// Mend: without an array to take the codes there is nothing to translate.
TEST_F(ChangeTest, NoArrayOperandIsTranslationError) {
  add_variable("T$");
  EXPECT_EQ(translate_one(*this, "30 CHANGE S$ TO T$"), "");
  EXPECT_EQ(s().error_count, 1);
  EXPECT_EQ(row(1), "^ TRANSLATION ERROR");
}

}  // namespace
}  // namespace zyl59::test
