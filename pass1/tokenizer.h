// The steps of the tokenizer, for the checks and tests that need them one by
// one. tokenize_line and strip_comment are declared in pass1.h.
#pragma once

#include <string>
#include <string_view>

#include "tables/run.h"

namespace zyl59 {

// Closes the current token; an empty one stays open.
void end_token(Run& r);
// Sets the glue flag when a sign at the scan position belongs to a number
// (a token that begins with a digit, or with a point and a digit) whose
// current token ends in an exponent letter.
void glue_exponent_sign(Run& r);
// The legality check of the character at the scan position; clears the
// character check flag and sets error number / column when it is illegal or
// followed by an illegal character; counts parentheses and brackets.
void check_character(Run& r);
// A relational character: joins an earlier relational token or starts one.
void join_relational(Run& r);
// Unary minus, power, change of sign, leading point.
void normalize_tokens(Run& r);
// STATEMENT ERROR for each arithmetic operator after a text operand.
void check_string_operands(Run& r);

// Token i of the current line; entries outside the list read as empty.
inline std::string token(const Run& r, int i) { return r.s.TokenList.peek(i); }
// The column just after the statement keyword: length of token 1 plus
// length of token 2, plus 1.
int statement_column(const Run& r);
// "+", "-", "*", "/" or "^".
bool is_arithmetic_token(std::string_view t);
// The code of the first character of a token, 0 for an empty one.
int first_code(std::string_view t);

}  // namespace zyl59
