// WHILE and WEND: a loop whose inverted test at its head leaves it for the
// line after its WEND, and whose WEND jumps back to the WHILE line.
#include <string>

#include "pass1/pass1.h"
#include "pass2/conditions.h"
#include "pass2/listing.h"
#include "pass2/operands.h"
#include "pass2/pass2.h"
#include "pass2/translators.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

// The exit test of each relation: the opposite of IF's test, with a blank
// on both sides.
const char* exit_test(const std::string& op) {
  if (op == ">=" || op == "<=") return " INV GE ";
  if (op == "<" || op == ">") return " GE ";
  if (op == "=") return " INV EQ ";
  return " EQ ";
}

}  // namespace

void translate_while_statement(Run& r) {
  RunState& s = r.s;
  s.while_wend_ordinal += 1;
  const int n = s.while_wend_ordinal;
  s.while_depth += 1;
  s.WhileStack(s.while_depth) = s.TokenList(1);
  s.relational_operator.clear();
  s.not_flag = s.TokenList(3) == "NOT" ? kTrue : kFalse;
  const int c = s.not_flag == kTrue ? 4 : 3;
  for (int p = c; p <= s.token_count; ++p) {
    if (is_relational_operator(s.TokenList(p))) {
      s.left_first = c;
      s.left_last = p - 1;
      s.relational_operator = s.TokenList(p);
      s.right_first = p + 1;
      s.right_last = s.token_count;
      break;
    }
  }
  s.target_line = s.WendExitTable(n);
  negate_relation(r);
  const std::string& op = s.relational_operator;
  if (emit_relation_operands(r, op, s.left_first, s.left_last, s.right_first, s.right_last)) {
    emit_keystrokes(r, exit_test(op), 0);
  } else {
    const int limit = s.not_flag == kTrue ? 4 : 3;
    if (s.token_count > limit) {
      report_translation_error(r);
    }
    s.lookup_name = s.TokenList(s.token_count);
    find_flag(r);
    // The loop goes on while the flag is set (clear with NOT): leave it
    // when it is not.
    emit_keystrokes(r, (s.not_flag == kTrue ? "IFF" : "INV IFF") + number_text(s.flag_number) + " ",
                    0);
  }
  label_lookup(r, "", s.target_line);
}

void translate_wend_statement(Run& r) {
  RunState& s = r.s;
  label_lookup(r, "GTO ", s.WhileStack(s.while_depth));
  s.while_depth -= 1;
}

}  // namespace zyl59
