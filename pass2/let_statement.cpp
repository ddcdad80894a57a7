// LET: every target gets a keystroke line of its own that stores the value
// of the right-hand side (or a join of two texts) into a register, an
// array element through register 3, or a flag. The first target's line
// computes the value; a later one computes it again only where that gives
// the same value, and otherwise takes it from where it waits.
#include "pass2/let_statement.h"

#include <optional>
#include <string>

#include "pass1/pass1.h"
#include "pass1/tokenizer.h"
#include "pass2/conditions.h"
#include "pass2/element_address.h"
#include "pass2/expression.h"
#include "pass2/listing.h"
#include "pass2/operands.h"
#include "pass2/pass2.h"
#include "pass2/translators.h"
#include "tables/lookup.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

// Position (from 1) of the first "&" of the line outside quoted text, 0
// when there is none: an "&" inside a literal is part of the text.
int join_position(const std::string& line) {
  bool quoted = false;
  for (std::size_t k = 0; k < line.size(); ++k) {
    if (line[k] == '"') {
      quoted = !quoted;
    } else if (line[k] == '&' && !quoted) {
      return static_cast<int>(k) + 1;
    }
  }
  return 0;
}

int field_position(const RunState& s, int n, int field) {
  return static_cast<int>(numeric_value(s.LetTargetTable(n, field)));
}

bool is_element_name(const std::string& name) { return ends_with(name, "("); }
bool is_flag_name(const std::string& name) { return ends_with(name, "%"); }

// The register of a scalar target, nothing when its name is no variable.
std::optional<int> target_register(Run& r, const std::string& written) {
  const std::string name = normalize_name(r, written);
  r.s.special_name_flag = kFalse;
  return variable_register(r.s, name);
}

// True when a token of the right-hand side names one of the targets.
bool right_hand_side_mentions_target(const RunState& s, int first) {
  for (int n = 1; n <= s.let_target_count; ++n) {
    for (int i = first; i <= s.token_count; ++i) {
      if (s.TokenList(i) == s.LetTargetTable(n, 0)) {
        return true;
      }
    }
  }
  return false;
}

bool is_number_token(const std::string& t) { return is_digit_char(first_code(t)); }

// The value of a right-hand side that is one number with or without its
// sign ("0 - n" is how the tokenizer writes "-n"); nothing for any other
// right-hand side.
std::optional<double> flag_constant(const RunState& s, int first) {
  const int n = s.token_count - first + 1;
  const std::string a = s.TokenList.peek(first);
  const std::string b = s.TokenList.peek(first + 1);
  const std::string c = s.TokenList.peek(first + 2);
  if (n == 1 && is_number_token(a)) {
    return numeric_value(a);
  }
  if (n == 2 && a == "+" && is_number_token(b)) {
    return numeric_value(b);
  }
  if (n == 3 && a == "0" && b == "-" && is_number_token(c)) {
    return -numeric_value(c);
  }
  return std::nullopt;
}

void translate_range(Run& r, int first, int last) {
  r.s.expression_start = first;
  r.s.expression_end = last;
  translate_expression(r);
}

// True when a token from first to last calls a user function, or RND when
// with_rnd is set.
bool calls_routine(const RunState& s, int first, int last, bool with_rnd) {
  for (int i = first; i <= last; ++i) {
    const std::string& t = s.TokenList.peek(i);
    if ((with_rnd && t == "RND(") || user_function_number(s, t) != 0) {
      return true;
    }
  }
  return false;
}

// How the targets after the first get their value.
enum class LaterTargets {
  recompute,  // each computes the right-hand side again: the same value
  reuse,      // each takes the value that the first target's line computed
  refused,    // no keys: the first target, a flag, leaves no value behind
};

// Where the value waits for the targets after the first.
enum class Holder {
  first_register,  // the first target's own register
  display,         // the display: no later target computes a subscript
  register_2,      // register 2, while later subscripts are computed
  function_stack,  // the function stack, when those may write register 2
};

struct LetContext {
  int first = 0;  // first position of the right-hand side
  int amp = 0;    // position of the join's "&", 0 without a join
  LaterTargets later = LaterTargets::recompute;
  Holder holder = Holder::first_register;
  std::optional<int> first_register;
  std::string right_hand_side_type = "*";
};

// The keys that bring the value back for a later target, empty when the
// display still holds it.
std::string recall_keys(const LetContext& c) {
  switch (c.holder) {
    case Holder::first_register:
      return "RCL" + number_text(*c.first_register);
    case Holder::register_2:
      return "RCL 02";
    case Holder::function_stack:
      return "RC* 01";
    case Holder::display:
      break;
  }
  return std::string();
}

void translate_element_target(Run& r, const LetContext& c, int n, bool reused) {
  RunState& s = r.s;
  const std::string name = s.LetTargetTable(n, 0);
  const std::string target_type = contains(name, "$") ? "$" : "*";
  if (is_built_in_function(s, name) || starts_with(name, "FN") ||
      target_type != c.right_hand_side_type) {
    report_translation_error(r);
  }
  // Register 3 holds the element's address while the right-hand side is
  // computed, or the function stack when that calls a routine that may
  // write register 3.
  const bool stacked = !reused && hold_on_function_stack(s, c.first, s.token_count, 3);
  emit_keystrokes(r, "( ", 0);
  s.stacked_target_flag = stacked ? kTrue : kFalse;
  translate_range(r, field_position(s, n, 1), field_position(s, n, 2));
  s.stacked_target_flag = kFalse;
  const bool pushed = stacked && s.array_target_flag == kTrue;
  if (reused) {
    emit_keystrokes(r, " ) " + recall_keys(c), 0);
  } else if (c.amp == 0) {
    emit_keystrokes(r, " ) ( ", 0);
    translate_range(r, c.first, s.token_count);
  } else {
    emit_keystrokes(r, " ) ( ( ( ", 0);
    emit_join_keys(r, c.first, c.amp);
  }
  const std::string close = reused ? "" : " )";
  if (s.array_target_flag == kTrue) {
    // The value waits in t while the address comes off the stack.
    const std::string pop = pushed ? " X:T RC* 01 OP 31 STO 03 X:T" : "";
    emit_keystrokes(r, close + pop + s.rounding_sequence + "ST* 03 ", 0);
    s.array_target_flag = kFalse;
  } else {
    emit_keystrokes(r, close + s.rounding_sequence + "ST* 00 ", 0);
  }
}

void translate_scalar_target(Run& r, const LetContext& c, int n, bool reused) {
  RunState& s = r.s;
  std::string name = s.LetTargetTable(n, 0);
  if (!is_flag_name(name)) {
    const std::string target_type = contains(name, "$") ? "$" : "*";
    if (name == "PI" || (starts_with(name, "FN") && s.in_function_flag == kFalse) ||
        target_type != c.right_hand_side_type) {
      report_translation_error(r);
    }
  }
  name = normalize_name(r, name);
  s.special_name_flag = kFalse;
  // A flag keeps its own keys, set or cleared by a constant; the other
  // later targets take the value computed once.
  const bool recall = reused && !is_flag_name(name);
  bool flag_target = false;
  if (recall) {
    emit_keystrokes(r, recall_keys(c), 0);
  } else if (c.amp != 0) {
    emit_keystrokes(r, "( ( ( ", 0);
    emit_join_keys(r, c.first, c.amp);
  } else if (is_flag_name(name)) {
    // A constant 0 clears the flag, any other constant sets it.
    flag_target = true;
    s.lookup_name = name;
    find_flag(r);
    const auto value = flag_constant(s, c.first);
    if (!value) {
      report_translation_error(r);
    } else if (*value == 0) {
      emit_keystrokes(r, "INV STF" + number_text(s.flag_number), 0);
    } else {
      emit_keystrokes(r, "STF" + number_text(s.flag_number), 0);
    }
  } else {
    emit_keystrokes(r, "( ", 0);
    translate_range(r, c.first, s.token_count);
  }
  if (!flag_target) {
    if (const auto reg = variable_register(s, name)) {
      std::string store = (recall ? "" : " )") + s.rounding_sequence + "STO" + number_text(*reg);
      if (recall && c.holder == Holder::display) {
        store.erase(0, 1);  // the line begins with the store
      }
      emit_keystrokes(r, store, 0);
    }
  }
}

// Whether computing the right-hand side again for a later target could
// give another value: it calls a function (whose body may change
// variables, READ, or call RND) or RND, it names a target, which the
// first store changes, or a later target's subscript calls a function,
// which may change what the right-hand side reads.
bool value_computed_once(const RunState& s, int first, int later_last) {
  if (s.let_target_count < 2) {
    return false;
  }
  if (calls_routine(s, first, s.token_count, true) || right_hand_side_mentions_target(s, first)) {
    return true;
  }
  const int later_first = field_position(s, 2, 1);
  return calls_routine(s, later_first, later_last, false) &&
         reads_program_values(s, first, s.token_count);
}

// Chooses where the value waits for the later targets.
void choose_holder(Run& r, LetContext& c, int later_last) {
  RunState& s = r.s;
  const int later_first = field_position(s, 2, 1);
  bool later_elements = false;
  for (int n = 2; n <= s.let_target_count; ++n) {
    later_elements = later_elements || is_element_name(s.LetTargetTable(n, 0));
  }
  const std::string first_name = s.LetTargetTable(1, 0);
  if (!is_element_name(first_name) && !is_flag_name(first_name) &&
      !calls_routine(s, later_first, later_last, false)) {
    c.first_register = target_register(r, first_name);
  }
  if (c.first_register) {
    c.holder = Holder::first_register;
  } else if (!later_elements) {
    c.holder = Holder::display;
  } else if (hold_on_function_stack(s, later_first, later_last, 2)) {
    c.holder = Holder::function_stack;
  } else {
    c.holder = Holder::register_2;
  }
}

}  // namespace

LetLine parse_let_targets(Run& r) {
  RunState& s = r.s;
  LetLine let;
  s.let_target_count = 0;
  s.lookup_name.clear();
  for (int i = 3; i <= s.token_count; ++i) {
    const std::string& t = s.TokenList(i);
    if (t == "=") {
      s.LetTargetTable(s.let_target_count, 2) = number_text(i - 1);
      s.lookup_name.clear();
      let.last_equals_position = i;
    } else if (s.lookup_name.empty()) {
      s.let_target_count += 1;
      s.lookup_name = t;
      s.LetTargetTable(s.let_target_count, 0) = t;
      s.LetTargetTable(s.let_target_count, 1) = number_text(i);
    }
  }
  // The first token after the last "=" was counted as a target too.
  s.let_target_count -= 1;
  // The scan starts at the target count taken as a position: with up to
  // three targets it covers all of them and the right-hand side. ASC( ... )
  // is a number whatever its operand: the scan steps over it.
  for (int i = s.let_target_count; i <= s.token_count; ++i) {
    if (s.TokenList.peek(i) == "ASC(") {
      i = matching_parenthesis(s, i);
      continue;
    }
    if (contains(s.TokenList.peek(i), "$")) {
      let.right_hand_side_type = "$";
      break;
    }
  }
  return let;
}

void emit_join_keys(Run& r, int first, int amp) {
  RunState& s = r.s;
  emit_keystrokes(r, "( ", 0);
  translate_range(r, first, amp - 1);
  emit_keystrokes(r, " + ", 0);
  translate_range(r, amp + 1, s.token_count);
  // R / 10^dR is added to L; register 2 keeps 10^dR, by which the sum is
  // multiplied back: y = L * 10^dR + R, rounded to an integer. A text holds
  // 5 characters: y is divided by 10^e and cut to an integer, e the count
  // of its digits past the first 10. With d the even digit count of y and
  // h = d / 2 - 5 (held in register 2), e = h + |h|: d - 10 for more than
  // 10 digits, else 0.
  const std::string k = digit_routine_key(s);
  emit_keystrokes(r,
                  " / SBR " + k + " INV LOG STO 02 ) * RCL 02 + . 5 ) INT / ( ( SBR " + k +
                      " / 2 - 5 ) STO 02 IXI + RCL 02 ) INV LOG ) INT ",
                  0);
}

void translate_let_statement(Run& r) {
  RunState& s = r.s;
  const int join = join_position(s.current_line);
  const LetLine let = parse_let_targets(r);
  LetContext c;
  c.right_hand_side_type = let.right_hand_side_type;
  c.first = let.last_equals_position + 1;
  if (join != 0) {
    for (int i = c.first + 1; i <= s.token_count; ++i) {
      if (s.TokenList(i) == "&") {
        c.amp = i;
        break;
      }
    }
    // An "&" that does not stand between two operands of the right-hand
    // side joins nothing: the expression translator reports it where it
    // meets it.
  }
  // The token before the last "=": the targets end there.
  const int later_last = c.first - 2;
  if (value_computed_once(s, c.first, later_last)) {
    if (is_flag_name(s.LetTargetTable(1, 0))) {
      report_translation_error(r);
      c.later = LaterTargets::refused;
    } else {
      c.later = LaterTargets::reuse;
      choose_holder(r, c, later_last);
    }
  }
  for (int n = 1; n <= s.let_target_count; ++n) {
    if (n > 1 && c.later == LaterTargets::refused) {
      break;
    }
    const bool reused = n > 1 && c.later == LaterTargets::reuse;
    const std::string name = s.LetTargetTable(n, 0);
    s.lookup_name = name;
    if (is_element_name(name)) {
      translate_element_target(r, c, n, reused);
    } else {
      translate_scalar_target(r, c, n, reused);
    }
    if (c.later == LaterTargets::reuse && n == 1) {
      if (c.holder == Holder::register_2) {
        emit_separated(r, "STO 02");
      } else if (c.holder == Holder::function_stack) {
        emit_separated(r, "OP 21 ST* 01");
      }
    }
    if (c.later == LaterTargets::reuse && n == s.let_target_count &&
        c.holder == Holder::function_stack) {
      emit_separated(r, "OP 31");
    }
    emit_keystrokes(r, "", 1);
  }
}

}  // namespace zyl59
