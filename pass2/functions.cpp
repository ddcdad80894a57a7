// User-defined functions: the DEF line that starts a function's subroutine
// and the FNEND that ends a multi-line one.
#include <string>

#include "pass1/pass1.h"
#include "pass2/expression.h"
#include "pass2/listing.h"
#include "pass2/loop_flow.h"
#include "pass2/operands.h"
#include "pass2/pass2.h"
#include "pass2/translators.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

// The register of a hidden or result variable as number text, empty when
// the name is no variable.
std::string register_text(const RunState& s, const std::string& name) {
  const auto reg = variable_register(s, name);
  return reg ? number_text(*reg) : std::string();
}

// With two parameters the caller leaves the second argument in the display
// and the first on top of the function stack.
void store_second_argument(Run& r) {
  const std::string reg = register_text(r.s, r.s.second_hidden_name);
  if (!reg.empty()) {
    emit_keystrokes(r, "STO " + reg + " RC* 01 ", 0);
  }
}

}  // namespace

void translate_def_statement(Run& r) {
  RunState& s = r.s;
  s.user_function_count += 1;
  const int f = s.user_function_count;
  bool multi_line = true;
  for (int i = 1; i <= s.token_count; ++i) {
    if (s.TokenList(i) == "=") {
      multi_line = false;
      break;
    }
  }
  const std::string first_hidden = s.UserFunctionTable(f, 1);
  s.second_hidden_name = s.UserFunctionTable(f, 3);
  s.first_parameter_name = s.TokenList(4);
  s.second_parameter_name.clear();
  int body_start = 7;
  if (s.TokenList(5) == ",") {
    s.second_parameter_name = s.TokenList(6);
    body_start = 9;
  }
  const bool two_parameters = body_start == 9;
  s.MultiLineCallTable(f) =
      multi_line || calls_multi_line_function(s, body_start, s.token_count) ? kTrue : kFalse;
  // A call of it from its own lines would find its parameters, single
  // registers, overwritten by the inner call's arguments when it returns.
  const bool recursive = function_calls_itself(s, s.line_count);
  if (recursive) {
    report_translation_error(r, drop_last_char(s.UserFunctionTable(f, 0)) + " CALLS ITSELF");
  }
  if (multi_line) {
    const std::string reg = register_text(s, first_hidden);
    if (two_parameters && !recursive) {
      store_second_argument(r);
    }
    if (!reg.empty() && !recursive) {
      emit_keystrokes(r, "STO " + reg, 1);
    }
    s.open_function_number = f;
    // The lines up to FNEND are the body; their parameters are renamed as
    // each line begins.
    s.in_function_flag = kTrue;
    return;
  }
  for (int i = body_start; i <= s.token_count; ++i) {
    if (s.TokenList(i) == s.first_parameter_name) {
      s.TokenList(i) = first_hidden;
    }
    if (s.TokenList(i) == s.second_parameter_name) {
      s.TokenList(i) = s.second_hidden_name;
    }
  }
  if (recursive) {
    return;
  }
  if (two_parameters) {
    store_second_argument(r);
  }
  const std::string reg = register_text(s, first_hidden);
  emit_keystrokes(r, reg.empty() ? "( " : "STO " + reg + " ( ", 0);
  s.expression_start = body_start;
  s.expression_end = s.token_count;
  translate_expression(r);
  emit_keystrokes(r, " ) RTN", 1);
}

void translate_fnend_statement(Run& r) {
  RunState& s = r.s;
  if (s.in_function_flag == kFalse) {
    // No multi-line function is open: there is no result to return.
    report_translation_error(r);
    return;
  }
  s.in_function_flag = kFalse;
  s.first_parameter_name.clear();
  // The result variable is named by the first three characters of the
  // function's name, as pass one registered it.
  const std::string result = s.UserFunctionTable(s.open_function_number, 0).substr(0, 3);
  const std::string reg = register_text(s, result);
  if (!reg.empty()) {
    emit_keystrokes(r, "RCL " + reg + " RTN", 1);
  }
}

}  // namespace zyl59
