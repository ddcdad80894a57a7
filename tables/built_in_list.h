// The 218 constant texts the built-in tables are filled from, and the
// start-up routine that loads them.
#pragma once

#include <array>
#include <string_view>

#include "tables/run_state.h"

namespace zyl59 {

inline constexpr int kBuiltInListSize = 218;
extern const std::array<std::string_view, kBuiltInListSize> kBuiltInList;

// Fills ErrorMessageTable, FunctionNameTable, KeyMnemonicTable and
// PrinterCodeTable from the built-in list, in that order.
void load_data_tables(RunState& s);

}  // namespace zyl59
