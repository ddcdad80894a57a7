// The optimizer's rewrite rules: pure text functions of one keystroke line.
// They rely on the form in which pass two writes keystrokes: mnemonics and
// digits separated by blanks, each digit of a constant a word of its own,
// register, flag and OP operands written as number text.
#pragma once

#include <string>

namespace zyl59 {

// Rules 1 and 7: two calls of replace_all that turn "  " into " ", which
// leave one blank of every run of up to four.
std::string reduce_double_blanks(const std::string& line);
// Rule 2: "Y^X 2" becomes "X^2" where the 2 is the whole exponent and the
// power's left operand is the display's value: no other power waits at its
// level of parentheses (2 Y^X 3 Y^X 2 is (2^3)^2 and stays).
std::string rewrite_squares(const std::string& line);
// Rule 3: " 0 X:T" becomes " CP" where the 0 is a comparison with zero.
std::string rewrite_zero_tests(const std::string& line);
// Rule 4: "SBR x " and "SBR x'" become the user key itself (x of A to E).
std::string rewrite_user_key_calls(const std::string& line);
// Rule 5: bracketed digits and registers, increments and decrements of
// registers 0 to 9, and the two-digit form of one-digit operands.
std::string rewrite_low_registers(const std::string& line);
// Rule 6: bracketed recalls, increments and decrements of registers 10
// to 20.
std::string rewrite_registers_10_to_20(const std::string& line);

// Rule 8: a one-digit register operand of STO, RCL, SUM, EXC, PRD or their
// indirect forms that a digit key follows gets its two-digit form ("STO 4 3"
// becomes "STO 04 3"), so that the digit is not keyed as its second digit.
std::string widen_operands_before_digits(const std::string& line);

// Rules 1 to 8 in their order, applied to one keystroke line (already
// stripped of leading and trailing blanks).
std::string optimize_line(const std::string& line);

}  // namespace zyl59
