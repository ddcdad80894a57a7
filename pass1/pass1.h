// Pass one: data identification. The routines the driver and pass two call.
#pragma once

#include <string>
#include <string_view>

#include "tables/run.h"

namespace zyl59 {

// Character classes (codes 0..255).
bool is_upper_letter(int c);
bool is_digit_char(int c);
bool is_operator_char(int c);
bool is_relational_char(int c);
bool is_closing_char(int c);
bool is_opening_char(int c);
bool is_sign_char(int c);
bool is_type_suffix(int c);
// code - 31 for 32..95, 65 for 0, 0 (illegal) otherwise.
int char_class_index(int c);
bool is_relational_operator(std::string_view token);

// Cuts current line at its first apostrophe outside double quotes.
void strip_comment(Run& r);
// Splits current line into the TokenList, with its reports.
void tokenize_line(Run& r);
// Keeps the tokens of the line just split in the SourceTokenTable at line
// count, for pass two to read ahead. A line past the table's 1000 is not
// kept: pass two stops the run when it reaches it.
void keep_source_tokens(RunState& s);
// Removes n tokens from position pos; the later tokens move down and the
// token count drops by n.
void remove_tokens(RunState& s, int pos, int n);

// A caret under error column and the message of error number; one more
// error counted.
void report_error(Run& r);
// Sets error column and error number, then reports them.
void report_at(Run& r, int column, int number);
// A caret and "TRANSLATION ERROR" where the cursor stands, with ": " and
// the reason after it when one is given; one more error.
void report_translation_error(Run& r, std::string_view reason = {});
// Shows a report that was held back with a statement's output, as
// report_error or report_translation_error shows it.
void show_report(Run& r, const HeldOutput& report);
// Adds n to the error count, saturating at 32767.
void count_errors(Run& r, int n);

// The check of one source line (pass one).
void classify_statement(Run& r);
void report_for_next_error(Run& r);
void report_while_wend_error(Run& r);
// True when the WHILE and WEND statements of pass one do not balance: a
// WHILE still open, or a WEND that closed no WHILE. The end of pass one
// reports WHILE..WEND ERROR once when this holds.
bool while_wend_unbalanced(const Run& r);
// True while a multi-line user function has met no FNEND; the end of pass
// one then reports FUNCTION ERROR under the last line.
bool function_body_open(const Run& r);
void report_function_body_error(Run& r);
// Adds target line to the JumpTargetTable unless it is there.
void record_jump_target(Run& r);
// Line-number texts name the same line: equal numbers when both are digits
// only ("010" and "10"), equal texts otherwise.
bool same_line_number(std::string_view a, std::string_view b);
// "PI" becomes "#PI"; sets special name flag for PI and a user function's
// result name.
std::string normalize_name(Run& r, const std::string& name);
void pass_one_report(Run& r);

}  // namespace zyl59
