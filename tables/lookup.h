// Searches of the symbol tables by name, shared by both passes.
#pragma once

#include <string_view>

#include "tables/run_state.h"

namespace zyl59 {

// The number of the first array whose name field (the name with its "(")
// is name; 0 when there is none.
int array_number(const RunState& s, std::string_view name);
// The number of the first user function, 1 to user function count, whose
// name field (the name with its "(") is name; 0 when there is none.
int user_function_number(const RunState& s, std::string_view name);
// One of the 17 built-in function tokens ("SIN(", "CHR$(", ...).
bool is_built_in_function(const RunState& s, std::string_view name);

}  // namespace zyl59
