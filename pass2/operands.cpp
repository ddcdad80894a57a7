#include "pass2/operands.h"

#include <string>

#include "pass2/expression.h"
#include "pass2/listing.h"
#include "pass2/pass2.h"
#include "tables/lookup.h"
#include "tables/text.h"

namespace zyl59 {

bool translate_operand(Run& r, int first, int last, std::string_view closing) {
  RunState& s = r.s;
  const bool enclosed = last > first;
  if (enclosed) {
    emit_keystrokes(r, "( ", 0);
  }
  s.expression_start = first;
  s.expression_end = last;
  translate_expression(r);
  if (enclosed) {
    emit_keystrokes(r, closing, 0);
  }
  return enclosed;
}

bool calls_multi_line_function(const RunState& s, int first, int last) {
  for (int i = first; i <= last; ++i) {
    const int f = user_function_number(s, s.TokenList.peek(i));
    if (f != 0 && s.MultiLineCallTable(f) == kTrue) {
      return true;
    }
  }
  return false;
}

int registers_written_by_calls(const RunState& s, int first, int last) {
  int writes = 0;
  for (int i = first; i <= last; ++i) {
    const int f = user_function_number(s, s.TokenList.peek(i));
    const int slot = f != 0 ? function_label_slot(s, f) : 0;
    if (slot != 0) {
      writes |= s.LabelWriteTable(slot);
    }
  }
  return writes;
}

bool hold_on_function_stack(RunState& s, int first, int last, int held_register) {
  const int writes = registers_written_by_calls(s, first, last);
  if ((writes & written_register_bit(held_register)) == 0) {
    return false;
  }
  if ((writes & written_register_bit(1)) != 0) {
    s.no_sound_keying_flag = kTrue;
  }
  return true;
}

namespace {

// first, " X:T ", second: first goes to t, second stays in the display.
void emit_exchanged_operands(Run& r, int first_a, int last_a, int first_b, int last_b) {
  translate_operand(r, first_a, last_a);
  emit_keystrokes(r, " X:T ", 0);
  translate_operand(r, first_b, last_b);
}

// "( " a " - " b " )", its sign changed when negated, to t, and 0 in the
// display: the operands are computed in their order, and no call runs
// between X:T and the test.
void emit_difference_with_zero(Run& r, int first_a, int last_a, int first_b, int last_b,
                               bool negated) {
  emit_keystrokes(r, "( ", 0);
  translate_operand(r, first_a, last_a);
  emit_keystrokes(r, " - ", 0);
  translate_operand(r, first_b, last_b);
  emit_keystrokes(r, negated ? " ) +/- X:T 0" : " ) X:T 0", 0);
}

}  // namespace

void emit_compared_operands(Run& r, int first_a, int last_a, int first_b, int last_b,
                            bool symmetric_test) {
  const RunState& s = r.s;
  if (!calls_multi_line_function(s, first_b, last_b)) {
    emit_exchanged_operands(r, first_a, last_a, first_b, last_b);
  } else if (symmetric_test && !calls_multi_line_function(s, first_a, last_a)) {
    emit_exchanged_operands(r, first_b, last_b, first_a, last_a);
  } else {
    emit_difference_with_zero(r, first_a, last_a, first_b, last_b, false);
  }
}

bool reads_program_values(const RunState& s, int first, int last) {
  for (int i = first; i <= last; ++i) {
    const std::string& t = s.TokenList.peek(i);
    if (t == "RND(" || variable_number(s, t) != 0 || array_number(s, t) != 0 ||
        user_function_number(s, t) != 0) {
      return true;
    }
  }
  return false;
}

namespace {

// An operand that calls a multi-line function may change what the other
// reads: its body may assign variables and elements, READ or RESTORE.
bool changes_what_other_reads(const RunState& s, int first_a, int last_a, int first_b,
                              int last_b) {
  return (calls_multi_line_function(s, first_a, last_a) &&
          reads_program_values(s, first_b, last_b)) ||
         (calls_multi_line_function(s, first_b, last_b) &&
          reads_program_values(s, first_a, last_a));
}

}  // namespace

bool emit_relation_operands(Run& r, const std::string& op, int left_first, int left_last,
                            int right_first, int right_last) {
  const RunState& s = r.s;
  const bool symmetric = op == "=" || op == "<>";
  if (op == ">" || op == "<=") {
    // The left operand comes first in every form.
    emit_compared_operands(r, left_first, left_last, right_first, right_last, false);
  } else if (!(symmetric || op == ">=" || op == "<")) {
    return false;
  } else if (!changes_what_other_reads(s, left_first, left_last, right_first, right_last)) {
    emit_compared_operands(r, right_first, right_last, left_first, left_last, symmetric);
  } else if (symmetric && !calls_multi_line_function(s, right_first, right_last)) {
    emit_exchanged_operands(r, left_first, left_last, right_first, right_last);
  } else {
    // t holds right - left, as after right, " X:T ", left, and the display
    // 0; for EQ and INV EQ left - right tests the same.
    emit_difference_with_zero(r, left_first, left_last, right_first, right_last, !symmetric);
  }
  return true;
}

void emit_separated(Run& r, std::string_view piece, int line_end) {
  const RunState& s = r.s;
  if (s.listing_line_open == kTrue && !s.open_listing_line.empty() &&
      s.open_listing_line.back() != ' ') {
    emit_keystrokes(r, " " + std::string(piece), line_end);
  } else {
    emit_keystrokes(r, piece, line_end);
  }
}

}  // namespace zyl59
