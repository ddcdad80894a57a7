#include "pass2/expression.h"

#include "pass1/pass1.h"
#include "pass2/element_address.h"
#include "pass2/listing.h"
#include "pass2/operands.h"
#include "pass2/pass2.h"
#include "tables/lookup.h"
#include "tables/text.h"

namespace zyl59 {

int is_array_name(const RunState& s, std::string_view context_name) {
  return array_number(s, context_name);
}

int variable_number(const RunState& s, std::string_view name) {
  for (int j = 1; j <= s.variable_count; ++j) {
    if (s.VariableTable(j) == name) {
      return j;
    }
  }
  return 0;
}

std::optional<int> variable_register(const RunState& s, std::string_view name) {
  const int j = variable_number(s, name);
  if (j == 0) {
    return std::nullopt;
  }
  return s.register_base + j - 1;
}

std::string constant_keys(std::string_view token) {
  const std::string number = calculator_number_text(token);
  const std::size_t e = number.find('E');
  if (e == std::string::npos) {
    return key_digits(" " + number + " ");
  }
  const std::string mantissa = number.substr(0, e);
  std::string_view exponent = std::string_view(number).substr(e + 1);
  const bool negative = !exponent.empty() && exponent.front() == '-';
  if (negative) {
    exponent.remove_prefix(1);
  }
  // EE leaves the calculator in scientific display, where a later entry
  // takes at most 8 digits; INV EE ends it and keeps the value.
  return key_digits(" " + mantissa + " EE " + std::string(exponent) + (negative ? " +/- " : "")) +
         " INV EE ";
}

void emit_constant(Run& r) {
  emit_keystrokes(r, constant_keys(r.s.TokenList(r.s.expression_token_index)), 0);
}

namespace {

// The keys that apply a built-in function to the value its ")" closed.
std::string built_in_function_keys(const RunState& s, const std::string& name) {
  if (name == "SGN(") return "OP 10 ";
  if (name == "RND(") return "PGM 15 SBR DMS ";
  if (name == "COT(") return "TAN 1/X ";
  if (name == "TAB(") return "OP 07 ";
  if (name == "EXP(") return "INV LNX ";
  if (name == "LOG(") return "LNX ";
  if (name == "ATN(") return "INV TAN ";
  if (name == "ABS(") return "IXI ";
  if (name == "LGD(") return "LOG ";
  if (name == "ASC(") {
    // INT(x / 10^(d - 2)) brings the first character's two code digits
    // before the point; rounding there would carry the second character in.
    // x waits in register 0 to be the first operand of a new parenthesis
    // (CE would end an error condition); the digit-count routine may write
    // register 0 after it is recalled.
    return "STO 00 ( RCL 00 / ( SBR " + digit_routine_key(s) + " - 2 ) INV LOG ) INT ";
  }
  if (name == "CHR$(") return "IXI INT ";
  if (name == "FRAC(") return "INV INT ";
  return drop_last_char(name) + " ";
}

void open_context(RunState& s, const std::string& name) {
  s.call_context_depth += 1;
  s.CallContextStack(s.call_context_depth) = name;
  s.SubscriptStrideStack(s.call_context_depth) = 0;
}

void translate_comma(Run& r, int position) {
  RunState& s = r.s;
  const std::string context = s.CallContextStack(s.call_context_depth);
  if (starts_with(context, "FN")) {
    // The pushed first argument and the stack's pointer in register 1 wait
    // while the second argument is computed: a routine it calls must leave
    // register 1 as it found it.
    const int last = closing_parenthesis(s, position + 1) - 1;
    if ((registers_written_by_calls(s, position + 1, last) & written_register_bit(1)) != 0) {
      s.no_sound_keying_flag = kTrue;
    }
    emit_keystrokes(r, " ) OP 21 ST* 01 ( ", 0);
    return;
  }
  const int a = is_array_name(s, context);
  if (a != 0) {
    const long stride = static_cast<long>(numeric_value(s.ArrayTable(a, 2))) + 1;
    s.SubscriptStrideStack(s.call_context_depth) = static_cast<int>(stride);
    // The row length is a constant keyed digit by digit (11 is "1 1").
    emit_keystrokes(r, " ) *" + key_digits(number_text(stride)) + "+  ( ", 0);
  }
}

void close_user_function_call(Run& r, const std::string& context) {
  RunState& s = r.s;
  const int f = user_function_number(s, context);
  if (f == 0) {
    return;
  }
  const int slot = function_label_slot(s, f);
  if (slot != 0) {
    emit_keystrokes(r, "SBR " + s.KeyMnemonicTable(slot) + " ", 0);
  }
  if (!s.UserFunctionTable(f, 3).empty()) {
    emit_keystrokes(r, " OP 31 ", 0);
  }
}

void translate_closing_parenthesis(Run& r, int position, int end) {
  RunState& s = r.s;
  emit_keystrokes(r, ") ", 0);
  if (s.call_context_depth <= 0) {
    return;
  }
  const std::string context = s.CallContextStack(s.call_context_depth);
  if (starts_with(context, "FN")) {
    close_user_function_call(r, context);
  } else if (!context.empty()) {
    const int a = is_array_name(s, context);
    if (a == 0) {
      emit_keystrokes(r, built_in_function_keys(s, context), 0);
    } else {
      // The parenthesis that this element's comma opened for its second
      // subscript closes with the element.
      if (s.SubscriptStrideStack(s.call_context_depth) != 0) {
        s.SubscriptStrideStack(s.call_context_depth) = 0;
        emit_keystrokes(r, " ) ", 0);
      }
      // Only the element that ends the range before the "=" of a LET is
      // the target; elements inside its subscripts are fetched.
      if (position == end && s.TokenList.peek(end + 1) == "=" && s.TokenList(2) == "LET") {
        const char* hold =
            s.stacked_target_flag == kTrue ? " RCL 00 OP 21 ST* 01" : " RCL 00 STO 03";
        emit_keystrokes(r, "SBR " + array_routine_key(s, a) + hold, 0);
        s.array_target_flag = kTrue;
      } else {
        emit_keystrokes(r, "SBR " + array_routine_key(s, a) + " RC* 00 ", 0);
      }
    }
  }
  s.call_context_depth -= 1;
}

void translate_variable(Run& r, const std::string& name) {
  RunState& s = r.s;
  const int j = variable_number(s, name);
  s.lookup_index = j != 0 ? j : s.variable_count + 1;
  if (j != 0) {
    emit_keystrokes(r, "RCL" + number_text(s.register_base + j - 1) + " ", 0);
  }
}

void translate_other_token(Run& r, int position, const std::string& token) {
  RunState& s = r.s;
  std::string key = token;
  if (token == "(") {
    open_context(s, "");
  } else if (token == "#PI") {
    s.TokenList(position) = "PI";
    key = "PI";
  } else if (token == "^") {
    key = "Y^X";
  }
  emit_keystrokes(r, " " + key + " ", 0);
}

}  // namespace

void translate_expression(Run& r) {
  RunState& s = r.s;
  const int end = s.expression_end;
  for (int i = s.expression_start; i <= end; ++i) {
    if (!s.TokenList.in_range(i) || s.TokenList(i).empty()) {
      continue;  // past the line's tokens
    }
    s.expression_token_index = i;
    std::string token = s.TokenList(i);
    if (token.front() == '"') {
      const bool written = emit_literal_codes(r, token);
      if (s.call_context_depth <= 0) {
        return;  // a literal at the outer level is the whole value
      }
      // Inside an argument or a subscript the rest of the range still
      // closes its contexts.
      if (written) {
        emit_keystrokes(r, " ", 0);
      }
      continue;
    }
    token = normalize_name(r, token);
    s.TokenList(i) = token;
    const char first = token.front();
    if (is_digit_char(static_cast<unsigned char>(first))) {
      emit_constant(r);
    } else if (token == ",") {
      translate_comma(r, i);
    } else if (token.size() > 1 && token.back() == '(') {
      emit_keystrokes(r, "( ", 0);
      open_context(s, token);
      const int a = is_array_name(s, token);
      if (a != 0 && s.ArrayTable(a, 2) != "-1") {
        emit_keystrokes(r, " ( ", 0);
      }
    } else if (token == ")") {
      translate_closing_parenthesis(r, i, end);
    } else if (token == "&") {
      // Texts are joined only by LET; the calculator has no key for it.
      report_translation_error(r);
    } else if (is_upper_letter(static_cast<unsigned char>(first))) {
      translate_variable(r, token);
    } else {
      translate_other_token(r, i, token);
    }
  }
}

}  // namespace zyl59
