// What the calculator holds pending while it runs keys, and the registers
// the keys write. It can hold at most 9 open parentheses and at most 8
// pending operations (an operator waiting for its right operand) at once:
// one more makes the display flash and the program goes on with wrong
// values. It keeps 6 return addresses: a seventh call while six are
// pending loses the oldest, and a return goes to the wrong place. What a
// called routine holds pending counts on top of what is pending where it
// is called. The function stack's registers follow the last register
// used; the calculator has none above register 99.
#pragma once

#include <optional>
#include <string_view>

#include "tables/run.h"

namespace zyl59 {

inline constexpr int kMaxPendingParentheses = 9;
inline constexpr int kMaxPendingOperations = 8;
inline constexpr int kMaxReturnAddresses = 6;
inline constexpr int kHighestCalculatorRegister = 99;
// The parentheses that the Master Library's random-number routine (program
// 15, label DMS, which RND calls) opens of its own: called with 6 pending
// it is right, with 7 the display flashes.
inline constexpr int kLibraryRandomParentheses = 3;

// What keys need of the calculator, run from nothing pending.
// The counts of CodeNeeds: the most parentheses and operations pending at
// once; the registers 1 to 3 that the keys may write, whether they clear
// them all, and whether they use the printer (LabelWriteTable bits); the
// most return addresses pending at once (the deepest chain of calls); the
// most registers of the function stack filled at once. Besides them:
struct KeysMeasure : CodeNeeds {
  // A routine that uses the printer is called while the keys hold a print
  // line: quarters loaded and not cleared yet, or a display format set.
  bool printer_call_in_line = false;
  // A routine that ends every pending parenthesis and operation (its CLR)
  // is called while the keys hold some pending.
  bool pending_work_ended_by_call = false;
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
//   OP 2n and OP 3n write their register; CMS clears all. "=" and "CLR"
//   end the pending work of a caller too (kEndsPendingWork). The function
//   stack's push (OP 21 ST* 01) fills one more of its registers until the
//   pop that matches it (OP 31); the two leave register 1 as it was.
// - PRT, ADV, LST, OP 00 to OP 08, FIX and ENG use the printer. OP 01 to
//   OP 04 load quarters, which hold a print line until OP 00 clears them;
//   FIX and ENG set a display format, which holds it until INV FIX and
//   INV ENG end them.
// - At "SBR k", and at a user key (A to E, A' to E') pressed in the
//   program, one return address is pending while the code at label k runs,
//   and what that code needs itself (its LabelDepthTable,
//   LabelOperationTable, LabelWriteTable, LabelCallTable and
//   LabelStackTable entries) comes on top of what is pending; a routine of
//   a library program ("PGM nn" before the SBR) is taken to need its
//   return address and, for the random-number routine (PGM 15 SBR DMS),
//   its own parentheses, nothing more.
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
// one of its lines measured: the most of the pending counts, of the chain
// of calls and of the function stack, and every register written and the
// printer.
void note_function_measure(RunState& s, int f, const KeysMeasure& m);

// Translates the current line's statement with translate, once, holding
// back what it shows and writes until its keys are measured. When they
// need at most 9 parentheses and 8 operations pending at once, the
// translator found a sound keying, they need at most 6 return addresses,
// their function stack stays at or below register 99, they call no
// routine that prints while they hold a print line and none that ends
// pending work (CLR) while they hold some, the held output is
// shown and written as it came. Otherwise the statement writes no keys:
// its held reports are shown, its keys dropped, the listing's open line
// put back as the statement found it (its other effects stay), and a
// TRANSLATION ERROR follows, with the reason after it for the return
// addresses, the function stack, the printer and the ended pending work. Returns the statement's
// measure; nothing when it was refused.
std::optional<KeysMeasure> translate_within_limits(Run& r, void (*translate)(Run&));

}  // namespace zyl59
