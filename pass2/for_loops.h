// FOR and NEXT: the ForStack record of each open loop and the choice of the
// DSZ form.
#pragma once

#include "tables/run.h"

namespace zyl59 {

// Fields of a ForStack record; 2 to 7 are token positions in the FOR line,
// kept as number text (the step fields 0 without a STEP clause).
enum ForField {
  kLoopVariable = 1,
  kStartFirst = 2,
  kStartLast = 3,
  kLimitFirst = 4,
  kLimitLast = 5,
  kStepFirst = 6,
  kStepLast = 7,
  kLoopTopLine = 8,
};

// A token position of the ForStack record at the given depth.
int for_position(const RunState& s, int depth, ForField field);

// True when the innermost loop counts down to 1 in steps of -1 from a
// start that is a whole-number constant of 1 or more, its variable
// (register base + lookup index - 1) is in one of the registers 0 to 9
// that DSZ can be keyed with, and nothing but the loop itself can change
// the variable while it runs, so that NEXT can decrement it with DSZ. Reads
// the FOR line's tokens; the NEXT line is the current line count.
bool detect_dsz_loop(const Run& r);

}  // namespace zyl59
