// SWAP: two variables or array elements of one type exchange their values
// through the calculator's exchange keys. Register 00 addresses the element
// named last, register 02 a first operand that is an element.
#include <string>

#include "pass1/pass1.h"
#include "pass2/element_address.h"
#include "pass2/expression.h"
#include "pass2/listing.h"
#include "pass2/operands.h"
#include "pass2/pass2.h"
#include "pass2/translators.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

// The type of a scalar: "*" a number, "$" a text, "%" a flag variable.
char scalar_type(const std::string& name) {
  if (ends_with(name, "$")) {
    return '$';
  }
  if (ends_with(name, "%")) {
    return '%';
  }
  return '*';
}

// True when the first element's address waits on the function stack
// instead of in register 02: the second operand, from position first on,
// is an element whose subscript calls a routine that may write register 02.
bool hold_first_address_on_stack(RunState& s, int first) {
  return ends_with(s.TokenList.peek(first), "(") && is_array_name(s, s.TokenList(first)) != 0 &&
         hold_on_function_stack(s, first, next_outer_comma(s, first) - 1, 2);
}

}  // namespace

void translate_swap_statement(Run& r) {
  RunState& s = r.s;
  // Kind per operand: "S" a scalar, "C" an element (a cell), "_" none or
  // an operand that is neither; type: "*", "$" or "%".
  std::string kinds = "__";
  std::string types = "__";
  int operand_count = 0;
  int first_register = 0;
  int second_register = 0;
  bool malformed = false;
  // The first element's address waits on the function stack instead of in
  // register 02 while the second element's address is computed.
  bool stacked = false;
  int comma = 2;
  int i = 3;
  while (i <= s.token_count && operand_count < 2) {
    // An operand runs to the next comma outside its parentheses.
    comma = next_outer_comma(s, i);
    const int last = comma - 1;
    const std::string name = s.TokenList(i);
    const int n = operand_count;
    operand_count += 1;
    if (ends_with(name, "(")) {
      const int a = is_array_name(s, name);
      if (a != 0 && matching_parenthesis(s, i) == last) {
        emit_element_address(r, i, last);
        if (n == 0) {
          stacked = hold_first_address_on_stack(s, comma + 1);
          emit_keystrokes(r, stacked ? " RCL 00 OP 21 ST* 01 " : " RCL 00 STO 02 ", 0);
        }
        kinds[n] = 'C';
        types[n] = ends_with(name, "$(") ? '$' : '*';
      } else {
        malformed = true;  // a function call, or more than one element
      }
    } else {
      const int j = variable_number(s, name);
      if (j != 0 && last == i) {
        const int reg = s.register_base + j - 1;
        (n == 0 ? first_register : second_register) = reg;
        kinds[n] = 'S';
        types[n] = scalar_type(name);
      } else {
        malformed = true;  // a constant, or more than one token
      }
    }
    i = comma + 1;
  }
  // A first scalar is recalled just before the exchange, after a second
  // operand's address is computed, so that the element's exchange takes the
  // scalar's value and not the address the access routine left.
  if (kinds[0] == 'S') {
    emit_keystrokes(r, " RCL" + number_text(first_register), 0);
  }
  if (kinds == "SS") {
    emit_keystrokes(r, " EXC" + number_text(second_register), 0);
    emit_keystrokes(r, " STO" + number_text(first_register), 1);
  } else if (kinds == "SC") {
    emit_keystrokes(r, " EX* 00", 0);
    emit_keystrokes(r, " STO" + number_text(first_register), 1);
  } else if (kinds == "CS") {
    emit_keystrokes(r, " RC* 00 EXC" + number_text(second_register), 0);
    emit_keystrokes(r, " ST* 00", 1);
  } else if (kinds == "CC") {
    emit_keystrokes(
        r, stacked ? " RC* 01 OP 31 STO 02 RC* 02 EX* 00 ST* 02" : " RC* 02 EX* 00 ST* 02", 1);
  }
  // Exactly two operands of one type, neither a flag variable.
  const bool more_operands = operand_count == 2 && comma <= s.token_count;
  if (malformed || operand_count != 2 || more_operands || types[0] != types[1] ||
      types.find('%') != std::string::npos) {
    report_at(r, 1, kStatementError);
  }
}

}  // namespace zyl59
