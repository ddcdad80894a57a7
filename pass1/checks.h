// The steps of pass one's statement check, in the order classify_statement
// runs them. A step that returns bool returns false when the check of the
// line ends there.
#pragma once

#include <string>

#include "tables/run.h"

namespace zyl59 {

// Statement frame.
// Reports the error number at the statement column.
void report_at_statement_column(Run& r, int number);

void check_line_number(Run& r);
void record_pending_targets(Run& r);
bool check_keyword(Run& r);
void check_option_statement(Run& r);
void check_let_statement(Run& r);
void collect_data_items(Run& r);
// Each DATA item one constant, the items separated by single commas.
bool check_data_items(Run& r);
void check_dim_statement(Run& r);
// Nothing after a statement whose form ends at a known token: END, STOP,
// RETURN, FNEND, RANDOMIZE, RANDOM, the RESTOREs, GOTO n, GOSUB n, NEXT v,
// WEND, CLEAR [n].
bool check_complete_form(Run& r);

// Arrays and user functions.
// Registers the DIM entry whose name is token p; returns the position after
// its ")" when accepted, else the position of the faulty token.
int register_dim(Run& r, int p);
bool check_def_statement(Run& r);
// FNEND ends the body of the multi-line function that is open.
void check_fnend_statement(Run& r);
void check_function_or_array(Run& r, int p);
// Notes the most registers of the function stack that the line's calls
// fill at once: for the function whose line it is (FunctionStackTable), or
// for the program (function stack registers).
void note_function_stack_need(Run& r);
void detect_two_subscripts(Run& r, int p);

// Control flow.
void check_goto_statement(Run& r);
void check_if_statement(Run& r);
void check_on_goto_statement(Run& r);
bool check_for_statement(Run& r);
bool check_next_statement(Run& r);
bool check_while_statement(Run& r);
bool check_wend_statement(Run& r);
void check_change_statement(Run& r);
void check_image_statement(Run& r);

// Operand scan.
void scan_statement_tokens(Run& r);
void register_variable(Run& r, int p);
void check_constant(Run& r, int p);
// The words of other statements that the scan passes over: NOT, TO, THEN,
// STEP, BY, GOTO, USING.
bool is_passed_word(const std::string& t);

// The expressions and store items of the line, once the scan has declared
// its names: a line whose keys could not compute what it says is refused.
void check_operand_ranges(Run& r);

// Appends a name at the end of the VariableTable (failure 9 past 100).
void append_variable(Run& r, const std::string& name);

}  // namespace zyl59
