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

void emit_compared_operands(Run& r, int first_a, int last_a, int first_b, int last_b,
                            bool symmetric_test) {
  const RunState& s = r.s;
  if (!calls_multi_line_function(s, first_b, last_b)) {
    translate_operand(r, first_a, last_a);
    emit_keystrokes(r, " X:T ", 0);
    translate_operand(r, first_b, last_b);
  } else if (symmetric_test && !calls_multi_line_function(s, first_a, last_a)) {
    translate_operand(r, first_b, last_b);
    emit_keystrokes(r, " X:T ", 0);
    translate_operand(r, first_a, last_a);
  } else {
    emit_keystrokes(r, "( ", 0);
    translate_operand(r, first_a, last_a);
    emit_keystrokes(r, " - ", 0);
    translate_operand(r, first_b, last_b);
    emit_keystrokes(r, " ) X:T 0", 0);
  }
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
