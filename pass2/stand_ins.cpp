// Stand-ins for the pass-two routines that are not built yet.
#include "pass2/pass2.h"
#include "pass2/translators.h"

namespace zyl59 {

// Statement translators still to come: each writes nothing yet.
void translate_def_statement(Run&) {}
void translate_fnend_statement(Run&) {}
void translate_if_statement(Run&) {}
void translate_goto_statement(Run&) {}
void translate_on_goto_statement(Run&) {}
void translate_read_statement(Run&) {}
void translate_input_statement(Run&) {}
void translate_while_statement(Run&) {}
void translate_wend_statement(Run&) {}
void translate_for_statement(Run&) {}
void translate_next_statement(Run&) {}
void translate_gosub_statement(Run&) {}
void translate_change_statement(Run&) {}
void translate_swap_statement(Run&) {}

}  // namespace zyl59
