// Command line, help box, settings file and source selection.
#pragma once

#include "tables/run.h"

namespace zyl59 {

void parse_command_line(Run& r);
void show_help(Run& r);
void read_settings(Run& r);
void select_source(Run& r);
void read_header_lines(Run& r);

}  // namespace zyl59
