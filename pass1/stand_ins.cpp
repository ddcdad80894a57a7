// Stand-ins for the pass-one routines that are not built yet.
#include "pass1/pass1.h"

namespace zyl59 {

bool is_upper_letter(int c) { return c >= 'A' && c <= 'Z'; }
bool is_digit_char(int c) { return c >= '0' && c <= '9'; }
bool is_operator_char(int) { return false; }
bool is_relational_char(int) { return false; }
bool is_closing_char(int) { return false; }
bool is_opening_char(int) { return false; }
bool is_sign_char(int) { return false; }
bool is_type_suffix(int) { return false; }
int char_class_index(int) { return 0; }
bool is_relational_operator(std::string_view) { return false; }
void strip_comment(Run&) {}
void tokenize_line(Run&) {}
void classify_statement(Run&) {}
void report_for_next_error(Run&) {}
void report_while_wend_error(Run&) {}
void record_jump_target(Run&) {}
std::string normalize_name(Run&, const std::string& name) { return name; }
void pass_one_report(Run&) {}

}  // namespace zyl59
