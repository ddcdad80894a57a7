// Stand-ins for the pass-one routines that are not built yet.
#include "pass1/pass1.h"

namespace zyl59 {

void classify_statement(Run&) {}
void report_for_next_error(Run&) {}
void report_while_wend_error(Run&) {}
void record_jump_target(Run&) {}
std::string normalize_name(Run&, const std::string& name) { return name; }
void pass_one_report(Run&) {}

}  // namespace zyl59
