// Stand-ins for the pass-two routines that are not built yet.
#include "pass2/pass2.h"

namespace zyl59 {

void emit_keystrokes(Run&, std::string_view, int) {}
void sort_jump_targets(Run&) {}
void emit_data_area(Run&) {}
void emit_array_areas(Run&) {}
void emit_stack_init(Run&) {}
void emit_digits_routine(Run&) {}
void translate_line(Run&) {}

}  // namespace zyl59
