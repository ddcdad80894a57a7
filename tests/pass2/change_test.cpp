// CHANGE: the loop in both directions, and its labels.
#include <gtest/gtest.h>

#include <string>

#include "tests/pass2/remaining_support.h"

namespace zyl59::test {
namespace {

// The line's label C stands before the set-up; the loop has its own
// label D, the first slot after those of the three jump targets.
const char* const kTextToArray =
    "LBL C\r\n"
    "0 SBR PRT 5 ST* 00 STO 02\r\n"
    "LBL D ( ( RCL  12 / ( RCL 02 * 2 ) INV LOG ) INV INT * 1 0 0 ) INT OP 20 ST* 00\r\n"
    "DSZ 02 D\r\n";
// The join takes D for its loop and E for the test of the count, which
// runs first: register 02 holds element 0 (at most 5, the characters a
// text holds) + 1, and DSZ leaves the loop before the first element when
// element 0 is 0.
const char* const kArrayToText =
    "LBL C\r\n"
    "0 SBR PRT ( ( ( RC* 00 - 5 ) STO 02 - RCL 02 IXI ) / 2 + 5 ) STO 02 0 STO 12\r\n"
    "OP 22 GTO E\r\n"
    "LBL D OP 20 ( RC* 00 + 1 0 0 * RCL  12 ) STO 12\r\n"
    "LBL E DSZ 02 D\r\n";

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

TEST_F(ChangeTest, TextToArray) {
  EXPECT_EQ(translate_one(*this, "30 CHANGE S$ TO A"), kTextToArray);
  EXPECT_EQ(s().error_count, 0);
}

TEST_F(ChangeTest, ArrayToText) {
  EXPECT_EQ(translate_one(*this, "30 CHANGE A TO S$"), kArrayToText);
  EXPECT_EQ(s().error_count, 0);
}

// A jump to a CHANGE line arrives before its set-up: the line has its
// jump-target label like every line, and each CHANGE loop takes the next
// slots after the jump targets' labels, in source order: one for a text
// split into an array, two for a join.
TEST_F(ChangeTest, LabelsAroundChangeLines) {
  EXPECT_EQ(translate_lines(*this, {"10 REM", "20 CHANGE S$ TO A", "25 CHANGE A TO S$", "30 REM"}),
            "\r\n{BASIC line #10}\r\nLBL A\r\nNOP\r\n"
            "\r\n{BASIC line #20}\r\nLBL B\r\n0 SBR PRT 5 ST* 00 STO 02\r\n"
            "LBL D ( ( RCL  12 / ( RCL 02 * 2 ) INV LOG ) INV INT * 1 0 0 ) INT OP 20 ST* 00\r\n"
            "DSZ 02 D\r\n"
            "\r\n{BASIC line #25}\r\n"
            "0 SBR PRT ( ( ( RC* 00 - 5 ) STO 02 - RCL 02 IXI ) / 2 + 5 ) STO 02 0 STO 12\r\n"
            "OP 22 GTO A'\r\n"
            "LBL E OP 20 ( RC* 00 + 1 0 0 * RCL  12 ) STO 12\r\n"
            "LBL A' DSZ 02 E\r\n"
            "\r\n{BASIC line #30}\r\nLBL C\r\nNOP\r\n");
  EXPECT_EQ(s().change_label_count, 3);
  EXPECT_EQ(s().error_count, 0);
}

// The loop's labels must lie below the routines' labels: with one array
// 68 labels are free, the last WRT (slot 88). With 67 jump targets a split
// takes WRT; with 68 no label is left: a translation error, and only the
// line's label. A join needs two labels: with 66 targets it takes = (slot
// 87) and WRT, with 67 it is refused.
TEST(ChangeLabelTest, TheLoopNeedsFreeLabelSlots) {
  struct Case {
    const char* line;
    int targets;
    const char* keys;  // empty when refused
  };
  const Case cases[] = {
      {"30 CHANGE S$ TO A", 67,
       "0 SBR PRT 5 ST* 00 STO 02\r\n"
       "LBL WRT ( ( RCL  10 / ( RCL 02 * 2 ) INV LOG ) INV INT * 1 0 0 ) INT OP 20 ST* 00\r\n"
       "DSZ 02 WRT\r\n"},
      {"30 CHANGE S$ TO A", 68, ""},
      {"30 CHANGE A TO S$", 66,
       "0 SBR PRT ( ( ( RC* 00 - 5 ) STO 02 - RCL 02 IXI ) / 2 + 5 ) STO 02 0 STO 10\r\n"
       "OP 22 GTO WRT\r\n"
       "LBL = OP 20 ( RC* 00 + 1 0 0 * RCL  10 ) STO 10\r\n"
       "LBL WRT DSZ 02 =\r\n"},
      {"30 CHANGE A TO S$", 67, ""},
  };
  for (const Case& c : cases) {
    Pass2Env e;
    e.s().register_base = 10;
    e.add_variable("S$");
    e.add_array("A(", "10", "-1");
    for (int t = 1; t <= c.targets; ++t) {
      e.add_jump_target(std::to_string(t));
    }
    const std::string keys = translate_one(e, c.line);
    EXPECT_EQ(keys, "LBL Y^X\r\n" + std::string(c.keys)) << c.line << " " << c.targets;
    if (*c.keys != '\0') {
      EXPECT_EQ(e.s().error_count, 0) << c.line << " " << c.targets;
    } else {
      EXPECT_EQ(e.s().error_count, 1) << c.line << " " << c.targets;
      EXPECT_EQ(e.row(2), "^ TRANSLATION ERROR") << c.line << " " << c.targets;
    }
  }
}

// A two-text CHANGE takes the first as the text and an array named like
// the second.
TEST_F(ChangeTest, TextArrayNamedLikeTheSecondText) {
  add_variable("T$");
  add_array("T$(", "5", "-1");
  EXPECT_EQ(translate_one(*this, "30 CHANGE S$ TO T$"),
            "LBL C\r\n0 SBR ADV 5 ST* 00 STO 02\r\n"
            "LBL D ( ( RCL  12 / ( RCL 02 * 2 ) INV LOG ) INV INT * 1 0 0 ) INT OP 20 ST* 00\r\n"
            "DSZ 02 D\r\n");
}

// Mend: without an array to take the codes there is nothing to translate.
TEST_F(ChangeTest, NoArrayOperandIsTranslationError) {
  add_variable("T$");
  EXPECT_EQ(translate_one(*this, "30 CHANGE S$ TO T$"), "LBL C\r\n");
  EXPECT_EQ(s().error_count, 1);
  EXPECT_EQ(row(2), "^ TRANSLATION ERROR");
}

}  // namespace
}  // namespace zyl59::test
