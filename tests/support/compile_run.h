// Runs the whole compiler in-process on a source text: the in-memory
// console with scripted keys, a temporary folder holding zyl59.ini and
// PROG.BAS. By default the run stops once pass two has closed the
// keystroke listing, before pass three.
#pragma once

#include <string>

#include "tables/run_state.h"

namespace zyl59::test {

struct CompileResult {
  int status = -1;
  std::string screen;   // screen rows without trailing blanks
  std::string listing;  // PROG.SOA as the run left it ("" when missing)
  bool listing_exists = false;
  RunState state;
};

CompileResult compile_in_process(const std::string& source, const std::string& keys,
                                 const std::string& command_line = "PROG",
                                 bool stop_after_pass_two = true);

}  // namespace zyl59::test
