// What may run where, read from the whole program's statements as pass one
// kept them: inside a counted loop (the count-down form of NEXT, DSZ, is
// right only while nothing but the loop itself changes the loop variable),
// inside a user function (which must not call itself), and inside a
// subroutine that a function body calls.
#pragma once

#include <string_view>

#include "tables/run.h"

namespace zyl59 {

// True when nothing that runs between the FOR line (line count for_line)
// and its NEXT (line count next_line) can write the variable name that
// lives in register reg, as far as the program's text tells; false when in
// doubt. What can write it:
// - a statement of the loop's body, or of a subroutine or user function
//   that the body calls (followed through its jumps and calls until it
//   returns): a LET, READ, INPUT or SWAP that names the variable, a FOR or
//   NEXT of it, a CLEAR that clears every register;
// - a jump into the body (or onto the NEXT) from outside it, or the entry
//   point there: the loop then runs on with whatever the variable holds;
// - a register that is no plain variable's own: the work registers 0 to 3,
//   7 and 9 where the random-number routine or RANDOMIZE writes them, and a
//   register inside the DATA area or an array as the memory-area answers
//   placed them.
bool loop_variable_kept(const RunState& s, int for_line, int next_line, std::string_view name,
                        int reg);

// Whether the user function whose DEF line is line count def_line calls
// itself: directly, or through the functions and subroutines that its
// lines call, followed through their jumps, their calls and the next line
// until they return.
bool function_calls_itself(const RunState& s, int def_line);

// What a GOSUB to the line that number names needs of the calculator, from
// the measures of the lines that its subroutine runs (followed through
// their jumps, their GOSUBs and the next line until it returns) on top of
// its own return address, with one more for each GOSUB it makes. Known
// only when every such line lies above line count before_line, so that
// pass two has measured it, or when every line has been measured before
// (lines measured flag), else below; and when no GOSUB among them calls a
// subroutine that is running already (recursive).
struct SubroutineNeeds {
  enum class Finding { known, below, recursive };
  Finding finding = Finding::known;
  CodeNeeds needs;
  // The line count of the line found not above before_line, or of the
  // first line of the subroutine called again.
  int line = 0;
};
SubroutineNeeds subroutine_needs(const RunState& s, std::string_view number, int before_line);

// Whether a line of a multi-line function's body is a GOSUB: its subroutine
// may run lines below it, which pass two measures only when it reaches
// them.
bool gosub_in_function_body(const RunState& s);

// Whether the first source line whose number the text names is a DEF line.
bool is_def_line(const RunState& s, std::string_view number);

}  // namespace zyl59
