/*
 * Linear name searches over the RunState symbol tables. Each scan returns at its first match, so a
 * repeated name resolves to its lowest number.
 */
#include "tables/lookup.h"

namespace zyl59 {

namespace {

// Only entries 1 to 17 of FunctionNameTable are searched; entries 18 to 20 are not.
constexpr int kBuiltInFunctionCount = 17;

}  // namespace

int array_number(const RunState& s, std::string_view name) {
  for (int a = 1; a <= s.array_count; ++a) {
    if (s.ArrayTable(a, 0) == name) {
      return a;
    }
  }
  return 0;
}

int user_function_number(const RunState& s, std::string_view name) {
  for (int f = 1; f <= s.user_function_count; ++f) {
    if (s.UserFunctionTable(f, 0) == name) {
      return f;
    }
  }
  return 0;
}

bool is_built_in_function(const RunState& s, std::string_view name) {
  for (int i = 1; i <= kBuiltInFunctionCount; ++i) {
    if (s.FunctionNameTable(i) == name) {
      return true;
    }
  }
  return false;
}

}  // namespace zyl59
