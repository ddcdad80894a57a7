/*
 * Runs the compiler's steps in order under run_to_end, which turns how they end into a process
 * status.
 */
#include "driver/compiler.h"

#include "driver/command_line.h"
#include "driver/end_of_run.h"
#include "driver/pass_loops.h"
#include "driver/startup.h"

namespace zyl59 {

void compile(Run& r) {
  initialize_program(r);
  parse_command_line(r);
  show_help(r);
  read_settings(r);
  select_source(r);
  run_pass_one(r);

}

int run_compiler(Run& r) { return run_to_end(r, compile); }

}  // namespace zyl59
