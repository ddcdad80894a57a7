// READ and INPUT: values put into variables and array elements from the
// program's DATA and from the keyboard.
#include <string>

#include "pass1/pass1.h"
#include "pass2/element_address.h"
#include "pass2/expression.h"
#include "pass2/listing.h"
#include "pass2/operands.h"
#include "pass2/pass2.h"
#include "pass2/translators.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

enum class Statement { kRead, kInput };

// The keys of INPUT's stop: R/S, and INV EE, which ends the scientific
// display that a value typed with EE leaves (text keyed for the printer
// afterwards would lose digits); the value stays as typed.
constexpr const char* kInputStop = "R/S INV EE";

// The store piece that ends an item's keystroke line.
std::string element_store(const RunState& s, Statement st) {
  if (st == Statement::kRead) {
    return " RC*" + number_text(s.data_pointer_register) + " ST* 00";
  }
  return std::string(" ") + kInputStop + " ST* 00";
}

std::string scalar_store(const RunState& s, Statement st, int reg) {
  if (st == Statement::kRead) {
    return " RC*" + number_text(s.data_pointer_register) + " STO" + number_text(reg);
  }
  return kInputStop + std::string(" STO") + number_text(reg);
}

// READ takes the next DATA item: the calculator's pointer advances to its
// register. The item's kind must match the target's type.
void read_item_head(Run& r, const std::string& target) {
  RunState& s = r.s;
  emit_separated(r, "1 SUM" + number_text(s.data_pointer_register) + " ");
  s.data_read_index += 1;
  const bool text_target = contains(target, "$");
  const int kind = s.DataItemKind(s.data_read_index);
  if ((text_target && kind == 0) || (!text_target && kind == 1)) {
    report_translation_error(r);
  }
}

// Walks the items of the line. An item is an array element (its token ends
// with "(", its subscript runs to the matching ")") or a scalar name; the
// token after each item is its separator. A name that is no variable (an
// INPUT prompt) gets no store and leaves the line open.
//
// An element's subscript is computed before the item is read, as BASIC
// does. When it calls a multi-line function, whose body may READ or
// RESTORE, the pointer advances after the subscript, so that the item
// taken is the one after those the call read; otherwise before it.
void translate_items(Run& r, Statement st) {
  RunState& s = r.s;
  for (int i = 3; i <= s.token_count; ++i) {
    const std::string item = s.TokenList(i);
    s.lookup_name = item;
    const bool element = ends_with(item, "(");
    const int close = element ? matching_parenthesis(s, i) : i;
    const bool read_after_subscript =
        element && calls_multi_line_function(s, i + 1, close - 1);
    if (st == Statement::kRead && !read_after_subscript) {
      read_item_head(r, item);
    }
    if (element) {
      emit_element_address(r, i, close);
      if (st == Statement::kRead && read_after_subscript) {
        read_item_head(r, item);
      }
      emit_keystrokes(r, element_store(s, st), 1);
      i = close + 1;  // the separator
    } else {
      const int j = variable_number(s, item);
      s.lookup_index = j;
      if (j != 0) {
        emit_keystrokes(r, scalar_store(s, st, s.register_base + j - 1), 1);
      }
      i += 1;  // the separator
    }
  }
}

}  // namespace

// Without DATA a READ has nothing to read: its keys would read through
// whatever register the pointer holds.
void translate_read_statement(Run& r) {
  if (r.s.data_item_count == 0) {
    report_translation_error(r);
    return;
  }
  translate_items(r, Statement::kRead);
}

void translate_input_statement(Run& r) { translate_items(r, Statement::kInput); }

}  // namespace zyl59
