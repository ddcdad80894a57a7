#include "driver/compiler.h"

#include "driver/end_of_run.h"
#include "driver/startup.h"

namespace zyl59 {

void compile(Run& r) {
  initialize_program(r);
  end_run(r.s.error_count);
}

int run_compiler(Run& r) { return run_to_end(r, compile); }

}  // namespace zyl59
