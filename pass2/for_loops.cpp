// FOR and NEXT: the FOR stores the start value; the NEXT adds the step,
// compares the variable with the limit and jumps back to the loop's first
// body line. The limit and the step are read from the FOR line again.
#include "pass2/for_loops.h"

#include <cmath>
#include <string>

#include "pass1/pass1.h"
#include "pass1/tokenizer.h"
#include "pass2/expression.h"
#include "pass2/listing.h"
#include "pass2/loop_flow.h"
#include "pass2/operands.h"
#include "pass2/pass2.h"
#include "pass2/translators.h"
#include "tables/text.h"

namespace zyl59 {

int for_position(const RunState& s, int depth, ForField field) {
  return static_cast<int>(numeric_value(s.ForStack(depth, field)));
}

namespace {

// A start value that DSZ counts down correctly: one number token whose value
// is a whole number of 1 or more. DSZ stops only at 0, so a fraction would
// run once more below 1, and a start below 1 would count away from 0.
bool is_whole_start_of_one_or_more(const RunState& s, int first, int last) {
  const std::string& start = s.TokenList.peek(first);
  if (first != last || !is_digit_char(first_code(start))) {
    return false;
  }
  const double v = numeric_value(start);
  return v >= 1 && v == std::floor(v);
}

}  // namespace

bool detect_dsz_loop(const Run& r) {
  const RunState& s = r.s;
  const int d = s.for_depth;
  const int step_first = for_position(s, d, kStepFirst);
  const int step_last = for_position(s, d, kStepLast);
  const int limit_first = for_position(s, d, kLimitFirst);
  const int limit_last = for_position(s, d, kLimitLast);
  const int reg = s.register_base + s.lookup_index - 1;
  // DSZ takes its register as one digit, and counts it down whatever else
  // the loop does to it.
  return step_first != 0 && step_last - step_first == 1 && s.TokenList.peek(step_first) == "-" &&
         s.TokenList.peek(step_first + 1) == "1" && limit_last == limit_first &&
         s.TokenList.peek(limit_first) == "1" && reg <= 9 &&
         is_whole_start_of_one_or_more(s, for_position(s, d, kStartFirst),
                                       for_position(s, d, kStartLast)) &&
         loop_variable_kept(s, s.ForLineIndex(d), s.line_count, s.ForStack(d, kLoopVariable), reg);
}

void translate_for_statement(Run& r) {
  RunState& s = r.s;
  s.for_depth += 1;
  const int d = s.for_depth;
  s.ForLineText(d) = s.current_line;
  s.ForLineIndex(d) = s.line_count;
  s.ForStack(d, kLoopVariable) = s.TokenList(3);
  int start_last = 4;
  int limit_first = 0;
  int limit_last = 0;
  int step_first = 0;
  int step_last = 0;
  bool has_step = false;
  for (int p = 5; p <= s.token_count; ++p) {
    const std::string& token = s.TokenList(p);
    if (token == "TO") {
      start_last = p - 1;
    }
    if (token == "STEP" || token == "BY") {
      limit_first = start_last + 2;
      limit_last = p - 1;
      step_first = p + 1;
      step_last = s.token_count;
      has_step = true;
    }
  }
  if (!has_step) {
    limit_first = start_last + 2;
    limit_last = s.token_count;
  }
  s.ForStack(d, kStartFirst) = std::to_string(5);
  s.ForStack(d, kStartLast) = std::to_string(start_last);
  s.ForStack(d, kLimitFirst) = std::to_string(limit_first);
  s.ForStack(d, kLimitLast) = std::to_string(limit_last);
  s.ForStack(d, kStepFirst) = std::to_string(step_first);
  s.ForStack(d, kStepLast) = std::to_string(step_last);
  s.for_pending_flag = kTrue;
  translate_operand(r, 5, start_last);
  if (const auto reg = variable_register(s, s.TokenList(3))) {
    emit_keystrokes(r, " STO " + number_text(*reg), 1);
  }
}

namespace {

// A step whose value the program text gives: one number (or quoted
// literal) token, with or without a "-" before it. Its sign, and so the
// loop's direction, is known here.
bool is_constant_step(const RunState& s, int first, int last) {
  if (s.TokenList.peek(first) == "-") {
    first += 1;
  }
  const int c = first_code(s.TokenList.peek(first));
  return first == last && (is_digit_char(c) || c == '"');
}

// A step whose sign only the running program knows: the step is added,
// and the loop goes on while (v - limit) * SGN(step) <= 0, that is while
// 0 >= that product. Everything is computed before X:T, so a function
// called by the step or the limit cannot change t before the test.
void emit_run_time_direction_test(Run& r, const std::string& reg, int step_first, int step_last,
                                  int limit_first, int limit_last) {
  RunState& s = r.s;
  emit_keystrokes(r, "( ( ", 0);
  if (s.TokenList(step_first) == "-") {
    // A change of sign is a subtraction from 0.
    emit_keystrokes(r, "0 ", 0);
  }
  s.expression_start = step_first;
  s.expression_end = step_last;
  translate_expression(r);
  emit_separated(r, ") ");
  emit_keystrokes(r, "SUM" + reg + " OP 10 * ( RCL" + reg + " - ", 0);
  translate_operand(r, limit_first, limit_last);
  emit_keystrokes(r, " ) ) X:T 0 GE ", 0);
}

}  // namespace

void translate_next_statement(Run& r) {
  RunState& s = r.s;
  const int d = s.for_depth;
  s.lookup_name = s.ForStack(d, kLoopVariable);
  s.lookup_index = variable_number(s, s.lookup_name);
  const std::string reg = number_text(s.register_base + s.lookup_index - 1);
  s.current_line = s.ForLineText(d);
  tokenize_line(r);
  // The FOR line read again names the function's parameters: they mean
  // its hidden variables, as in every other line of the function.
  if (s.in_function_flag != kFalse) {
    rename_function_parameters(s);
  }
  const int step_first = for_position(s, d, kStepFirst);
  const int step_last = for_position(s, d, kStepLast);
  const int limit_first = for_position(s, d, kLimitFirst);
  const int limit_last = for_position(s, d, kLimitLast);
  bool negative_step = false;
  if (detect_dsz_loop(r)) {
    emit_keystrokes(r, "DSZ" + reg + " ", 0);
  } else if (step_first != 0 && !is_constant_step(s, step_first, step_last)) {
    emit_run_time_direction_test(r, reg, step_first, step_last, limit_first, limit_last);
  } else {
    // No step, or a constant one: its sign gives the direction.
    if (step_first == 0) {
      emit_keystrokes(r, " 1 ", 0);
    } else {
      emit_keystrokes(r, "( ", 0);
      s.expression_start = step_first;
      if (s.TokenList(step_first) == "-") {
        // A negative step: its magnitude is subtracted.
        negative_step = true;
        s.expression_start = step_first + 1;
      }
      s.expression_end = step_last;
      translate_expression(r);
      emit_separated(r, ") ");
    }
    if (negative_step) {
      emit_keystrokes(r, "INV ", 0);
    }
    if (calls_multi_line_function(s, limit_first, limit_last)) {
      // The limit runs a multi-line function, whose own tests change t:
      // v - limit is computed before X:T and compared with 0 by the same
      // tests.
      emit_keystrokes(r, "SUM" + reg + " ( RCL" + reg + " - ", 0);
      translate_operand(r, limit_first, limit_last);
      emit_keystrokes(r, " ) X:T 0 ", 0);
    } else {
      emit_keystrokes(r, "SUM" + reg + " RCL" + reg + " X:T ", 0);
      // The pieces after the limit have no blank in front of them.
      translate_operand(r, limit_first, limit_last, " ) ");
    }
    if (negative_step) {
      emit_separated(r, "INV ");
    }
    emit_separated(r, "GE ");
  }
  const std::string top = s.ForStack(d, kLoopTopLine);
  if (label_lookup(r, "", top) && negative_step) {
    label_lookup(r, "EQ ", top);
  }
  s.for_depth -= 1;
}

}  // namespace zyl59
