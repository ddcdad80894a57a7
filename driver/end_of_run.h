// The ends of a run: the fatal-error handler, the end-of-run prompt and the
// exit status.
#pragma once

#include "tables/run.h"

namespace zyl59 {

// Exit status of a run that a fatal error or a closed window ended: not 0,
// so that a script never takes it for a clean compilation.
inline constexpr int kAbortStatus = 255;

// The process status for an error count: the count itself, but 254 for a
// count of 255 or more (a process status keeps only 8 bits).
int exit_status_for_count(int error_count);

// Ends the run with the error count as its status.
[[noreturn]] void end_run(int error_count);

// Prints the message of a runtime failure on row 7 ("File not found", or
// "Internal error" and the number) after blanking the lower screen.
void handle_fatal_error(Run& r, int failure_number);

// After a fatal error, and when the run is stopped before its end (the
// window closed, or headless answers that ran out): closes every file,
// empties the keystroke listing when this run created it and removes the
// optimized listing of pass three, so that no listing cut off by the
// failure is left on disk.
void discard_listings(Run& r);

// Blanks (screen rows - 6) rows from the cursor row down and puts the cursor
// back at column 1 of its row.
void clear_lower_screen(Run& r);

// Runs the compiler's body and every end of the run: the fatal-error
// handler for a runtime failure, then closing the files, "Press any key to
// continue" on the last row and the final key. Returns the process status.
int run_to_end(Run& r, void (*body)(Run&));

}  // namespace zyl59
