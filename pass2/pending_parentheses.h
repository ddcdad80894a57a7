// The parentheses that the calculator holds pending while it runs keys. It
// can hold at most 9 at once: a 10th "(" makes the display flash and the
// program goes on with wrong values. The parentheses of a called routine
// count on top of those pending where it is called.
#pragma once

#include <string_view>

#include "tables/run.h"

namespace zyl59 {

inline constexpr int kMaxPendingParentheses = 9;

// The most parentheses pending at once while the keys run from none open,
// measured on the keys as the finished listing holds them: every line as
// pass three rewrites it, which only ever drops brackets. A "(" word opens
// one, a ")" word closes one, "=" and "CLR" end all of them. At "SBR k",
// and at a user key (A to E, A' to E') pressed in the program, the
// parentheses that the code at label k opens itself (its LabelDepthTable
// entry) come on top of those pending; a routine of a library program
// ("PGM nn" before the SBR) is taken to open none. The word after LBL,
// GTO, SBR, GE, EQ and PGM, and the two words after DSZ and IFF (register
// or flag, then label), are operands, not keys: a label key "(" or ")"
// opens and closes nothing.
int deepest_pending_parentheses(const RunState& s, std::string_view keys);

// Notes in the LabelDepthTable, for every "LBL k" of the keys (the support
// routines at the head of the listing), the most parentheses that the code
// from that label to the next opens.
void note_routine_depths(RunState& s, std::string_view keys);

// Notes that user function f (its DEF line's label) opens at least depth
// parentheses of its own.
void note_function_depth(RunState& s, int f, int depth);

// Translates the current line's statement with translate when its keys
// need at most 9 parentheses pending at once. The keys are first tried
// with nothing shown or written and the state put back afterwards; the
// statement is then translated as it would be without the check, so its
// listing and screen output are unchanged. A statement that needs more
// writes no keys: it is translated with its keys withheld (its other
// effects and its own error reports stay) and a TRANSLATION ERROR follows.
// Returns the statement's deepest count; -1 when the trial met a failure
// that ends the run (the translation then meets it again).
int translate_within_parentheses(Run& r, void (*translate)(Run&));

}  // namespace zyl59
