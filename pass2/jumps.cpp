// IF, GOTO, GOSUB and ON..GOTO: jumps on a comparison, on a flag, and by
// the value of an expression.
#include <string>
#include <vector>

#include "pass1/pass1.h"
#include "pass2/conditions.h"
#include "pass2/expression.h"
#include "pass2/listing.h"
#include "pass2/loop_flow.h"
#include "pass2/operands.h"
#include "pass2/pass2.h"
#include "pass2/translators.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

// The right operand of IF without the THEN of the form THEN GOTO n, which
// ends the operand's range and keys nothing.
int right_operand_end(const RunState& s) {
  int last = s.right_last;
  if (last >= s.right_first && s.TokenList.peek(last) == "THEN") {
    last -= 1;
  }
  return last;
}

// The operands (emit_relation_operands) and the test; false for a flag
// condition, which has no relational operator.
bool emit_if_comparison(Run& r) {
  RunState& s = r.s;
  const std::string& op = s.relational_operator;
  if (!emit_relation_operands(r, op, s.left_first, s.left_last, s.right_first,
                              right_operand_end(s))) {
    return false;
  }
  if (op == ">=" || op == "<=") {
    emit_keystrokes(r, " GE ", 0);
  } else if (op == "<" || op == ">") {
    // This test piece has no blank of its own in front: after an operand
    // that ends without one (a closing parenthesis, a quoted literal's
    // codes) it would join the previous word.
    emit_separated(r, "INV GE ");
  } else if (op == "=") {
    emit_keystrokes(r, " EQ ", 0);
  } else {
    emit_keystrokes(r, " INV EQ ", 0);
  }
  return true;
}

// A jump or call to a DEF line lands on the function's own label: its RTN
// then returns to no call, or the function runs with no argument given.
// Such a statement is refused whole: no keys, and the first DEF line it
// names after its TRANSLATION ERROR.
bool refuse_jump_to_def_line(Run& r, int first, int last, int step) {
  const RunState& s = r.s;
  for (int p = first; p <= last; p += step) {
    const std::string& target = s.TokenList(p);
    if (is_def_line(s, target)) {
      report_translation_error(r, "JUMP TO DEF LINE " + target);
      return true;
    }
  }
  return false;
}

// The source line number of line count i.
std::string line_number_text(const RunState& s, int i) {
  const std::vector<std::string>& tokens = s.SourceTokenTable(i);
  return tokens.empty() ? std::string() : tokens.front();
}

// A GOSUB in a function body: its subroutine runs while the function's
// caller holds its pending work, its registers and its print line, so the
// function's measure takes in what the subroutine's lines need. Those are
// known once pass two has measured every line the subroutine runs: the
// lines above the GOSUB, and the lines below it when the silent measuring
// translations have run. A subroutine that runs a line not measured, or
// that calls itself, is refused (no keys). False when refused.
bool note_subroutine_needs(Run& r) {
  RunState& s = r.s;
  const std::string& target = s.TokenList(3);
  const SubroutineNeeds sub = subroutine_needs(s, target, s.line_count);
  if (sub.finding == SubroutineNeeds::Finding::below) {
    report_translation_error(r, "SUBROUTINE " + target + " RUNS LINE " +
                                    line_number_text(s, sub.line) + ", NOT ABOVE THIS ONE");
    return false;
  }
  if (sub.finding == SubroutineNeeds::Finding::recursive) {
    report_translation_error(r, "SUBROUTINE " + line_number_text(s, sub.line) + " CALLS ITSELF");
    return false;
  }
  s.subroutine_needs = sub.needs;
  s.subroutine_needs_flag = kTrue;
  return true;
}

}  // namespace

void translate_if_statement(Run& r) {
  RunState& s = r.s;
  s.relational_operator.clear();
  s.not_flag = s.TokenList(3) == "NOT" ? kTrue : kFalse;
  const int c = s.not_flag == kTrue ? 4 : 3;
  // The right operand starts after the left operand and the relational
  // token. A flag condition has neither: its right operand, the flag,
  // starts at the condition itself, whatever an earlier comparison left.
  s.left_first = c;
  s.left_last = c - 2;
  bool has_jump_word = false;
  for (int p = c; p <= s.token_count; ++p) {
    const std::string& token = s.TokenList(p);
    if (is_relational_operator(token)) {
      s.left_first = c;
      s.left_last = p - 1;
      s.relational_operator = token;
    }
    if (token == "THEN" || token == "GOTO") {
      s.right_first = s.left_last + 2;
      s.right_last = p - 1;
      has_jump_word = true;
    }
  }
  if (!has_jump_word) {
    // Without THEN or GOTO the line names no target and no right operand.
    report_translation_error(r);
    return;
  }
  if (refuse_jump_to_def_line(r, s.token_count, s.token_count, 1)) {
    return;
  }
  negate_relation(r);
  if (!emit_if_comparison(r)) {
    // The THEN of the form THEN GOTO n is one token more, and the flag
    // is the token before it.
    const int flag_position = right_operand_end(s);
    const int limit = (s.not_flag == kTrue ? 6 : 5) + (s.right_last - flag_position);
    if (s.token_count > limit) {
      report_translation_error(r);
    }
    s.lookup_name = s.TokenList.peek(flag_position);
    find_flag(r);
    emit_keystrokes(r, (s.not_flag == kTrue ? "INV IFF" : "IFF") + number_text(s.flag_number) + " ",
                    0);
  }
  label_lookup(r, "", s.TokenList(s.token_count));
}

void translate_goto_statement(Run& r) {
  if (!refuse_jump_to_def_line(r, 3, 3, 1)) {
    label_lookup(r, "GTO ", r.s.TokenList(3));
  }
}

void translate_gosub_statement(Run& r) {
  RunState& s = r.s;
  if (refuse_jump_to_def_line(r, 3, 3, 1)) {
    return;
  }
  if (s.in_function_flag != kFalse && !note_subroutine_needs(r)) {
    return;
  }
  label_lookup(r, "SBR ", s.TokenList(3));
}

void translate_on_goto_statement(Run& r) {
  RunState& s = r.s;
  int g = s.token_count + 1;
  for (int p = 3; p <= s.token_count; ++p) {
    if (s.TokenList(p) == "GOTO") {
      g = p;
      break;
    }
  }
  if (refuse_jump_to_def_line(r, g + 1, s.token_count, 2)) {
    return;
  }
  emit_keystrokes(r, "( ", 0);
  s.expression_start = 3;
  s.expression_end = g - 1;
  translate_expression(r);
  emit_separated(r, ") INT X:T ", 1);
  int cases = 0;
  for (int p = g + 1; p <= s.token_count; p += 2) {
    // The case number is a constant keyed digit by digit (10 is "1 0").
    if (label_lookup(r, key_digits(number_text(cases + 1)) + "EQ ", s.TokenList(p))) {
      cases += 1;
    }
  }
}

}  // namespace zyl59
