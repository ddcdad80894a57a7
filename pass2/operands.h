// The operands of comparisons and loops: a value that a store, an exchange
// with T or a test key acts on.
#pragma once

#include <string>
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

// The registers 1 to 3 that tokens first .. last may write through the
// user functions they call (LabelWriteTable bits): what the functions'
// lines translated so far write, with the routines those call in turn.
int registers_written_by_calls(const RunState& s, int first, int last);

// True when a register that a statement holds (2 or 3) must wait on the
// function stack instead while tokens first .. last are computed, because
// a routine they call may write it. When such a routine may change the
// stack's pointer in register 1 too, no keying holds the value: the
// statement's no sound keying flag is set.
bool hold_on_function_stack(RunState& s, int first, int last, int held_register);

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

// True when tokens first .. last read a value of the program that a
// statement can change: a variable, an array element, a user function's
// result (its body may read any), RND (the seed).
bool reads_program_values(const RunState& s, int first, int last);

// The operands of a comparison of the left operand with the right one by
// the relation op (">=", "<", "=", "<>", ">" or "<="), as the test of op
// (GE for ">=" and "<=", INV GE for "<" and ">", EQ, INV EQ) compares the
// display with t. For ">=", "<", "=" and "<>" the right operand is keyed
// first, for ">" and "<=" the left one (emit_compared_operands), unless an
// operand calls a multi-line function, which may change what the other
// reads: the left one is then computed first, as written, in
// "( left - right ) X:T 0", with +/- after the ")" where the test needs
// right - left in t ("=" and "<>" do not, nor the form left, " X:T ",
// right when the right operand calls no multi-line function). Returns
// false, writing nothing, for any other op.
bool emit_relation_operands(Run& r, const std::string& op, int left_first, int left_last,
                            int right_first, int right_last);

// Writes the piece, with a blank in front when the open listing line does
// not end with one, so that the piece stays a word of its own (a quoted
// literal's codes end without a blank).
void emit_separated(Run& r, std::string_view piece, int line_end = 0);

}  // namespace zyl59
