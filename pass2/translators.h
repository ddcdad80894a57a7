// The statement translators that translate_line dispatches to, one per
// statement keyword. Each works on the current line's TokenList and writes
// its keystroke lines through emit_keystrokes.
#pragma once

#include "tables/run.h"

namespace zyl59 {

// DATA, REM, DIM, DIMENSION and image lines.
void translate_nonexecutable_statement(Run& r);
// END and STOP.
void translate_end_statement(Run& r);
void translate_clear_statement(Run& r);
void translate_option_statement(Run& r);
void translate_return_statement(Run& r);
// RANDOMIZE and RANDOM.
void translate_randomize_statement(Run& r);
// RESTORE, RESTORE* (also written RESTORE followed by a "*" token) and
// RESTORE$.
void translate_restore_statement(Run& r);

void translate_def_statement(Run& r);
void translate_fnend_statement(Run& r);
void translate_if_statement(Run& r);
void translate_goto_statement(Run& r);
void translate_on_goto_statement(Run& r);
void translate_read_statement(Run& r);
void translate_print_statement(Run& r);
void translate_input_statement(Run& r);
void translate_while_statement(Run& r);
void translate_wend_statement(Run& r);
void translate_for_statement(Run& r);
void translate_next_statement(Run& r);
void translate_gosub_statement(Run& r);
void translate_let_statement(Run& r);
void translate_change_statement(Run& r);
void translate_swap_statement(Run& r);

}  // namespace zyl59
