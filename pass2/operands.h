// The operands of comparisons and loops: a value that a store, an exchange
// with T or a test key acts on.
#pragma once

#include <string_view>

#include "tables/run.h"

namespace zyl59 {

// Writes the value of tokens first .. last of the current line. STO, X:T,
// GE and EQ take the last number keyed, not a pending operation, so an
// operand of more than one token is written inside "( " and the closing
// piece (" )" unless given); a one-token or empty operand is written as
// the expression translator keys it. Returns true when it was enclosed.
bool translate_operand(Run& r, int first, int last, std::string_view closing = " )");

// Writes the piece, with a blank in front when the open listing line does
// not end with one, so that the piece stays a word of its own (a quoted
// literal's codes end without a blank).
void emit_separated(Run& r, std::string_view piece, int line_end = 0);

}  // namespace zyl59
