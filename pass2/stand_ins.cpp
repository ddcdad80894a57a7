// Stand-ins for the pass-two routines that are not built yet.
#include "pass2/pass2.h"
#include "pass2/translators.h"

namespace zyl59 {

// Statement translators still to come: each writes nothing yet.
void translate_print_statement(Run&) {}
void translate_let_statement(Run&) {}

}  // namespace zyl59
