/*
 * Finds a flag variable's FlagTable index and, with the NOT flag set, swaps the relational
 * operator for its opposite so a condition can be tested inverted.
 */
#include "pass2/conditions.h"

namespace zyl59 {

void find_flag(Run& r) {
  RunState& s = r.s;
  s.flag_number = -1;
  // The range check stops the search at index 9 even when the flag count is higher.
  for (int k = 0; k < s.flag_count && CheckedTable<std::string, 0, 9>::in_range(k); ++k) {
    if (s.FlagTable(k) == s.lookup_name) {
      s.flag_number = k;
      return;
    }
  }
}

void negate_relation(Run& r) {
  RunState& s = r.s;
  if (s.not_flag != kTrue) {
    return;
  }
  static const struct {
    const char* relation;
    const char* opposite;
  } kOpposites[] = {{">=", "<"}, {"<", ">="}, {"=", "<>"}, {"<>", "="}, {"<=", ">"}, {">", "<="}};
  for (const auto& o : kOpposites) {
    if (s.relational_operator == o.relation) {
      s.relational_operator = o.opposite;
      return;
    }
  }
}

}  // namespace zyl59
