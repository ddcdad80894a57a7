// CHANGE: a text value split into the character codes of an array's
// elements 1 to 5 (element 0 the count), or elements joined back into a
// text value, by a loop on the calculator.
#include <string>

#include "pass1/pass1.h"
#include "pass2/expression.h"
#include "pass2/listing.h"
#include "pass2/pass2.h"
#include "pass2/translators.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

// Takes the next label of a CHANGE loop, after those of the jump targets
// and of the loops before it: its slot, 0 when the label is not free.
int take_loop_label(RunState& s) {
  s.change_label_count += 1;
  const int k = s.jump_target_count + s.change_label_count;
  return k <= free_label_count(s) ? jump_target_slot(s, k) : 0;
}

}  // namespace

void translate_change_statement(Run& r) {
  RunState& s = r.s;
  const std::string first = s.TokenList(3);
  const std::string second = s.TokenList(5);
  const bool text_to_array = ends_with(first, "$");
  const std::string text_operand = text_to_array ? first : second;
  const std::string array_operand = (text_to_array ? second : first) + "(";
  const auto text_register = variable_register(s, text_operand);
  const int a = is_array_name(s, array_operand);
  // The loop has labels of its own, after those of the jump targets: the
  // line's label stands before the set-up, so that a jump to the line
  // runs it. The join of elements into a text tests its count before the
  // first element and takes a second label for the test. Without free
  // slots the loop cannot be keyed.
  const int loop_slot = take_loop_label(s);
  const int test_slot = text_to_array ? loop_slot : take_loop_label(s);
  if (!text_register || a == 0 || loop_slot == 0 || test_slot == 0) {
    report_translation_error(r);
    return;
  }
  const std::string routine = array_routine_key(s, a);
  const std::string label = s.KeyMnemonicTable(loop_slot);
  const std::string reg = number_text(*text_register);
  if (text_to_array) {
    // Element 0 = 5 and register 02 = 5; then the two digits at pair
    // position register 02, counted from the low end, go into the next
    // element: INT(FRAC(S / 10^(2 x R02)) x 100).
    emit_keystrokes(r, "0 SBR " + routine + " 5 ST* 00 STO 02", 1);
    emit_keystrokes(r,
                    "LBL " + label + " ( ( RCL " + reg +
                        " / ( RCL 02 * 2 ) INV LOG ) INV INT * 1 0 0 ) INT OP 20 ST* 00",
                    1);
    emit_keystrokes(r, "DSZ 02 " + label, 1);
    return;
  }
  // Register 02 = element 0, but at most 5: a text holds 5 characters
  // (with j = element 0 - 5, register 02 = (j - |j|) / 2 + 5); the text
  // value 0. Then register 02 + 1 and on to the count's test, which runs
  // the loop as many times as register 02 says (none for the empty text).
  // Each pass appends the next element as two more digits: S = element +
  // 100 x S.
  const std::string test = s.KeyMnemonicTable(test_slot);
  emit_keystrokes(r,
                  "0 SBR " + routine +
                      " ( ( ( RC* 00 - 5 ) STO 02 - RCL 02 IXI ) / 2 + 5 ) STO 02 0 STO" + reg,
                  1);
  emit_keystrokes(r, "OP 22 GTO " + test, 1);
  emit_keystrokes(r, "LBL " + label + " OP 20 ( RC* 00 + 1 0 0 * RCL " + reg + " ) STO" + reg, 1);
  emit_keystrokes(r, "LBL " + test + " DSZ 02 " + label, 1);
}

}  // namespace zyl59
