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
// PrinterCodeTable from the built-in list, in that order, and the
// LabelSequenceTable from the key mnemonics.
void load_data_tables(RunState& s);

// One of the 82 key mnemonics of the KeyMnemonicTable.
bool is_key_mnemonic(std::string_view word);

// A key mnemonic that one key of the keyboard gives, so that it can follow
// LBL, GTO or SBR as a label when a person keys the listing: not a merged
// step (STO Ind and the like, RTN for INV SBR) and not HIR, which no key
// gives.
bool is_keyable_label(std::string_view key);

}  // namespace zyl59
