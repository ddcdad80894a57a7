// Arrays (DIM entries and declaration by first use) and user functions
// (DEF and the FNEND that ends a multi-line one, and the registers of the
// function stack that their calls fill), with the check of every name that
// ends in "(".
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "pass1/checks.h"
#include "pass1/pass1.h"
#include "pass1/tokenizer.h"
#include "tables/lookup.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

// Register numbers and register counts are 16-bit values.
constexpr long kLargestCount = 32767;

// The value of a bound written in digits; any value above kLargestCount
// gives kLargestCount + 1.
long bound_value(const std::string& digits) {
  long v = 0;
  for (char ch : digits) {
    v = std::min(v * 10 + (ch - '0'), kLargestCount + 1);
  }
  return v;
}

// A parameter is a plain variable: a letter followed only by digits or
// "$". A flag holds no value to pass.
bool is_plain_variable_name(const std::string& t) {
  if (!is_upper_letter(first_code(t))) {
    return false;
  }
  return std::all_of(t.begin() + 1, t.end(), [](char ch) {
    return is_digit_char(static_cast<unsigned char>(ch)) || ch == '$';
  });
}

// After an array name's letter: a digit or "$", up to its "(".
bool is_array_name_character(char ch) {
  return is_digit_char(static_cast<unsigned char>(ch)) || ch == '$';
}

// The position after the first "=" of the line, past the last token when
// it has none.
int after_equals(const RunState& s) {
  for (int i = 3; i <= s.token_count; ++i) {
    if (s.TokenList(i) == "=") {
      return i + 1;
    }
  }
  return s.token_count + 1;
}

// The most registers of the function stack that the calls of tokens first
// to the last fill at once. A two-argument call fills one from its comma
// until it has returned; a called function fills what its own lines fill
// on top of those.
int calls_stack_need(const RunState& s, int first) {
  struct Open {
    int function = 0;  // the user function that the "(" calls, 0 for none
    bool pushed = false;
  };
  std::vector<Open> open;
  int pushes = 0;
  int deepest = 0;
  for (int i = first; i <= s.token_count; ++i) {
    const std::string& t = s.TokenList(i);
    if (starts_with(t, "\"")) {
      continue;  // a text, whatever it holds
    }
    if (ends_with(t, "(")) {
      open.push_back({starts_with(t, "FN") ? user_function_number(s, t) : 0, false});
    } else if (t == "," && !open.empty() && open.back().function != 0 && !open.back().pushed &&
               !s.UserFunctionTable(open.back().function, 3).empty()) {
      open.back().pushed = true;
      pushes += 1;
      deepest = std::max(deepest, pushes);
    } else if (t == ")" && !open.empty()) {
      const Open closed = open.back();
      open.pop_back();
      if (closed.function != 0) {
        deepest = std::max(deepest, pushes + s.FunctionStackTable(closed.function));
      }
      if (closed.pushed) {
        pushes -= 1;
      }
    }
  }
  return deepest;
}

// Whether a token from first to last names an entry that find numbers
// (an array, a user function).
bool names_one(const RunState& s, int first, int last,
               int (*find)(const RunState&, std::string_view)) {
  for (int i = first; i <= last; ++i) {
    if (find(s, s.TokenList(i)) != 0) {
      return true;
    }
  }
  return false;
}

// The position of the last "=" of a LET, or of the comma between SWAP's
// operands: what comes after it runs while an element before it may keep
// its address on the function stack (0 when the statement keeps none).
int held_address_end(const RunState& s) {
  const std::string& keyword = s.TokenList(2);
  int end = 0;
  int depth = 0;
  for (int i = 3; i <= s.token_count; ++i) {
    const std::string& t = s.TokenList(i);
    if (ends_with(t, "(")) {
      depth += 1;
    } else if (t == ")") {
      depth -= 1;
    } else if ((keyword == "LET" && t == "=") || (keyword == "SWAP" && t == "," && depth == 0)) {
      end = i;
    }
  }
  return end;
}

// A LET whose target is an element, or a SWAP whose first operand is one,
// may keep the element's address on the function stack while a user
// function called after it runs; a LET of several targets may keep its
// value there while a later target's subscript calls one.
bool may_keep_address(const RunState& s) {
  const int end = held_address_end(s);
  if (end == 0) {
    return false;
  }
  if (names_one(s, 3, end - 1, array_number) &&
      names_one(s, end + 1, s.token_count, user_function_number)) {
    return true;
  }
  const int first_equals = after_equals(s) - 1;
  return s.TokenList(2) == "LET" && first_equals < end &&
         names_one(s, first_equals + 1, end - 1, user_function_number);
}

}  // namespace

void note_function_stack_need(Run& r) {
  RunState& s = r.s;
  const bool def = s.TokenList(2) == "DEF";
  const int need = calls_stack_need(s, def ? after_equals(s) : 3) + (may_keep_address(s) ? 1 : 0);
  if (def) {
    s.FunctionStackTable(s.user_function_count) = need;
  } else if (s.function_body_number != 0) {
    int& body = s.FunctionStackTable(s.function_body_number);
    body = std::max(body, need);
  } else {
    s.function_stack_registers = std::max(s.function_stack_registers, need);
  }
}

void append_variable(Run& r, const std::string& name) {
  RunState& s = r.s;
  const int n = s.variable_count + 1;
  s.VariableTable(n) = name;
  s.variable_count = n;
}

int register_dim(Run& r, int p) {
  RunState& s = r.s;
  s.error_column = statement_column(r);
  const std::string name = token(r, p);
  // The name is a letter followed only by digits or "$" up to the "(" the
  // tokenizer keeps on it; an entry without a name ("(" alone, "$(") is
  // refused. A name that begins with a digit ("5(") passes here; the
  // operand scan refuses it as a malformed constant.
  const unsigned char first = name.empty() ? 0 : static_cast<unsigned char>(name.front());
  bool good = is_upper_letter(first) || is_digit_char(first);
  for (std::size_t k = 1; good && k + 1 < name.size(); ++k) {
    good = is_array_name_character(name[k]);
  }
  // An array is declared once: a second DIM of it, or a DIM after its
  // first use has declared it, would lay out an area that no element uses.
  if (!good || array_number(s, name) != 0) {
    report_at_statement_column(r, kStatementError);
    return p;
  }
  const int a = s.array_count + 1;
  s.ArrayTable(a, 0) = name;
  s.array_count = a;
  p += 1;
  const int first_bound = p;
  s.ArrayTable(a, 1) = token(r, p);
  s.ArrayTable(a, 2) = "-1";
  int second_bound = 0;
  p += 1;
  bool closed = false;
  if (token(r, p) == ")") {
    closed = true;
  } else if (token(r, p) == ",") {
    p += 1;
    second_bound = p;
    s.ArrayTable(a, 2) = token(r, p);
    p += 1;
    closed = token(r, p) == ")";
  }
  if (!closed) {
    s.array_count -= 1;
    report_at_statement_column(r, kArrayDimensionError);
    return p;
  }
  // A bound must be a whole number: the array's registers are laid out
  // from it before the program runs. They are counted in 16 bits: a bound
  // above 32767, or an area of more than 32767 registers, is refused rather
  // than wrapped.
  long registers = 1;
  for (int b : {first_bound, second_bound}) {
    if (b == 0) {
      continue;
    }
    const std::string bound = token(r, b);
    const bool whole = is_digit_string(bound);
    const long value = whole ? bound_value(bound) : 0;
    registers *= value + 1;
    if (!whole || value > kLargestCount || registers > kLargestCount) {
      s.array_count -= 1;
      report_at_statement_column(r, kConstantError);
      return b;
    }
  }
  return p + 1;
}

void detect_two_subscripts(Run& r, int p) {
  RunState& s = r.s;
  s.parenthesis_depth = 1;
  s.two_subscript_flag = kFalse;
  for (int k = p + 1; k <= s.token_count; ++k) {
    const std::string t = token(r, k);
    if (ends_with(t, "(")) {
      s.parenthesis_depth += 1;
    }
    if (s.parenthesis_depth == 1 && t == ",") {
      s.two_subscript_flag = kTrue;
    }
    if (t == ")") {
      s.parenthesis_depth -= 1;
      if (s.parenthesis_depth == 0) {
        return;
      }
    }
  }
}

void check_function_or_array(Run& r, int p) {
  RunState& s = r.s;
  s.error_column = statement_column(r);
  const std::string t = token(r, p);
  if (is_built_in_function(s, t)) {
    return;
  }
  // A flag is a single bit: there are no flag arrays. A line refused
  // already (DIM of such a name) keeps its one report.
  if (ends_with(t, "%(")) {
    if (s.error_number == -1) {
      report_at_statement_column(r, kVariableError);
    }
    return;
  }
  if (!starts_with(t, "FN")) {
    if (array_number(s, t) != 0) {
      return;
    }
    // A name that DIM could not declare either (a second letter, as in
    // "PI(" or "AB(") is no array; a line refused already keeps its one
    // report and declares the name as before.
    if (t.size() == 3 && !is_array_name_character(t[1]) && s.error_number == -1) {
      report_at_statement_column(r, kFunctionError);
      return;
    }
    if (t.size() < 4) {
      const int a = s.array_count + 1;
      s.ArrayTable(a, 0) = t;
      s.ArrayTable(a, 1) = "10";
      s.ArrayTable(a, 2) = "-1";
      s.array_count = a;
      detect_two_subscripts(r, p);
      if (s.two_subscript_flag) {
        s.ArrayTable(a, 2) = "10";
      }
      return;
    }
    report_at_statement_column(r, kFunctionError);
    return;
  }
  if (user_function_number(s, t) != 0) {
    return;
  }
  report_at_statement_column(r, kFunctionError);
}

bool check_def_statement(Run& r) {
  RunState& s = r.s;
  s.error_column = statement_column(r);
  bool one_line = false;
  for (int i = 1; i <= s.token_count; ++i) {
    if (token(r, i) == "=") {
      one_line = true;
    }
  }
  const std::string name = token(r, 3);
  const bool refused = name.size() != 4 && !ends_with(name, "(") &&
                       !(name.size() >= 3 && is_upper_letter(static_cast<unsigned char>(name[2])));
  // A function is defined once: a second DEF of it would write a routine
  // that no call reaches.
  if (refused || user_function_number(s, name) != 0) {
    report_at_statement_column(r, kFunctionError);
    return false;
  }
  const int f = s.user_function_count + 1;
  s.UserFunctionTable(f, 0) = name;
  s.user_function_count = f;
  s.UserFunctionTable(f, 1) = token(r, 4);
  s.UserFunctionTable(f, 3).clear();
  int p = 5;
  if (token(r, 5) == ",") {
    s.UserFunctionTable(f, 3) = token(r, 6);
    p = 7;
  }
  s.UserFunctionTable(f, 2) = token(r, 1);
  s.target_line = token(r, 1);
  record_jump_target(r);
  const std::string prefix = name.substr(0, 3);
  s.UserFunctionTable(f, 1) = prefix + s.UserFunctionTable(f, 1);
  append_variable(r, s.UserFunctionTable(f, 1));
  if (!one_line) {
    append_variable(r, s.UserFunctionTable(f, 1).substr(0, 3));
  }
  if (!s.UserFunctionTable(f, 3).empty()) {
    s.UserFunctionTable(f, 3) = prefix + s.UserFunctionTable(f, 3);
    append_variable(r, s.UserFunctionTable(f, 3));
  }
  // The multi-line form ends at its ")"; its body follows up to FNEND. A
  // function is defined outside every other function's body.
  const bool closed = token(r, p) == ")" &&
                      (one_line ? token(r, p + 1) == "=" : p == s.token_count);
  const bool nested = s.function_body_number != 0;
  if (!one_line && closed && !nested) {
    s.function_body_number = f;
  }
  // Two parameters of one name would be one register: the second
  // argument's value would stand for both.
  const bool plain_parameters =
      is_plain_variable_name(token(r, 4)) &&
      (p == 5 || (is_plain_variable_name(token(r, 6)) && token(r, 6) != token(r, 4)));
  if (!closed || nested || !plain_parameters) {
    report_at_statement_column(r, kFunctionError);
    return false;
  }
  return true;
}

void check_fnend_statement(Run& r) { r.s.function_body_number = 0; }

bool function_body_open(const Run& r) { return r.s.function_body_number != 0; }

void report_function_body_error(Run& r) { report_at_statement_column(r, kFunctionError); }

}  // namespace zyl59
