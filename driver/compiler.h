// The compiler's run from start-up to its end.
#pragma once

#include "tables/run.h"

namespace zyl59 {

// The run's body: start-up, command line, settings, source, the passes,
// the reports. It ends by throwing RunEnd or a failure.
void compile(Run& r);

// compile() with every end of the run; returns the process status.
int run_compiler(Run& r);

}  // namespace zyl59
