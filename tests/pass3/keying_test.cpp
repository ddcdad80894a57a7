// Whether a listing keys word by word as written, and the optimizer rule
// that writes a one-digit register with two digits before a digit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "pass3/keying.h"
#include "pass3/rewrite_rules.h"
#include "tests/support/kv4_runner.h"

namespace zyl59 {
namespace {

TEST(KeyingTest, ListingsThatKeyAsWritten) {
  for (const char* listing : {
           "LBL PRT 5 STO 01 RTN\r\n\r\n{BASIC line #10}\r\nLBL A\r\n3 STO 04\r\n",
           "STO 04 3 RTN",
           "STO 4 + 3",            // a key that is no digit ends the register
           "RCL 12 SUM 7 RCL 07",  // a one-digit register before a key
           "DSZ 4 B\r\nDSZ 02 C",  // DSZ takes one digit, "02" keyed as 2
           "IFF 00 X:T\r\nINV IFF 9 INV",
           "INV STF 09\r\nFIX 7\r\nINV ENG INV FIX",
           "GTO INV\r\nSBR LNX\r\nINV GE =\r\nEQ (",
           "OP 05 PGM 15 SBR DMS",
           "1 0 EQ C\r\n",
           "",
       }) {
    EXPECT_EQ(keying_faults(listing), std::vector<std::string>()) << listing;
  }
}

TEST(KeyingTest, EachFaultIsNamed) {
  const struct {
    const char* listing;
    std::vector<std::string> faults;
  } cases[] = {
      {"LBL A STO 4 3 RTN",
       {"STO 4 3: the digit after it becomes the register's second digit"}},
      // Across the end of a line: a person keys the words in one stream.
      {"( RCL 5 + 2 ) SUM 4\r\n\r\n{BASIC line #20}\r\n3 STO 05",
       {"SUM 4 3: the digit after it becomes the register's second digit"}},
      {"EX* 1 2 PD* 3 4 OP 1 0 PGM 1 5",
       {"EX* 1 2: the digit after it becomes the register's second digit",
        "PD* 3 4: the digit after it becomes the register's second digit",
        "OP 1 0: the digit after it becomes the register's second digit",
        "PGM 1 5: the digit after it becomes the register's second digit"}},
      {"STO 100", {"STO 100: the key takes two digits"}},
      {"DSZ 14 C'", {"DSZ 14: the key takes one digit"}},
      {"INV IFF 10 A", {"IFF 10: the key takes one digit"}},
      {"STF 12\r\nFIX 10", {"STF 12: the key takes one digit", "FIX 10: the key takes one digit"}},
      {"LBL ST*", {"LBL ST*: the label is no single key"}},
      {"GTO RTN\r\nSBR HIR\r\nINV EQ GO*",
       {"GTO RTN: the label is no single key", "SBR HIR: the label is no single key",
        "EQ GO*: the label is no single key"}},
      {"DSZ 4 PD*", {"DSZ 4 PD*: the label is no single key"}},
      // A bare two-digit word is no key: a person keys two steps.
      {"10 EQ C", {"10: no key"}},
      {"( RCL 04 + FOO )", {"FOO: no key"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keying_faults(c.listing), c.faults) << c.listing;
  }
}

// Every optimized listing of the whole-program fixtures (the listings of
// pass two alone, ".pre.SOA", are not keyed) and of the examples, compiled
// with the default answers, keys as written.
TEST(KeyingTest, TheFixturesAndTheExamplesKeyAsWritten) {
  namespace fs = std::filesystem;
  int listings = 0;
  for (const char* folder : {"fixtures/computed", "fixtures/remaining"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(TESTS_DIR) / folder)) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() != ".SOA" || name.find(".pre.") != std::string::npos) {
        continue;
      }
      ++listings;
      EXPECT_EQ(keying_faults(test::read_crlf_file(entry.path().string())),
                std::vector<std::string>())
          << name;
    }
  }
  EXPECT_GE(listings, 12);
  int examples = 0;
  for (const auto& entry : fs::directory_iterator(EXAMPLES_DIR)) {
    if (entry.path().extension() != ".BAS") {
      continue;
    }
    ++examples;
    const std::string stem = entry.path().stem().string();
    test::Kv4Folder f;
    f.write(stem + ".BAS", test::read_crlf_file(entry.path().string()));
    const auto r = f.run({stem}, std::string(30, '\n'));
    EXPECT_EQ(r.status, 0) << stem << "\n" << r.text();
    EXPECT_EQ(keying_faults(r.file(stem + ".SOA")), std::vector<std::string>()) << stem;
  }
  EXPECT_GE(examples, 2);
}

TEST(WidenOperandsBeforeDigitsTest, OneDigitRegistersBeforeADigitGetTwo) {
  const struct {
    const char* before;
    const char* after;
  } cases[] = {
      {"LBL A STO 4 3 RTN", "LBL A STO 04 3 RTN"},
      {"RC* 9 1 + SUM 5 . 5", "RC* 09 1 + SUM 5 . 5"},
      {"INV SUM 4 1 PRD 7 2 EXC 3 0", "INV SUM 04 1 PRD 07 2 EXC 03 0"},
      {"ST* 2 5 SM* 1 1 EX* 6 6 PD* 8 8", "ST* 02 5 SM* 01 1 EX* 06 6 PD* 08 8"},
      // Two digits, a key after the register, the line's end: unchanged.
      {"STO 12 3 STO 4 + 3 STO 4", "STO 12 3 STO 4 + 3 STO 4"},
      // A label that reads like a register key is no key: GTO STO 4 3 jumps
      // to label STO, then keys 4 and 3.
      {"GTO STO 4 3", "GTO STO 4 3"},
      // Keys of one digit (FIX, STF, IFF, DSZ) keep theirs.
      {"FIX 7 5 STF 0 3", "FIX 7 5 STF 0 3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(widen_operands_before_digits(c.before), c.after) << c.before;
  }
  // The whole optimizer: the brackets of a one-digit body go first, then
  // the store before it gets two digits.
  EXPECT_EQ(optimize_line("STO 4 (  3   ) RTN"), "STO 04 3 RTN");
  EXPECT_EQ(optimize_line("STO  14 (  3   ) RTN"), "STO 14 3 RTN");
}

}  // namespace
}  // namespace zyl59
