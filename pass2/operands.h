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

// True when tokens first .. last call a user function whose call runs the
// body of a multi-line function (a function defined before, as pass two
// has translated the DEF lines so far). Such a body's own IF, WHILE, NEXT
// or ON..GOTO changes the t register.
bool calls_multi_line_function(const RunState& s, int first, int last);

// The two operands of a test that compares the display with t as the keys
// first, " X:T ", second would (first in t, second in the display):
// - those very keys when the second operand calls no multi-line function;
// - second, " X:T ", first when the test is symmetric (EQ) and only the
//   second calls one;
// - otherwise "( " first " - " second " ) X:T 0": t holds first - second
//   and the display 0, which the same test compares as it would compare
//   second with first, and no call runs between X:T and the test.
void emit_compared_operands(Run& r, int first_a, int last_a, int first_b, int last_b,
                            bool symmetric_test);

// Writes the piece, with a blank in front when the open listing line does
// not end with one, so that the piece stays a word of its own (a quoted
// literal's codes end without a blank).
void emit_separated(Run& r, std::string_view piece, int line_end = 0);

}  // namespace zyl59
