#include "pass2/operands.h"

#include <string>

#include "pass2/expression.h"
#include "pass2/pass2.h"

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
