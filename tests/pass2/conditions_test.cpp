/*
 * Tests negate_relation and find_flag: each case sets fields of a MemoryRun's state, runs the
 * routine on it and reads the result back from the same state.
 */
#include "pass2/conditions.h"

#include <gtest/gtest.h>

#include "tests/support/memory_run.h"

namespace zyl59 {
namespace {

// With not_flag kTrue each of the six relations turns into its opposite, while the empty text and
// "=<" come back unchanged; with kFalse the relation stays as it was.
TEST(ConditionsTest, NegateRelation) {
  const struct {
    const char* relation;
    int not_flag;
    const char* result;
  } cases[] = {{">=", kTrue, "<"},  {"<", kTrue, ">="}, {"=", kTrue, "<>"}, {"<>", kTrue, "="},
               {"<=", kTrue, ">"},  {">", kTrue, "<="}, {"", kTrue, ""},    {"=<", kTrue, "=<"},
               {">=", kFalse, ">="}, {"<", kFalse, "<"}};
  for (const auto& c : cases) {
    test::MemoryRun m;
    m.state().relational_operator = c.relation;
    m.state().not_flag = c.not_flag;
    negate_relation(m.run());
    EXPECT_EQ(m.state().relational_operator, c.result) << c.relation;
  }
}

TEST(ConditionsTest, FindFlag) {
  test::MemoryRun m;
  RunState& s = m.state();
  s.FlagTable(0) = "A%";
  s.FlagTable(1) = "B%";
  s.FlagTable(2) = "C%";
  s.FlagTable(3) = "F%";
  s.flag_count = 4;
  const struct {
    const char* name;
    int flag;
  } cases[] = {{"A%", 0}, {"F%", 3}, {"THEN", -1}, {"G%", -1}, {"", -1}};
  for (const auto& c : cases) {
    s.lookup_name = c.name;
    find_flag(m.run());
    EXPECT_EQ(s.flag_number, c.flag) << c.name;
  }
  // Ten flag names (the tenth an error in pass one) are all searched.
  for (int k = 0; k < 10; ++k) {
    s.FlagTable(k) = "F" + std::to_string(k) + "%";
  }
  s.flag_count = 10;
  s.lookup_name = "F9%";
  find_flag(m.run());
  EXPECT_EQ(s.flag_number, 9);
}

}  // namespace
}  // namespace zyl59
