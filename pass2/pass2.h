// Pass two: code translation, and the step count and compilation report.
#pragma once

#include <string>
#include <string_view>

#include "tables/run.h"

namespace zyl59 {

// Appends a piece of keystroke text to the open listing line (file 2) and
// echoes it in colour 15; line_end 1 ends the line.
void emit_keystrokes(Run& r, std::string_view text, int line_end);

// The registers of the variables, the DATA area or an array would reach
// past register 32767: the layout has reported its TRANSLATION ERROR, and
// no line can be translated.
struct RegistersDoNotFit {};

void sort_jump_targets(Run& r);
// The DATA loader and the array access routines, each area placed where
// its memory-area question's answer puts it. They throw RegistersDoNotFit.
void emit_data_area(Run& r);
void emit_array_areas(Run& r);
void emit_stack_init(Run& r);
void emit_digits_routine(Run& r);
// Translates the current line (header, label, statement keystrokes).
void translate_line(Run& r);

void count_listing_steps(Run& r);
void compilation_report(Run& r);

}  // namespace zyl59
