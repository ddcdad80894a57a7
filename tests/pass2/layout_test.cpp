// Jump-target order, the register layout with its memory-area questions,
// and the support routines at the head of the listing.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/failures.h"
#include "driver/pass_loops.h"
#include "pass2/listing.h"
#include "pass2/pass2.h"
#include "tests/pass2/pass2_fixture.h"

namespace zyl59::test {
namespace {

const char* const kDigitsRoutineKeys =
    " STO 00 . 5 SUM 00 ( ( RCL 00 LOG / 2 + 1 ) INT * 2 ) RTN\r\n";

void write_preamble(zyl59::Run& r) {
  emit_data_area(r);
  emit_array_areas(r);
  emit_stack_init(r);
  emit_digits_routine(r);
}

TEST(SortJumpTargetsTest, ByValueAndEqualValuesKeepTheirOrder) {
  Pass2Env e;
  for (const char* t : {"100", "20", "35", "010", "10", "5"}) {
    e.add_jump_target(t);
  }
  sort_jump_targets(e.run());
  const char* sorted[] = {"5", "010", "10", "20", "35", "100"};
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(e.s().JumpTargetTable(k), sorted[k - 1]) << k;
  }
  Pass2Env one;
  one.add_jump_target("7");
  sort_jump_targets(one.run());
  EXPECT_EQ(one.s().JumpTargetTable(1), "7");
  Pass2Env none;
  sort_jump_targets(none.run());
  EXPECT_EQ(none.s().JumpTargetTable(1), "");
}

TEST(PreambleTest, NoDataNoArrayAsksNothing) {
  Pass2Env e;
  e.s().register_base = 4;
  for (const char* v : {"A", "B", "C"}) {
    e.add_variable(v);
  }
  write_preamble(e.run());
  EXPECT_EQ(e.s().last_register_used, 6);
  EXPECT_EQ(e.row(1), "LBL PRT 6  STO 01 RTN");
  EXPECT_EQ(e.listing(), std::string("LBL PRT 6  STO 01 RTN\r\nLBL ADV") + kDigitsRoutineKeys);
}

// CMS leaves the calculator's flags: the stack set-up routine, which the
// start keys and CLEAR call after CMS, clears the program's own flags,
// flag k for its (k+1)-th flag name, each INV STF with its one-digit flag.
// Without flag names it is as before. Variables from register 4, a flag
// name taking a register too.
TEST(PreambleTest, StackSetUpClearsTheProgramsFlags) {
  const struct {
    std::vector<const char*> flags;
    const char* routine;
  } cases[] = {
      {{}, "LBL PRT 4  STO 01 RTN"},
      {{"F%"}, "LBL PRT 5  STO 01 INV STF 00 RTN"},
      {{"F%", "G%", "H%"}, "LBL PRT 7  STO 01 INV STF 00 INV STF 01 INV STF 02 RTN"},
      {{"A%", "B%", "C%", "D%", "E%", "F%", "G%", "H%", "I%"},
       "LBL PRT 1 3  STO 01 INV STF 00 INV STF 01 INV STF 02 INV STF 03 INV STF 04 "
       "INV STF 05 INV STF 06 INV STF 07 INV STF 08 RTN"},
  };
  for (const auto& c : cases) {
    Pass2Env e;
    e.s().register_base = 4;
    e.add_variable("X");
    for (const char* f : c.flags) {
      e.add_variable(f);
      e.s().FlagTable(e.s().flag_count++) = f;
    }
    write_preamble(e.run());
    EXPECT_EQ(e.listing(), std::string(c.routine) + "\r\nLBL ADV" + kDigitsRoutineKeys)
        << c.flags.size();
  }
}

// 5 variables from register 4, 3 DATA items, one array, default answers.
TEST(PreambleTest, DefaultAnswersPackTheAreas) {
  Pass2Env e("\n\n");
  e.s().register_base = 4;
  for (const char* v : {"A", "B", "C", "D", "E"}) {
    e.add_variable(v);
  }
  e.add_data("3.5");
  e.add_data("\"ABC\"");
  e.add_data("7");
  e.add_array("A(", "3", "4");
  write_preamble(e.run());
  EXPECT_EQ(e.row(1), "Memory area for DATA [ 9 ]?");
  EXPECT_EQ(e.row(8), "Memory area for array A([ 13 ]?");
  EXPECT_EQ(e.listing(),
            "LBL E' 9  STO  9\r\n"
            "1 SUM 9 3 . 5  ST* 9\r\n"
            "1 SUM 9 1 3 1 4 1 5  ST* 9\r\n"
            "1 SUM 9 7  ST* 9\r\n"
            " 9  STO  9\r\n"
            "RTN\r\n"
            "LBL PRT STO 00 1 3 SUM 00 RCL 00 RTN\r\n"
            "LBL ADV 3 2  STO 01 RTN\r\n"
            "LBL DSZ" +
                std::string(kDigitsRoutineKeys));
  EXPECT_EQ(e.s().data_pointer_register, 9);
  EXPECT_EQ(e.s().first_numeric_item, 1);
  EXPECT_EQ(e.s().first_text_item, 2);
  EXPECT_EQ(e.s().ArrayBaseTable(1), "13");
  EXPECT_EQ(e.s().last_register_used, 32);
  EXPECT_EQ(e.s().stack_routine_number, 2);
  EXPECT_EQ(e.s().digit_routine_number, 3);
}

TEST(PreambleTest, DataLoaderOfTheLayoutExample) {
  Pass2Env e("15\n");
  e.add_data("3.5");
  e.add_data("\"ABC\"");
  emit_data_area(e.run());
  EXPECT_EQ(e.listing(),
            "LBL E' 1 5  STO  15\r\n"
            "1 SUM 15 3 . 5  ST* 15\r\n"
            "1 SUM 15 1 3 1 4 1 5  ST* 15\r\n"
            " 1 5  STO  15\r\n"
            "RTN\r\n");
}

// Text items are keyed as quoted literals are (no padding to 5
// characters); number items as constants are, with their sign and
// exponent.
TEST(PreambleTest, DataItemsLoadTheirValues) {
  Pass2Env e("15\n");
  for (const char* item : {"\"ABCDEFG\"", "\"\"", "1E5", "-2", "-1E-5", "+4", "0.25"}) {
    e.add_data(item);
  }
  emit_data_area(e.run());
  EXPECT_EQ(e.listing(),
            "LBL E' 1 5  STO  15\r\n"
            "1 SUM 15 1 3 1 4 1 5 1 6 1 7  ST* 15\r\n"
            "1 SUM 15 0   ST* 15\r\n"
            "1 SUM 15 1  EE 5  INV EE ST* 15\r\n"
            "1 SUM 15 2  +/- ST* 15\r\n"
            "1 SUM 15 1  +/- EE 5  +/- INV EE ST* 15\r\n"
            "1 SUM 15 4  ST* 15\r\n"
            "1 SUM 15 0 . 2 5  ST* 15\r\n"
            " 1 5  STO  15\r\n"
            "RTN\r\n");
  EXPECT_EQ(e.s().first_text_item, 1);
  EXPECT_EQ(e.s().first_numeric_item, 3);
}

// A number item the calculator cannot take whole (more than 10 digits,
// more than 8 before an exponent, or more than 2 in the exponent) is keyed as its mantissa rounded half up
// to 8 significant digits, EE and the exponent; its sign stays after the
// mantissa.
TEST(PreambleTest, DataNumbersTheCalculatorCannotTakeWholeAreKeyedWithAnExponent) {
  const struct {
    const char* item;
    const char* keys;
  } cases[] = {
      {"1234567890", "1 2 3 4 5 6 7 8 9 0 "},
      {"-0001234567890", "0 0 0 1 2 3 4 5 6 7 8 9 0  +/-"},
      {"-1.2345678E-6", "1 . 2 3 4 5 6 7 8  +/- EE 6  +/- INV EE"},
      {"98765400000", "9 . 8 7 6 5 4  EE 1 0  INV EE"},
      {"12345678901", "1 . 2 3 4 5 6 7 9  EE 1 0  INV EE"},
      {"-12345678901", "1 . 2 3 4 5 6 7 9  +/- EE 1 0  INV EE"},
      {"0.000001234567886", "1 . 2 3 4 5 6 7 9  EE 6  +/- INV EE"},
      {"1.23456789E10", "1 . 2 3 4 5 6 7 9  EE 1 0  INV EE"},
      {"-1.23456789E-6", "1 . 2 3 4 5 6 7 9  +/- EE 6  +/- INV EE"},
      {"+99999999999", "1  EE 1 1  INV EE"},
      // The exponent keeps two digits: a longer one is keyed from the value.
      {"0.001E102", "1  EE 9 9  INV EE"},
      {"-1000E-102", "1  +/- EE 9 9  +/- INV EE"},
      {"5E007", "5  EE 7  INV EE"},
  };
  for (const auto& c : cases) {
    Pass2Env e("15\n");
    e.add_data(c.item);
    emit_data_area(e.run());
    EXPECT_EQ(e.listing(), std::string("LBL E' 1 5  STO  15\r\n") + "1 SUM 15 " + c.keys +
                               " ST* 15\r\n" + " 1 5  STO  15\r\n" + "RTN\r\n")
        << c.item;
  }
}

// The register base, DATA and array questions over one table of programs
// (one-dimensional arrays A(, B(, ... of the bounds given): each area is
// offered the first free register after the variables and the areas
// already placed, wherever their answers put them; an answer that puts an
// area where something is already (registers 0 to 3, 7 and 9 with RND or
// RANDOMIZE, the variables, the DATA area, an array) is not taken, a line
// says which registers and what holds them, and the question comes again.
// The function stack lies after every area, clear of the same registers.
TEST(PreambleTest, EachAnswerIsPlacedWhereNothingIsYet) {
  struct Case {
    const char* name;
    int variables;
    int random;  // 1: the program uses RND, 2: RANDOMIZE only
    int data_items;
    std::vector<const char*> arrays;  // first bounds
    const char* keys;                 // register base, DATA, arrays
    std::vector<std::string> rows;    // the questions and the notices
    int base;
    int data_pointer;
    std::vector<const char*> array_bases;
    int last_register_used;
  };
  const std::string vars = "BASIC variables begin at TI-59 reg #[4]?";
  const std::string rnd_vars = "BASIC variables begin at TI-59 reg #[10]?";
  const std::vector<Case> cases = {
      {"default answers", 3, 0, 2, {"3", "3"}, "\n\n\n\n",
       {vars, "Memory area for DATA [ 7 ]?", "Memory area for array A([ 10 ]?",
        "Memory area for array B([ 14 ]?"},
       4, 7, {"10", "14"}, 17},
      {"a moved array gives the next its place after it", 0, 0, 0, {"3", "3"}, "\n8\n\n",
       {vars, "Memory area for array A([ 4 ]? 8", "Memory area for array B([ 12 ]?"},
       4, 0, {"8", "12"}, 15},
      {"a moved DATA area gives the array its place after it", 2, 0, 2, {"1"}, "\n7\n\n",
       {vars, "Memory area for DATA [ 6 ]? 7", "Memory area for array A([ 10 ]?"},
       4, 7, {"10"}, 11},
      {"an area moved below another: the stack after the highest", 1, 0, 0, {"3", "1"},
       "\n40\n5\n",
       {vars, "Memory area for array A([ 5 ]? 40", "Memory area for array B([ 44 ]? 5"},
       4, 0, {"40", "5"}, 43},
      {"DATA over the variables", 1, 0, 1, {}, "\n4\n\n",
       {vars, "Memory area for DATA [ 5 ]? 4", "Not taken: register 4 already holds the variables",
        "Memory area for DATA [ 5 ]?"},
       4, 5, {}, 6},
      {"an array over the variables", 3, 0, 0, {"0"}, "\n6\n\n",
       {vars, "Memory area for array A([ 7 ]? 6",
        "Not taken: register 6 already holds the variables", "Memory area for array A([ 7 ]?"},
       4, 0, {"7"}, 7},
      {"an array over the DATA area", 0, 0, 2, {"2"}, "\n\n5\n\n",
       {vars, "Memory area for DATA [ 4 ]?", "Memory area for array A([ 7 ]? 5",
        "Not taken: registers 5 and 6 already hold the DATA area",
        "Memory area for array A([ 7 ]?"},
       4, 4, {"7"}, 9},
      {"an array over another array", 0, 0, 0, {"3", "3"}, "\n\n6\n\n",
       {vars, "Memory area for array A([ 4 ]?", "Memory area for array B([ 8 ]? 6",
        "Not taken: registers 6 and 7 already hold array A(", "Memory area for array B([ 8 ]?"},
       4, 0, {"4", "8"}, 11},
      {"the variables over the working registers", 2, 0, 0, {}, "2\n\n",
       {vars + " 2", "Not taken: registers 2 and 3 are reserved by ZYL-59 (registers 0 to 3)",
        vars},
       4, 0, {}, 5},
      {"DATA over the working registers", 0, 0, 3, {}, "\n1\n\n",
       {vars, "Memory area for DATA [ 4 ]? 1",
        "Not taken: registers 1 to 3 are reserved by ZYL-59 (registers 0 to 3)",
        "Memory area for DATA [ 4 ]?"},
       4, 4, {}, 7},
      {"an array over register 3, then 0 for the default", 0, 0, 0, {"2"}, "\n3\n0\n",
       {vars, "Memory area for array A([ 4 ]? 3",
        "Not taken: register 3 is reserved by ZYL-59 (registers 0 to 3)",
        "Memory area for array A([ 4 ]? 0"},
       4, 0, {"4"}, 6},
      {"no variables: a register base of 3 is taken", 0, 0, 1, {}, "3\n\n",
       {vars + " 3", "Memory area for DATA [ 4 ]?"}, 3, 4, {}, 5},
      {"the variables over register 7 with RND", 4, 1, 0, {}, "4\n\n",
       {rnd_vars + " 4",
        "Not taken: register 7 is reserved for RND and RANDOMIZE (registers 7 and 9)", rnd_vars},
       10, 0, {}, 13},
      {"the variables over registers 7 and 9 with RND", 5, 1, 0, {}, "5\n\n",
       {rnd_vars + " 5", "Not taken: registers 7 and 9 are reserved for RND and RANDOMIZE",
        rnd_vars},
       10, 0, {}, 14},
      {"an array over register 9 with RANDOMIZE", 0, 2, 0, {"1"}, "\n9\n\n",
       {rnd_vars, "Memory area for array A([ 10 ]? 9",
        "Not taken: register 9 is reserved for RND and RANDOMIZE (registers 7 and 9)",
        "Memory area for array A([ 10 ]?"},
       10, 0, {"10"}, 11},
      // After variables in 4 to 6 one register fits in 8, two only from 10;
      // the function stack then begins at 12.
      {"RND: the offers pass over 7 and 9", 3, 1, 0, {"0", "1"}, "4\n\n\n",
       {rnd_vars + " 4", "Memory area for array A([ 8 ]?", "Memory area for array B([ 10 ]?"},
       4, 0, {"8", "10"}, 11},
      {"RANDOMIZE: the DATA offer passes over 7 and 9", 2, 2, 2, {}, "4\n\n",
       {rnd_vars + " 4", "Memory area for DATA [ 10 ]?"}, 4, 10, {}, 12},
      // Five stack registers after register 5 would hold 7 and 9.
      {"RND: the function stack passes over 7 and 9", 2, 1, 0, {}, "4\n",
       {rnd_vars + " 4"}, 4, 0, {}, 9},
  };
  for (const Case& c : cases) {
    Pass2Env e(c.keys, 50);
    for (int v = 1; v <= c.variables; ++v) {
      e.add_variable("V" + std::to_string(v));
    }
    e.s().rnd_flag = c.random == 1 ? kTrue : kFalse;
    e.s().randomize_flag = c.random == 2 ? kTrue : kFalse;
    for (int i = 1; i <= c.data_items; ++i) {
      e.add_data(std::to_string(i));
    }
    for (std::size_t a = 0; a < c.arrays.size(); ++a) {
      e.add_array(std::string(1, static_cast<char>('A' + a)) + "(", c.arrays[a], "-1");
    }
    ask_register_base(e.run());
    write_preamble(e.run());
    std::vector<std::string> rows;
    for (int n = 1; n <= 50; ++n) {
      const std::string row = e.row(n);
      if (row.rfind("BASIC", 0) == 0 || row.rfind("Memory", 0) == 0 ||
          row.rfind("Not taken", 0) == 0) {
        rows.push_back(row);
        // The notices stand out in yellow.
        EXPECT_EQ(e.fg(n, 1), row.rfind("Not", 0) == 0 ? 14 : 7) << c.name << " row " << n;
      }
    }
    EXPECT_EQ(rows, c.rows) << c.name;
    EXPECT_EQ(e.s().register_base, c.base) << c.name;
    EXPECT_EQ(e.s().data_pointer_register, c.data_pointer) << c.name;
    for (std::size_t a = 0; a < c.array_bases.size(); ++a) {
      EXPECT_EQ(e.s().ArrayBaseTable(static_cast<int>(a) + 1), c.array_bases[a]) << c.name;
    }
    EXPECT_EQ(e.s().last_register_used, c.last_register_used) << c.name;
    EXPECT_EQ(e.s().error_count, 0) << c.name;
  }
}

// The keys of a moved area and of the areas after it.
TEST(PreambleTest, MovedAreasAndTheStackAfterThem) {
  Pass2Env e("50\n\n");
  e.s().register_base = 4;
  for (const char* v : {"A", "B", "C", "D", "E"}) {
    e.add_variable(v);
  }
  for (const char* item : {"1", "2", "3"}) {
    e.add_data(item);
  }
  e.add_array("A(", "3", "4");
  write_preamble(e.run());
  // DATA in 50 to 53, the array's 20 registers in 54 to 73.
  EXPECT_EQ(e.row(8), "Memory area for array A([ 54 ]?");
  EXPECT_EQ(e.listing(),
            "LBL E' 5 0  STO  50\r\n"
            "1 SUM 50 1  ST* 50\r\n"
            "1 SUM 50 2  ST* 50\r\n"
            "1 SUM 50 3  ST* 50\r\n"
            " 5 0  STO  50\r\n"
            "RTN\r\n"
            "LBL PRT STO 00 5 4 SUM 00 RCL 00 RTN\r\n"
            "LBL ADV 7 3  STO 01 RTN\r\n"
            "LBL DSZ" +
                std::string(kDigitsRoutineKeys));
  EXPECT_EQ(e.s().last_register_used, 73);
}

TEST(PreambleTest, ArrayBaseThatIsNoIntegerIsAskedAgain) {
  Pass2Env e("X1\n2.5\n20\n");
  e.s().register_base = 4;
  e.add_array("A(", "10", "-1");
  write_preamble(e.run());
  EXPECT_EQ(e.row(1), "Memory area for array A([ 4 ]? X1");
  EXPECT_EQ(e.row(2), "Memory area for array A([ 4 ]? 2.5");
  EXPECT_EQ(e.row(3), "Memory area for array A([ 4 ]? 20");
  EXPECT_EQ(e.row(4), "LBL PRT STO 00 2 0 SUM 00 RCL 00 RTN");
  EXPECT_EQ(e.s().ArrayBaseTable(1), "20");
  EXPECT_EQ(e.s().last_register_used, 30);
}

// A negative answer is asked again with the same prompt, at the DATA and
// at the array questions; Enter then takes the default. An array answer is
// digits only: "-0" is asked again too.
TEST(PreambleTest, NegativeAnswersAreAskedAgain) {
  Pass2Env e("-5\n\n-5\n-0\n\n");
  e.s().register_base = 4;
  e.add_variable("X");
  e.add_data("7");
  e.add_array("A(", "2", "-1");
  write_preamble(e.run());
  EXPECT_EQ(e.row(1), "Memory area for DATA [ 5 ]? -5");
  EXPECT_EQ(e.row(2), "Memory area for DATA [ 5 ]?");
  EXPECT_EQ(e.row(7), "Memory area for array A([ 7 ]? -5");
  EXPECT_EQ(e.row(8), "Memory area for array A([ 7 ]? -0");
  EXPECT_EQ(e.row(9), "Memory area for array A([ 7 ]?");
  EXPECT_EQ(e.s().data_pointer_register, 5);
  EXPECT_EQ(e.s().ArrayBaseTable(1), "7");
  EXPECT_EQ(e.listing(),
            "LBL E' 5  STO  5\r\n"
            "1 SUM 5 7  ST* 5\r\n"
            " 5  STO  5\r\n"
            "RTN\r\n"
            "LBL PRT STO 00 7 SUM 00 RCL 00 RTN\r\n"
            "LBL ADV 9  STO 01 RTN\r\n"
            "LBL DSZ" +
                std::string(kDigitsRoutineKeys));
}

// Register numbers are 16-bit: every register the layout places, and every
// default it offers, is 32767 at most. An area that would reach past it is
// a TRANSLATION ERROR that names it and its highest register; the layout
// ends there, and the question whose default would be past 32767 is never
// asked.
TEST(PreambleTest, RegistersPastWhatAnAnswerCanNameEndTheLayout) {
  struct Case {
    const char* name;
    int base;
    int variables;
    int data_items;
    std::vector<std::pair<std::string, std::string>> arrays;  // bounds
    const char* keys;
    std::vector<std::string> rows;  // the screen from row 1
    const char* listing;
  };
  const std::vector<Case> cases = {
      // The packed default of B would be 32768.
      {"A(32763) fills the registers up to 32767",
       4, 0, 0, {{"32763", "-1"}, {"1", "-1"}}, "\n\n",
       {"Memory area for array A([ 4 ]?", "LBL PRT STO 00 4 SUM 00 RCL 00 RTN",
        "^ TRANSLATION ERROR: ARRAY B( UP TO REG 32769, ABOVE 32767"},
       "LBL PRT STO 00 4 SUM 00 RCL 00 RTN\r\n"},
      // The register base answered 32767 and one array.
      {"base 32767 and an array", 32767, 0, 0, {{"10", "-1"}}, "\n",
       {"^ TRANSLATION ERROR: ARRAY A( UP TO REG 32777, ABOVE 32767"}, ""},
      {"base 32767 and two variables", 32767, 2, 0, {}, "",
       {"^ TRANSLATION ERROR: VARIABLES UP TO REG 32768, ABOVE 32767"}, ""},
      // Eight DATA items after the pointer in 32760 would end at 32768.
      {"DATA past 32767", 32760, 0, 8, {}, "\n",
       {"^ TRANSLATION ERROR: DATA AREA UP TO REG 32768, ABOVE 32767"}, ""},
      {"DATA answered 32767", 4, 0, 1, {}, "32767\n",
       {"Memory area for DATA [ 4 ]? 32767",
        "^ TRANSLATION ERROR: DATA AREA UP TO REG 32768, ABOVE 32767"}, ""},
      {"array answered 32767", 4, 0, 0, {{"1", "-1"}}, "32767\n",
       {"Memory area for array A([ 4 ]? 32767",
        "^ TRANSLATION ERROR: ARRAY A( UP TO REG 32768, ABOVE 32767"}, ""},
  };
  for (const Case& c : cases) {
    Pass2Env e(c.keys);
    e.s().register_base = c.base;
    for (int v = 1; v <= c.variables; ++v) {
      e.add_variable("V" + std::to_string(v));
    }
    for (int i = 1; i <= c.data_items; ++i) {
      e.add_data(std::to_string(i));
    }
    for (std::size_t a = 0; a < c.arrays.size(); ++a) {
      e.add_array(std::string(1, static_cast<char>('A' + a)) + "(", c.arrays[a].first,
                  c.arrays[a].second);
    }
    EXPECT_THROW(write_preamble(e.run()), RegistersDoNotFit) << c.name;
    EXPECT_EQ(e.s().error_count, 1) << c.name;
    for (std::size_t n = 0; n < c.rows.size(); ++n) {
      EXPECT_EQ(e.row(static_cast<int>(n) + 1), c.rows[n]) << c.name;
    }
    EXPECT_EQ(e.row(static_cast<int>(c.rows.size()) + 1), "") << c.name;
    EXPECT_EQ(e.listing(), c.listing) << c.name;
  }
}

// The same layouts one register lower fit: 32767 is the last register.
TEST(PreambleTest, AreasThatEndAtRegister32767Fit) {
  Pass2Env arrays("\n\n");
  arrays.s().register_base = 4;
  arrays.add_array("A(", "32762", "-1");
  arrays.add_array("B(", "0", "-1");
  write_preamble(arrays.run());
  EXPECT_EQ(arrays.row(3), "Memory area for array B([ 32767 ]?");
  EXPECT_EQ(arrays.s().last_register_used, 32767);
  EXPECT_EQ(arrays.s().error_count, 0);

  Pass2Env variables;
  variables.s().register_base = 32767;
  variables.add_variable("X");
  write_preamble(variables.run());
  EXPECT_EQ(variables.s().last_register_used, 32767);
  EXPECT_EQ(variables.s().error_count, 0);

  Pass2Env data("\n");
  data.s().register_base = 32760;
  for (int i = 1; i <= 7; ++i) {
    data.add_data(std::to_string(i));
  }
  write_preamble(data.run());
  EXPECT_EQ(data.row(1), "Memory area for DATA [ 32760 ]?");
  EXPECT_EQ(data.s().last_register_used, 32767);
  EXPECT_EQ(data.s().error_count, 0);
}

TEST(PreambleTest, ArraySizesAndRoutineLabels) {
  Pass2Env e("\n\n\n");
  e.s().register_base = 4;
  e.add_array("B(", "3", "4");    // 20 registers: 4 to 23
  e.add_array("C(", "10", "-1");  // 11 registers: 24 to 34
  e.add_array("D(", "10", "10");  // 121 registers: 35 to 155
  write_preamble(e.run());
  EXPECT_EQ(e.row(1), "Memory area for array B([ 4 ]?");
  EXPECT_EQ(e.row(3), "Memory area for array C([ 24 ]?");
  EXPECT_EQ(e.row(5), "Memory area for array D([ 35 ]?");
  EXPECT_EQ(e.s().last_register_used, 155);
  EXPECT_EQ(e.listing(),
            "LBL PRT STO 00 4 SUM 00 RCL 00 RTN\r\n"
            "LBL ADV STO 00 2 4 SUM 00 RCL 00 RTN\r\n"
            "LBL DSZ STO 00 3 5 SUM 00 RCL 00 RTN\r\n"
            "LBL WRT 1 5 5  STO 01 RTN\r\n"
            "LBL =" +
                std::string(kDigitsRoutineKeys));
}

// The routine labels count down from PRT and pass over RTN, which no single
// key gives: the eighth array's routine is R/S.
TEST(PreambleTest, RoutineLabelsOfTenArrays) {
  Pass2Env e(std::string(10, '\n'));
  e.s().register_base = 4;
  for (const char* name : {"A(", "B(", "C(", "D(", "E(", "F(", "G(", "H(", "I(", "J("}) {
    e.add_array(name, "0", "-1");
  }
  write_preamble(e.run());
  std::string labels;
  for (int a = 1; a <= 10; ++a) {
    labels += array_routine_key(e.s(), a) + " ";
  }
  EXPECT_EQ(labels, "PRT ADV DSZ WRT = +/- . R/S LST PI ");
  EXPECT_EQ(stack_routine_key(e.s()), "DMS");
  EXPECT_EQ(digit_routine_key(e.s()), "IFF");
  EXPECT_EQ(free_label_count(e.s()), 59);
}

TEST(PreambleTest, MoreJumpTargetsThanFreeLabelsIsOneTranslationError) {
  Pass2Env e("\n");
  e.s().register_base = 4;
  e.add_array("A(", "3", "-1");
  for (int k = 1; k <= 69; ++k) {
    e.add_jump_target(std::to_string(k * 10));
  }
  write_preamble(e.run());
  EXPECT_EQ(e.s().error_count, 1);
  EXPECT_EQ(e.row(5), "^ TRANSLATION ERROR: 69 JUMP TARGETS, 68 LABELS");
  // The last free label lies just below the digit-count routine's label.
  EXPECT_TRUE(label_lookup(e.run(), "GTO ", "680"));
  EXPECT_FALSE(label_lookup(e.run(), "GTO ", "690"));
  e.s().line_count = 1;
  e.set_line("690 REM", {"690", "REM"});
  translate_line(e.run());
  const std::string l = e.listing();
  EXPECT_NE(l.find("GTO WRT\r\n\r\n{BASIC line #690}\r\nNOP\r\n"), std::string::npos);
  EXPECT_EQ(digit_routine_key(e.s()), "DSZ");
}

TEST(PreambleTest, AsManyJumpTargetsAsFreeLabelsIsNoError) {
  Pass2Env e;
  for (int k = 1; k <= 69; ++k) {
    e.add_jump_target(std::to_string(k));
  }
  write_preamble(e.run());
  EXPECT_EQ(e.s().error_count, 0);
  EXPECT_TRUE(label_lookup(e.run(), "GTO ", "69"));
  EXPECT_NE(e.listing().find("GTO DSZ\r\n"), std::string::npos);
}

}  // namespace
}  // namespace zyl59::test
