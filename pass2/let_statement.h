// LET: one right-hand side assigned to one or more targets (scalars, array
// elements, flags), and the join of two text values with "&".
#pragma once

#include <string>

#include "tables/run.h"

namespace zyl59 {

// What parse_let_targets finds besides the LetTargetTable.
struct LetLine {
  // Position of the last "=" token; the right-hand side begins after it.
  int last_equals_position = 0;
  // "$" when the type scan meets a token holding "$", else "*".
  std::string right_hand_side_type = "*";
};

// Splits the current LET line into its targets: record n of the
// LetTargetTable holds target n's name token (field 0), the position of its
// first token (field 1) and of the token before its "=" (field 2), both as
// number text; LET target count is the number of targets. Empties lookup
// name. A tenth target lies outside the table (runtime failure 9).
LetLine parse_let_targets(Run& r);

// The keys of a text join L & R written after "( ( ( ": they open one
// parenthesis more and close it and the last two of those three, leaving
// the first for the store: L * 10^dR + R, dR the even digit count of R,
// cut to its first 10 digits (5 characters).
// first is the right-hand side's first position, amp that of the "&".
void emit_join_keys(Run& r, int first, int amp);

}  // namespace zyl59
