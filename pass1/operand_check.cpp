// The last step of the check of a line: the token ranges that pass two
// translates as arithmetic expressions (the right-hand side of LET and the
// subscripts of its targets, PRINT items, the operands of IF and WHILE, the
// start, limit and step of FOR, the selector of ON, the body of a one-line
// DEF, the arguments of calls and the subscripts of elements) and the items
// that READ, INPUT, LET and SWAP store into. A line whose keys could not
// compute what it says is refused here: a token with no key, an empty
// operand, a call or element with the wrong number of arguments, a flag
// variable used as a value.
#include <string>

#include "pass1/checks.h"
#include "pass1/pass1.h"
#include "pass1/tokenizer.h"
#include "tables/lookup.h"
#include "tables/text.h"

namespace zyl59 {

namespace {


constexpr int kNoError = -1;

// The elements that a text-to-array CHANGE writes: the count and five
// character codes.
constexpr double kChangeElements = 6;

enum class Fault {
  kNone,
  kMalformed,       // a token with no key, or an operand missing
  kFlagValue,       // a flag variable where a value is needed
  kArgumentCount,   // a call or element with another number of arguments
  kTooManyIndices,  // an element with more than two subscripts
};

bool is_name(const std::string& t) { return is_upper_letter(first_code(t)); }

bool is_number(const std::string& t) { return is_digit_char(first_code(t)); }

// A name followed by its "(": a function call or an array element.
bool is_context_name(const std::string& t) { return is_name(t) && ends_with(t, "("); }

// A variable name that can hold a value or take one.
bool is_scalar_name(const std::string& t) {
  return is_name(t) && !ends_with(t, "(") && !is_passed_word(t);
}

// An element's name: an array, neither a built-in nor a user function.
bool is_element_name(const RunState& s, const std::string& name) {
  return is_context_name(name) && !is_built_in_function(s, name) && !starts_with(name, "FN") &&
         array_number(s, name) != 0;
}

class RangeCheck {
 public:
  explicit RangeCheck(const Run& r) : r_(r) {}

  Fault fault() const { return fault_; }
  bool failed() const { return fault_ != Fault::kNone; }
  void fail(Fault f) {
    if (fault_ == Fault::kNone) {
      fault_ = f;
    }
  }

  // The tokens first..last as one expression; an empty range is a fault.
  void whole(int first, int last, bool join = false) {
    if (failed()) {
      return;
    }
    const int next = expression(first, last, join);
    if (!failed() && next <= last) {
      fail(Fault::kMalformed);
    }
  }

  // Operands joined by arithmetic operators (and by the "&" of a join when
  // join is true), from p on. Returns the position of the first token it
  // does not take: past last, or a token that cannot follow an operand.
  int expression(int p, int last, bool join = false) {
    for (;;) {
      p = operand(p, last);
      if (failed() || p > last) {
        return p;
      }
      const std::string t = token(r_, p);
      if (!is_arithmetic_token(t) && !(join && t == "&")) {
        return p;
      }
      p += 1;
    }
  }

  // One operand from p on with the changes of sign after it; returns the
  // position after them.
  int operand(int p, int last) {
    if (p > last) {
      fail(Fault::kMalformed);
      return p;
    }
    const std::string t = token(r_, p);
    if (is_number(t) || starts_with(t, "\"") || t == "#PI" || t == "PI") {
      p += 1;
    } else if (is_context_name(t)) {
      p = context(p, last);
    } else if (t == "(") {
      p = expression(p + 1, last);
      if (failed()) {
        return p;
      }
      if (p > last || token(r_, p) != ")") {
        fail(Fault::kMalformed);
        return p;
      }
      p += 1;
    } else if (is_scalar_name(t)) {
      if (ends_with(t, "%")) {
        fail(Fault::kFlagValue);
        return p;
      }
      p += 1;
    } else {
      fail(Fault::kMalformed);
      return p;
    }
    while (p <= last && token(r_, p) == "~") {
      p += 1;
    }
    return p;
  }

  // A call or an element from its name token at p to its ")": every
  // argument an expression, as many as the function or the array takes.
  // Returns the position after the ")".
  int context(int p, int last) {
    const RunState& s = r_.s;
    const std::string name = token(r_, p);
    int count = 0;
    int q = p + 1;
    for (;;) {
      q = expression(q, last);
      if (failed()) {
        return q;
      }
      count += 1;
      if (q > last) {
        fail(Fault::kMalformed);
        return q;
      }
      const std::string t = token(r_, q);
      if (t == ")") {
        break;
      }
      if (t != ",") {
        fail(Fault::kMalformed);
        return q;
      }
      q += 1;
    }
    if (is_built_in_function(s, name)) {
      if (count != 1) {
        fail(Fault::kArgumentCount);
      }
    } else if (starts_with(name, "FN")) {
      const int f = user_function_number(s, name);
      if (f != 0 && count != (s.UserFunctionTable(f, 3).empty() ? 1 : 2)) {
        fail(Fault::kArgumentCount);
      }
    } else if (const int a = array_number(s, name); a != 0) {
      if (count > 2) {
        fail(Fault::kTooManyIndices);
      } else if (count != (s.ArrayTable(a, 2) == "-1" ? 1 : 2)) {
        fail(Fault::kArgumentCount);
      }
    }
    return q + 1;
  }

  // The error number of the fault; own is the statement's own message for
  // a malformed operand.
  int error_number(int own) const {
    switch (fault_) {
      case Fault::kNone:
        return kNoError;
      case Fault::kMalformed:
        return own;
      case Fault::kFlagValue:
        return kVariableError;
      case Fault::kArgumentCount:
        return kFunctionError;
      case Fault::kTooManyIndices:
        return kArrayDimensionError;
    }
    return own;
  }

 private:
  const Run& r_;
  Fault fault_ = Fault::kNone;
};

// The first position from 'from' to the last token that holds one of the
// two words, 0 when none does.
int find_word(const Run& r, int from, const char* word, const char* other = nullptr) {
  for (int k = from; k <= r.s.token_count; ++k) {
    const std::string t = token(r, k);
    if (t == word || (other != nullptr && t == other)) {
      return k;
    }
  }
  return 0;
}

int first_relation(const Run& r, int first, int last) {
  for (int k = first; k <= last; ++k) {
    if (is_relational_operator(token(r, k))) {
      return k;
    }
  }
  return 0;
}

// A condition of IF or WHILE from its first token to last: a comparison of
// two expressions, or one flag variable alone (NOT before either is taken
// by the caller).
void check_condition(const Run& r, RangeCheck& c, int first, int last) {
  const int relation = first_relation(r, first, last);
  if (relation == 0) {
    if (first != last || !is_scalar_name(token(r, first)) || !ends_with(token(r, first), "%")) {
      c.fail(Fault::kMalformed);
    }
    return;
  }
  c.whole(first, relation - 1);
  c.whole(relation + 1, last);
}

int condition_start(const Run& r) { return token(r, 3) == "NOT" ? 4 : 3; }

// IF condition THEN n, IF condition GOTO n, IF condition THEN GOTO n: the
// line named and nothing after it. An IF without THEN or GOTO is left to its
// translator, which refuses it.
int check_if_operands(const Run& r) {
  RangeCheck c(r);
  const int first = condition_start(r);
  const int jump = find_word(r, first, "THEN", "GOTO");
  check_condition(r, c, first, jump == 0 ? r.s.token_count : jump - 1);
  if (jump != 0 && !c.failed()) {
    const int target =
        token(r, jump) == "THEN" && token(r, jump + 1) == "GOTO" ? jump + 2 : jump + 1;
    if (target != r.s.token_count || !is_digit_string(token(r, target))) {
      c.fail(Fault::kMalformed);
    }
  }
  return c.error_number(kIfThenError);
}

int check_while_operands(const Run& r) {
  RangeCheck c(r);
  check_condition(r, c, condition_start(r), r.s.token_count);
  return c.error_number(kWhileWendError);
}

// FOR v = start TO limit [STEP|BY step]; a step may begin with its minus,
// which the NEXT translator takes itself.
int check_for_operands(const Run& r) {
  RangeCheck c(r);
  const int count = r.s.token_count;
  if (!is_scalar_name(token(r, 3))) {
    c.fail(Fault::kMalformed);
  } else if (ends_with(token(r, 3), "%")) {
    // The loop stores, adds to and recalls its variable: a flag holds no
    // value.
    c.fail(Fault::kFlagValue);
  }
  const int to = find_word(r, 5, "TO");
  const int step = find_word(r, to + 1, "STEP", "BY");
  c.whole(5, to - 1);
  c.whole(to + 1, step == 0 ? count : step - 1);
  if (step != 0) {
    const int first = token(r, step + 1) == "-" ? step + 2 : step + 1;
    c.whole(first, count);
  }
  return c.error_number(kForNextError);
}

// GOTO n and GOSUB n: the line named in digits, as IF and ON name theirs
// (4E1 or 40. would look up a label no line carries).
int check_jump_target(const Run& r) {
  return is_digit_string(token(r, 3)) ? kNoError : kStatementError;
}

// ON selector GOTO n, n, ...: a selector and at least one line.
int check_on_operands(const Run& r) {
  RangeCheck c(r);
  const int go = find_word(r, 3, "GOTO");
  c.whole(3, go - 1);
  if (!c.failed()) {
    if (go + 1 > r.s.token_count) {
      c.fail(Fault::kMalformed);
    }
    for (int j = go + 1; j <= r.s.token_count; j += 2) {
      if (!is_digit_string(token(r, j))) {
        c.fail(Fault::kMalformed);
      }
    }
  }
  return c.error_number(kOnGotoError);
}

// The body of a one-line DEF, after the "=" that follows the parameters.
int check_def_body(const Run& r) {
  if (find_word(r, 1, "=") == 0) {
    return kNoError;  // the multi-line form has no body here
  }
  RangeCheck c(r);
  const int equals = (token(r, 5) == "," ? 7 : 5) + 1;
  c.whole(equals + 1, r.s.token_count);
  return c.error_number(kFunctionError);
}

// Each item of PRINT, between its separators, is an expression (a quoted
// text alone is one); after USING come the image line and a separator.
int check_print_items(const Run& r) {
  RangeCheck c(r);
  const int count = r.s.token_count;
  int first = 3;
  if (token(r, 3) == "USING") {
    if (count >= 5 && token(r, 5) != ";" && token(r, 5) != ",") {
      c.fail(Fault::kMalformed);
    }
    first = 6;
  }
  int depth = 0;
  int item = first;
  for (int k = first; k <= count + 1 && !c.failed(); ++k) {
    const std::string t = token(r, k);
    if (k > count || (depth == 0 && (t == "," || t == ";"))) {
      if (k > item) {
        c.whole(item, k - 1);
      }
      item = k + 1;
    } else if (ends_with(t, "(")) {
      depth += 1;
    } else if (t == ")") {
      depth -= 1;
    }
  }
  return c.error_number(kStatementError);
}

// A variable or an array element that READ or INPUT stores into; returns
// the position after it.
int store_item(const Run& r, RangeCheck& c, int p) {
  const std::string t = token(r, p);
  if (is_element_name(r.s, t)) {
    return c.context(p, r.s.token_count);
  }
  if (is_scalar_name(t)) {
    if (ends_with(t, "%")) {
      c.fail(Fault::kFlagValue);
    }
    return p + 1;
  }
  c.fail(Fault::kMalformed);
  return p;
}

// READ and INPUT: variables and elements separated by ","; INPUT also
// takes ";" and may begin with a quoted prompt and its separator. A ";" in
// READ is a token after its list, as after any complete statement.
int check_store_items(const Run& r) {
  RangeCheck c(r);
  const int count = r.s.token_count;
  const bool input = token(r, 2) == "INPUT";
  const auto is_separator = [&](int k) {
    return token(r, k) == "," || (input && token(r, k) == ";");
  };
  int p = 3;
  if (input && starts_with(token(r, 3), "\"")) {
    if (!is_separator(4)) {
      c.fail(Fault::kMalformed);
    }
    p = 5;
  }
  if (p > count) {
    c.fail(Fault::kMalformed);
  }
  while (p <= count && !c.failed()) {
    p = store_item(r, c, p);
    if (p <= count && !c.failed()) {
      if (!is_separator(p)) {
        c.fail(Fault::kMalformed);
      }
      p += 1;
    }
  }
  return c.error_number(kStatementError);
}

// A right-hand side that is one number, with its sign: "0 - n" is how
// the tokenizer writes "-n".
bool is_signed_constant(const Run& r, int first, int last) {
  if (first == last) {
    return is_number(token(r, first));
  }
  if (last == first + 1) {
    return token(r, first) == "+" && is_number(token(r, last));
  }
  return last == first + 2 && token(r, first) == "0" && token(r, first + 1) == "-" &&
         is_number(token(r, last));
}

// LET target = ... = right-hand side. A target is a variable or an array
// element; a flag target takes one constant.
int check_let_operands(const Run& r) {
  RangeCheck c(r);
  const int count = r.s.token_count;
  int first = 3;
  bool flag_target = false;
  bool assigned = false;
  for (int e = find_word(r, 3, "="); e != 0 && !c.failed(); e = find_word(r, e + 1, "=")) {
    const std::string t = token(r, first);
    if (first == e - 1 && is_scalar_name(t)) {
      flag_target = flag_target || ends_with(t, "%");
    } else if (first < e && is_element_name(r.s, t)) {
      if (c.context(first, e - 1) != e && !c.failed()) {
        c.fail(Fault::kMalformed);
      }
    } else {
      c.fail(Fault::kMalformed);
    }
    assigned = true;
    first = e + 1;
  }
  if (!assigned) {
    c.fail(Fault::kMalformed);
  }
  if (c.failed()) {
    return c.error_number(kStatementError);
  }
  if (flag_target) {
    return is_signed_constant(r, first, count) ? kNoError : kConstantError;
  }
  c.whole(first, count, true);
  return c.error_number(kStatementError);
}

// The calls and elements of SWAP's operands; the operands themselves are
// the translator's to check.
int check_swap_elements(const Run& r) {
  RangeCheck c(r);
  for (int p = 3; p <= r.s.token_count && !c.failed();) {
    p = is_context_name(token(r, p)) ? c.context(p, r.s.token_count) : p + 1;
  }
  return c.error_number(kStatementError);
}

// CHANGE text TO array writes elements 0 to 5: the array must have six.
// The operand scan has made the array operand a name with "(".
int check_change_operands(const Run& r) {
  const RunState& s = r.s;
  if (s.token_count != 5) {
    return kChangeInstructionError;
  }
  if (!ends_with(token(r, 3), "$")) {
    return kNoError;
  }
  const int a = array_number(s, token(r, 5));
  if (a == 0) {
    return kNoError;
  }
  const double rows = numeric_value(s.ArrayTable(a, 1)) + 1;
  const double columns = s.ArrayTable(a, 2) == "-1" ? 1 : numeric_value(s.ArrayTable(a, 2)) + 1;
  return rows * columns < kChangeElements ? kChangeInstructionError : kNoError;
}

}  // namespace

void check_operand_ranges(Run& r) {
  const std::string keyword = token(r, 2);
  int number = kNoError;
  if (keyword == "LET") {
    number = check_let_operands(r);
  } else if (keyword == "PRINT") {
    number = check_print_items(r);
  } else if (keyword == "IF") {
    number = check_if_operands(r);
  } else if (keyword == "WHILE") {
    number = check_while_operands(r);
  } else if (keyword == "FOR") {
    number = check_for_operands(r);
  } else if (keyword == "ON") {
    number = check_on_operands(r);
  } else if (keyword == "GOTO" || keyword == "GOSUB") {
    number = check_jump_target(r);
  } else if (keyword == "DEF") {
    number = check_def_body(r);
  } else if (keyword == "READ" || keyword == "INPUT") {
    number = check_store_items(r);
  } else if (keyword == "SWAP") {
    number = check_swap_elements(r);
  } else if (keyword == "CHANGE") {
    number = check_change_operands(r);
  }
  if (number != kNoError) {
    report_at_statement_column(r, number);
  }
}

}  // namespace zyl59
