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
void show_register_summary(Run& r);
void pass_two_loop(Run& r);
void finish_pass_two(Run& r);

}  // namespace zyl59
