// One run of the compiler: its state and the services it works through.
#pragma once

#include <string>

#include "console/console.h"
#include "console/files.h"
#include "tables/run_state.h"

namespace zyl59 {

struct Run {
  Run(console::Console& console, console::Files& file_services)
      : con(console), files(file_services) {}

  RunState s;
  // The process's command line (its arguments joined by blanks), as the
  // platform gives it.
  std::string command_line;
  console::Console& con;
  console::Files& files;
  // Test seam: when set, the run ends after pass two has closed the
  // keystroke listing, before pass three and the compilation report.
  bool stop_after_pass_two = false;
};

// Waits until a key is pressed and discards it.
void wait_for_key(Run& r);
// A pass banner: the title between two rows of 68 "*", in light cyan.
void print_banner(Run& r, const char* title);
// The pauses after a line of a pass: a key after every line in line mode;
// in page mode, when the cursor has reached the screen's second-to-last
// row, "----- More -----", a key and a clear screen.
void pause_after_line(Run& r, int line_mode, int page_mode, int screen_rows);
// A line that is empty or holds only blanks.
bool is_blank_line(const std::string& line);
// The branch that has nothing to do.
inline void do_nothing() {}

}  // namespace zyl59
