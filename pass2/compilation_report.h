// The step count and the compilation report: the end of the run after pass
// three. count_listing_steps and compilation_report are declared in
// pass2/pass2.h.
#pragma once

#include "tables/run.h"

namespace zyl59 {

// The number of blank-separated words of the current line (already trimmed
// and not empty), left in the token count.
void count_words(Run& r);

// The report of a run with errors: the beep and, in yellow, the error count
// and the jumps to lines that do not exist.
void print_error_summary(Run& r);

}  // namespace zyl59
