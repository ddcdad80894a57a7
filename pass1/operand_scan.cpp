// The operand scan that ends every statement check: misplaced words, names
// followed by "(", scalar variables and flags, constants.
#include <string>

#include "pass1/checks.h"
#include "pass1/pass1.h"
#include "pass1/tokenizer.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

constexpr int kFlagSlots = 10;

// A new name ending in "%" takes the next calculator flag. The tenth and
// every later one are reported; past the tenth no slot is left to take.
void register_flag(Run& r, const std::string& name) {
  RunState& s = r.s;
  if (s.flag_count < kFlagSlots) {
    s.FlagTable(s.flag_count) = name;
    s.flag_count += 1;
    if (s.flag_count > 9) {
      report_at_statement_column(r, kTooManyFlags);
    }
    return;
  }
  report_at_statement_column(r, kTooManyFlags);
}

// The bare name of a user function ("FNA" of FNA(X)) outside the body of
// that function's multi-line form, where it names the function's result:
// used so, it is a call without its arguments.
bool is_function_name_without_call(const RunState& s, const std::string& t) {
  if (t.size() != 3 || !starts_with(t, "FN")) {
    return false;
  }
  const auto prefix = [&](int f) { return s.UserFunctionTable(f, 0).substr(0, 3); };
  if (s.function_body_number != 0 && prefix(s.function_body_number) == t) {
    return false;
  }
  for (int f = 1; f <= s.user_function_count; ++f) {
    if (prefix(f) == t) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool is_passed_word(const std::string& t) {
  return t == "NOT" || t == "TO" || t == "THEN" || t == "STEP" || t == "BY" || t == "GOTO" ||
         t == "USING";
}

std::string normalize_name(Run& r, const std::string& name) {
  RunState& s = r.s;
  s.special_name_flag = kFalse;
  if (name == "PI") {
    s.special_name_flag = kTrue;
    return "#PI";
  }
  if (name.size() == 3 && starts_with(name, "FN")) {
    for (int v = 1; v <= s.variable_count; ++v) {
      if (s.VariableTable(v).substr(0, 3) == name) {
        s.special_name_flag = kTrue;
        break;
      }
    }
  }
  return name;
}

void register_variable(Run& r, int p) {
  RunState& s = r.s;
  s.error_column = statement_column(r);
  s.lookup_name.clear();
  const std::string name = normalize_name(r, token(r, p));
  s.TokenList(p) = name;
  for (std::size_t k = 0; k < name.size(); ++k) {
    const unsigned char ch = static_cast<unsigned char>(name[k]);
    if (k == 0) {
      if (!is_upper_letter(ch)) {
        break;
      }
      s.lookup_name.push_back(static_cast<char>(ch));
    } else if (is_digit_char(ch) || ch == '$' || ch == '%') {
      s.lookup_name.push_back(static_cast<char>(ch));
    } else if (!s.special_name_flag) {
      report_at_statement_column(r, kVariableError);
      return;
    }
  }
  if (s.special_name_flag) {
    s.special_name_flag = kFalse;
    return;
  }
  for (int v = 1; v <= s.variable_count; ++v) {
    if (s.VariableTable(v) == s.lookup_name) {
      return;
    }
  }
  append_variable(r, s.lookup_name);
  if (ends_with(s.lookup_name, "%")) {
    register_flag(r, s.lookup_name);
  }
}

void check_constant(Run& r, int p) {
  r.s.error_column = statement_column(r);
  const std::string t = token(r, p);
  if (starts_with(t, "\"")) {
    return;
  }
  // Digits with at most one decimal point, then an optional exponent: "E",
  // an optional minus and its digits. Anything else (1.2.3, 1E, 1E5E6,
  // 1E+5) would be keyed into something the calculator reads otherwise, and
  // a value beyond its range (1E100, 1E-100) into another value.
  if (!number_parts(t) || is_beyond_calculator_range(t)) {
    report_at_statement_column(r, kConstantError);
  }
}

void scan_statement_tokens(Run& r) {
  RunState& s = r.s;
  const std::string keyword = token(r, 2);
  for (int p = 3; p <= s.token_count; ++p) {
    s.scan_position = p;
    s.error_column = statement_column(r);
    std::string t = token(r, p);
    if (((t == "STEP" || t == "BY") && keyword != "FOR") || (t == "USING" && keyword != "PRINT") ||
        (t == "TAB(" && keyword != "PRINT") ||
        (t == "NOT" && keyword != "IF" && keyword != "WHILE")) {
      report_at_statement_column(r, kFunctionError);
      return;
    }
    // CHANGE's array operand becomes an array reference.
    if (keyword == "CHANGE" && t != "TO" && !ends_with(t, "$")) {
      t += "(";
      s.TokenList(p) = t;
    }
    const int c = first_code(t);
    if (is_upper_letter(c) && ends_with(t, "(")) {
      check_function_or_array(r, p);
      if (s.error_number >= 0) {
        return;
      }
    } else if (is_upper_letter(c)) {
      if (is_passed_word(t)) {
        continue;
      }
      if (is_function_name_without_call(s, t)) {
        report_at_statement_column(r, kFunctionError);
        return;
      }
      register_variable(r, p);
      if (s.error_number >= 0) {
        return;
      }
    } else if (c == '"' || is_digit_char(c)) {
      check_constant(r, p);
    }
  }
}

}  // namespace zyl59
