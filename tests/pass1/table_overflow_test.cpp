/*
 * Checks that each fixed-size table of pass one raises RuntimeFailure number 9 on exactly the
 * entry past its limit. The tables covered are variables, arrays, images, data items, user
 * functions, jump targets, FOR and WHILE nesting, and WEND exits. expect_failure_on_last feeds
 * every line but the last to one MemoryRun and requires them to pass without errors. It then
 * requires the last line to throw. An optional callback then reads the counts the failure left,
 * showing that each table stopped at its limit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pass1/pass1.h"
#include "tests/pass1/pass1_support.h"

namespace zyl59::test {
namespace {

// Feeds the lines; the last one, and only the last one, must end the run
// with runtime failure 9.
void expect_failure_on_last(const std::vector<std::string>& lines,
                            const std::function<void(const RunState&)>& after = {}) {
  MemoryRun m("", 50);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    feed(m, lines[i]);
  }
  // If an earlier line already reported an error, the failure could not be pinned on the last
  // line, so the test stops here.
  ASSERT_EQ(m.state().error_count, 0);
  try {
    feed(m, lines.back());
    // Reached only when feed returned normally, meaning the table took one entry too many.
    ADD_FAILURE() << "no failure on " << lines.back();
  } catch (const RuntimeFailure& e) {
    EXPECT_EQ(e.number, 9);
  }
  // The callback runs after the catch, so it sees the state the failure left behind.
  if (after) {
    after(m.state());
  }
}

// Prefixes line numbers 1 to n; numbered(2, f) gives "1 " + f(1) and "2 " + f(2).
std::vector<std::string> numbered(int n, const std::function<std::string(int)>& body) {
  std::vector<std::string> v;
  for (int i = 1; i <= n; ++i) {
    v.push_back(std::to_string(i) + " " + body(i));
  }
  return v;
}

TEST(TableOverflowTest, Variable101) {
  expect_failure_on_last(numbered(101, [](int i) { return "LET A" + std::to_string(i) + " = 1"; }),
                         [](const RunState& s) { EXPECT_EQ(s.variable_count, 100); });
}

TEST(TableOverflowTest, HiddenVariable101) {
  // Ninety-nine LET targets come first; the DEF line's own names then take the table past 100.
  auto lines = numbered(99, [](int i) { return "LET A" + std::to_string(i) + " = 1"; });
  lines.push_back("100 DEF FNA(X,Y) = X");
  expect_failure_on_last(lines);
}

TEST(TableOverflowTest, Array11ByDim) {
  // DIM A(3) through DIM K(3): eleven letters, so the eleventh array fails.
  auto lines = numbered(11, [](int i) { return "DIM " + std::string(1, static_cast<char>('A' + i - 1)) + "(3)"; });
  expect_failure_on_last(lines, [](const RunState& s) { EXPECT_EQ(s.array_count, 10); });
}

TEST(TableOverflowTest, Array11ByFirstUse) {
  auto lines = numbered(10, [](int i) { return "DIM " + std::string(1, static_cast<char>('A' + i - 1)) + "(3)"; });
  // K was never dimensioned, so its first use makes an eleventh array entry.
  lines.push_back("20 LET X = K(1)");
  expect_failure_on_last(lines);
}

// Every line is an image line, so the 21st image fails.
TEST(TableOverflowTest, Image21) {
  expect_failure_on_last(numbered(21, [](int) { return ": ###,###.####"; }),
                         [](const RunState& s) { EXPECT_EQ(s.image_count, 20); });
}

TEST(TableOverflowTest, DataItem101) {
  // Forty items (with their commas) fit in one line's tokens.
  std::string forty = "DATA 1";
  for (int i = 2; i <= 40; ++i) {
    forty += ",1";
  }
  std::string twenty = "DATA 1";
  for (int i = 2; i <= 20; ++i) {
    twenty += ",1";
  }
  expect_failure_on_last({"10 " + forty, "20 " + forty, "30 " + twenty, "40 DATA 7"},
                         [](const RunState& s) { EXPECT_EQ(s.data_item_count, 100); });
}

// FNA to FNZ fill 26 entries, and FNA1 is a 27th distinct name.
TEST(TableOverflowTest, UserFunction27) {
  auto lines = numbered(26, [](int i) {
    return std::string("DEF FN") + static_cast<char>('A' + i - 1) + "(X) = X";
  });
  lines.push_back("27 DEF FNA1(X) = X");
  expect_failure_on_last(lines, [](const RunState& s) { EXPECT_EQ(s.user_function_count, 26); });
}

// Each GOTO names a different target, 1001 to 1101, so the 101st distinct target fails.
TEST(TableOverflowTest, JumpTarget101) {
  expect_failure_on_last(numbered(101, [](int i) { return "GOTO " + std::to_string(1000 + i); }),
                         [](const RunState& s) { EXPECT_EQ(s.jump_target_count, 100); });
}

// No NEXT closes any loop, so the eleventh FOR is eleven deep.
TEST(TableOverflowTest, ForNested11) {
  expect_failure_on_last(numbered(11, [](int i) { return "FOR I" + std::to_string(i) + " = 1 TO 2"; }));
}

TEST(TableOverflowTest, WhileNested11) {
  expect_failure_on_last(numbered(11, [](int) { return "WHILE A < 1"; }));
}

// Fifty-one WHILE/WEND pairs give 102 lines; the failure comes only at END, the 103rd line.
TEST(TableOverflowTest, ExitOfThe51stWhile) {
  std::vector<std::string> lines;
  int n = 0;
  for (int i = 1; i <= 51; ++i) {
    lines.push_back(std::to_string(++n) + " WHILE A < 1");
    lines.push_back(std::to_string(++n) + " WEND");
  }
  lines.push_back(std::to_string(++n) + " END");
  expect_failure_on_last(lines);
}

// With 50 pairs the lines run to 100, and END takes number 101.
TEST(TableOverflowTest, FiftyWhilesFit) {
  MemoryRun m;
  int n = 0;
  for (int i = 1; i <= 50; ++i) {
    feed(m, std::to_string(++n) + " WHILE A < 1");
    feed(m, std::to_string(++n) + " WEND");
  }
  feed(m, std::to_string(++n) + " END");
  // Entry 50 of the WEND exit table holds END's line number, here "101".
  EXPECT_EQ(m.state().WendExitTable(50), std::to_string(n));
  EXPECT_EQ(m.state().error_count, 0);
}

}  // namespace
}  // namespace zyl59::test
