/*
 * Tests integer and text entry on the console, fed keystrokes from a MemoryRun, and the bounded
 * key queue. integer_entry_valid judges each partial answer, so read_integer refuses any key that
 * would make the text invalid and never echoes it.
 */
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/key_queue.h"
#include "tests/support/memory_run.h"

namespace zyl59::console {
namespace {

TEST(IntegerEntryTest, FilterAndValues) {
  struct Case {
    const char* text;
    bool valid;
    int value;
  };
  // Partial texts such as "-" and "&H" are valid with value 0; "&HFFFF" reads as 16-bit -1, while
  // "&H10000" no longer fits.
  const Case cases[] = {
      {"", true, 0},          {"-", true, 0},          {"32767", true, 32767},
      {"32768", false, 0},    {"-32768", true, -32768}, {"-32769", false, 0},
      {"12a", false, 0},      {"&H", true, 0},          {"&HFF", true, 255},
      {"&hff", true, 255},    {"&HFFFF", true, -1},     {"&H10000", false, 0},
      {"&O17", true, 15},     {"&O8", false, 0},        {"&B101", true, 5},
      {"&B2", false, 0},      {"&X1", false, 0},        {"--1", false, 0},
      {"007", true, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(integer_entry_valid(c.text), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(integer_entry_value(c.text), c.value) << c.text;
    }
  }
}

TEST(IntegerEntryTest, RefusedKeysAreNotTakenOrEchoed) {
  // After 3276, the 8 and the 9 would pass 32767 and the x is no digit.
  test::MemoryRun m("327689x\n");
  // After 3276 the keys 8, 9 and x are each refused, and the newline ends the answer.
  EXPECT_EQ(m.con().read_integer("? ", false), 3276);
  EXPECT_EQ(m.row(1), "? 3276");
}

TEST(IntegerEntryTest, EmptyAnswerIsZeroAndCursorRules) {
  test::MemoryRun m("\n42\n");
  m.con().print("Q");
  // With true the cursor stays on the answer's row, after "Q? " at column 4; with false it moves
  // to the next row.
  EXPECT_EQ(m.con().read_integer("? ", true), 0);
  EXPECT_EQ(m.con().cursor_row(), 1);
  EXPECT_EQ(m.con().cursor_column(), 4);
  m.con().line_end();
  EXPECT_EQ(m.con().read_integer("? ", false), 42);
  EXPECT_EQ(m.con().cursor_row(), 3);
  EXPECT_EQ(m.row(2), "? 42");
}

TEST(TextEntryTest, BackspaceEditsTheAnswer) {
  // The backspace removes the x before c is typed.
  test::MemoryRun m("abx\bc\n");
  EXPECT_EQ(m.con().read_text("name ? ", false), "abc");
  EXPECT_EQ(m.row(1), "name ? abc");
}

TEST(TextEntryTest, ExhaustedKeysStopTheRun) {
  test::MemoryRun m("ab");
  // Keys running out before a newline throw StopRequest.
  EXPECT_THROW(m.con().read_text("? ", false), StopRequest);
}

TEST(KeyQueueTest, FifoAndLimitOfFifteen) {
  KeyQueue q;
  for (int k = 1; k <= 20; ++k) {
    // Pushes past fifteen keys return false and are dropped; the first fifteen come back in order.
    EXPECT_EQ(q.push(k), k <= 15);
  }
  EXPECT_EQ(q.size(), 15u);
  for (int k = 1; k <= 15; ++k) {
    EXPECT_EQ(q.poll(), k);
  }
  EXPECT_FALSE(q.poll().has_value());
  q.push(3);
  q.clear();
  EXPECT_FALSE(q.poll().has_value());
}

}  // namespace
}  // namespace zyl59::console
