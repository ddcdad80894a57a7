// What the calculator holds pending while it runs keys, and the registers
// the keys write. It can hold at most 9 open parentheses and at most 8
// pending operations (an operator waiting for its right operand) at once:
// one more makes the display flash and the program goes on with wrong
// values. What a called routine holds pending counts on top of what is
// pending where it is called.
#pragma once

#include <optional>
#include <string_view>

#include "tables/run.h"

namespace zyl59 {

inline constexpr int kMaxPendingParentheses = 9;
inline constexpr int kMaxPendingOperations = 8;

// What keys need of the calculator, run from nothing pending.
struct KeysMeasure {
  // The most parentheses and the most operations pending at once.
  int parentheses = 0;
  int operations = 0;
  // The registers 1 to 3 that the keys may write, and whether they clear
  // them all (LabelWriteTable bits).
  int writes = 0;
};

// Measures keys as the finished listing holds them: every line as pass
// three rewrites it, which only ever drops brackets.
// - A "(" word opens a parenthesis, a ")" word closes one, "=" and "CLR"
//   end all of them.
// - "+" and "-" are operations of the lowest level, "*" and "/" of the
//   next, "Y^X" (the power, and the root after INV) of the highest. An
//   operation first completes those of the same or a higher level pending
//   inside the innermost open parenthesis, then waits itself. A ")"
//   completes those inside it, "=" and "CLR" all of them.
// - STO, EXC, SUM (INV SUM too), DSZ and the increment and decrement
//   OP 2n and OP 3n write their register; CMS clears all. The function
//   stack's push (OP 21 ST* 01) and the pop that matches it (OP 31) leave
//   register 1 as it was.
// - At "SBR k", and at a user key (A to E, A' to E') pressed in the
//   program, what the code at label k needs itself (its LabelDepthTable,
//   LabelOperationTable and LabelWriteTable entries) comes on top of
//   what is pending; a routine of a library program ("PGM nn" before the
//   SBR) is taken to need nothing.
// The operands of a key, as the optimizer's rewrites know them (the label
// after a jump, the flag or register and the label after IFF and DSZ, the
// program number after PGM), are no keys: a label key "(", ")", "+" or
// "=" opens, closes or waits for nothing.
KeysMeasure measure_keys(const RunState& s, std::string_view keys);

// Notes in the label tables, for every "LBL k" of the keys (the support
// routines at the head of the listing), what the code from that label to
// the next needs.
void note_routine_measures(RunState& s, std::string_view keys);

// Notes that user function f (its DEF line's label) needs at least what
// one of its lines measured: the most of the pending counts, and every
// register written.
void note_function_measure(RunState& s, int f, const KeysMeasure& m);

// Translates the current line's statement with translate when its keys
// need at most 9 parentheses and 8 operations pending at once and its
// translator found a sound keying. The keys are first tried with nothing
// shown or written and the state put back afterwards; the statement is
// then translated as it would be without the check, so its listing and
// screen output are unchanged. A statement that needs more writes no
// keys: it is translated with its keys withheld (its other effects and its
// own error reports stay) and a TRANSLATION ERROR follows.
// Returns the statement's measure; nothing when it was refused, or when
// the trial met a failure that ends the run (the translation then meets
// it again).
std::optional<KeysMeasure> translate_within_limits(Run& r, void (*translate)(Run&));

}  // namespace zyl59
