// The two passes over the source lines, the questions between them and the
// calls of pass three and the compilation report.
#pragma once

#include "tables/run.h"

namespace zyl59 {

void run_pass_one(Run& r);
void ask_entry_point(Run& r);
void pass_one_loop(Run& r);
void finish_pass_one(Run& r);

void run_pass_two(Run& r);
void show_register_notes(Run& r);
void ask_register_base(Run& r);
// Creates the keystroke listing (file 2) empty, in place of the one an
// earlier run left: at the start of pass two, or with the errors of pass
// one. A run that stops before leaves that listing as it was.
void create_listing(Run& r);
// Pass two after a register layout that reaches past register 32767: the
// listing left empty, the error summary, the end of the run.
[[noreturn]] void end_without_registers(Run& r);
// Before the translation of a program in which a function's body GOSUBs:
// translates it silently (no screen, no listing), again until what every
// line's keys need stays the same, and keeps those measures, so that the
// GOSUB finds what its subroutine needs also from lines below it.
void measure_lines_ahead(Run& r);
void show_register_summary(Run& r);
void pass_two_loop(Run& r);
void finish_pass_two(Run& r);

}  // namespace zyl59
