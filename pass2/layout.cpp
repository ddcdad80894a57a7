// Register layout, jump-target order and the support routines at the head
// of the keystroke listing.
#include <algorithm>
#include <string>
#include <vector>

#include "console/failures.h"
#include "pass1/pass1.h"
#include "pass2/expression.h"
#include "pass2/listing.h"
#include "pass2/pass2.h"
#include "pass2/register_areas.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

// Every register the layout places (the variables, the DATA area, the
// arrays) and every default it offers is a number an answer can name,
// 32767 at most. An area that would reach past it cannot be placed: the
// layout is a translation error, and pass two ends here, asking nothing
// more.
void end_unless_registers_fit(Run& r, long highest, const std::string& what) {
  if (highest > kHighestRegister) {
    report_translation_error(r, what + " UP TO REG " + std::to_string(highest) + ", ABOVE " +
                                    std::to_string(kHighestRegister));
    throw RegistersDoNotFit{};
  }
}

// The highest register of the variables and the areas placed so far: the
// next area is offered the first free register after it.
void note_placed_area(RunState& s, long highest) {
  s.highest_placed_register = static_cast<int>(std::max<long>(s.highest_placed_register, highest));
  s.last_register_used = s.highest_placed_register;
}

// The first register after the areas placed so far where `count` registers
// hold nothing yet (nor the working registers, nor those of RND).
long offered_register(const RunState& s, const std::vector<HeldRegisters>& held, long count) {
  return first_free_register(held, static_cast<long>(s.highest_placed_register) + 1, count);
}

// The keys of a DATA number item, in the form the calculator takes whole
// (calculator_number_text): its digits, "+/-" after the digits of a
// negative value, " EE " and the exponent (with "+/-" when negative) and
// " INV EE" after an exponent, as an expression keys a constant.
std::string data_number_keys(std::string_view item) {
  bool negative = false;
  if (!item.empty() && (item.front() == '-' || item.front() == '+')) {
    negative = item.front() == '-';
    item.remove_prefix(1);
  }
  const std::string sign = negative ? " +/-" : "";
  const std::string number = calculator_number_text(item);
  const std::size_t e = number.find('E');
  if (e == std::string::npos) {
    return key_digits(number + sign);
  }
  std::string_view exponent = std::string_view(number).substr(e + 1);
  const bool negative_exponent = !exponent.empty() && exponent.front() == '-';
  if (negative_exponent) {
    exponent.remove_prefix(1);
  }
  return key_digits(number.substr(0, e) + sign + " EE " + std::string(exponent) +
                    (negative_exponent ? " +/-" : "")) +
         " INV EE";
}

// A register number written in digits only: 0 to 32767. A negative answer
// would be spelled into the routine with its minus sign.
bool is_register_answer(const std::string& text) {
  if (text.empty() || text.size() > 6) {
    return false;
  }
  for (char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
  }
  return std::stol(text) <= kHighestRegister;
}

std::string digits_of(long v) {
  std::string t = number_text(v);
  return t.front() == ' ' ? t.substr(1) : t;
}

}  // namespace

void sort_jump_targets(Run& r) {
  RunState& s = r.s;
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (int i = 1; i <= s.jump_target_count - 1; ++i) {
      if (numeric_value(s.JumpTargetTable(i)) > numeric_value(s.JumpTargetTable(i + 1))) {
        std::swap(s.JumpTargetTable(i), s.JumpTargetTable(i + 1));
        swapped = true;
      }
    }
  }
}

void emit_data_area(Run& r) {
  RunState& s = r.s;
  const long variables_end = static_cast<long>(s.register_base) + s.variable_count - 1;
  end_unless_registers_fit(r, variables_end, "VARIABLES");
  s.highest_placed_register = static_cast<int>(variables_end);
  s.last_register_used = s.highest_placed_register;
  if (s.data_item_count == 0) {
    return;
  }
  // The pointer and the items.
  const long size = s.data_item_count + 1L;
  const std::vector<HeldRegisters> held = held_registers(s, true, false, 0);
  const long offered = offered_register(s, held, size);
  end_unless_registers_fit(r, offered + size - 1, "DATA AREA");
  // A negative answer, and one that puts the area where something is
  // already, are asked again.
  long d = 0;
  for (;;) {
    r.con.print("Memory area for DATA [");
    r.con.print_number(offered);
    r.con.print("]");
    const int answer = r.con.read_integer("? ", false);
    if (answer < 0) {
      continue;
    }
    d = answer == 0 ? offered : answer;
    if (!refused_as_held(r, held, d, d + size - 1)) {
      break;
    }
  }
  end_unless_registers_fit(r, d + size - 1, "DATA AREA");
  s.data_pointer_register = static_cast<int>(d);
  const std::string pointer = number_text(s.data_pointer_register);
  emit_keystrokes(r, "LBL E'" + key_digits(pointer) + " STO " + pointer, 1);
  for (int i = 1; i <= s.data_item_count; ++i) {
    emit_keystrokes(r, "1 SUM" + pointer, 0);
    const std::string& item = s.DataItemTable(i);
    if (s.DataItemKind(i) == 0) {
      if (s.first_numeric_item == 0) {
        s.first_numeric_item = i;
      }
      emit_keystrokes(r, " " + data_number_keys(item) + " ST*" + pointer, 1);
    } else {
      if (s.first_text_item == 0) {
        s.first_text_item = i;
      }
      // Keyed as a quoted literal is, so that it equals the same literal.
      emit_literal_codes(r, item);
      emit_keystrokes(r, std::string(" ") + " ST*" + pointer, 1);
    }
  }
  emit_keystrokes(r, key_digits(pointer) + " STO " + pointer, 1);
  emit_keystrokes(r, "RTN", 1);
  note_placed_area(s, d + size - 1);
}

void emit_array_areas(Run& r) {
  RunState& s = r.s;
  if (s.array_count == 0) {
    s.routine_counter = 1;
  }
  for (int a = 1; a <= s.array_count; ++a) {
    const long size = array_register_count(s, a);
    const std::string what = "ARRAY " + s.ArrayTable(a, 0);
    const std::vector<HeldRegisters> held = held_registers(s, true, true, a - 1);
    const long offered = offered_register(s, held, size);
    end_unless_registers_fit(r, offered + size - 1, what);
    // An answer that is no register number (a negative one included), and
    // one that puts the array where something is already, are asked
    // again; 0 takes the default as Enter does.
    std::string base;
    for (;;) {
      r.con.print("Memory area for array " + s.ArrayTable(a, 0) + "[");
      r.con.print_number(offered);
      r.con.print("]");
      base = trim_blanks(r.con.read_text("? ", false));
      if (base.empty() || (is_register_answer(base) && std::stol(base) == 0)) {
        base = digits_of(offered);
      }
      if (is_register_answer(base) &&
          !refused_as_held(r, held, std::stol(base), std::stol(base) + size - 1)) {
        break;
      }
    }
    end_unless_registers_fit(r, std::stol(base) + size - 1, what);
    s.ArrayBaseTable(a) = base;
    std::string spelled;
    for (char c : base) {
      spelled += c;
      spelled += ' ';
    }
    // Register 0 takes the offset, then the base; RCL 00 leaves the address
    // in the display too, as INPUT of an element shows it. No CE: an error
    // condition that the program met stands after the routine.
    emit_keystrokes(r, "LBL " + array_routine_key(s, a) + " STO 00 " + spelled + "SUM 00 RCL 00 RTN",
                    1);
    note_placed_area(s, std::stol(base) + size - 1);
    s.routine_counter = a + 1;
  }
  // The function stack lies after every area, clear of the working
  // registers and of those of RND: the stack set-up routine loads the
  // register before it.
  const std::vector<HeldRegisters> held = held_registers(s, true, true, s.array_count);
  s.last_register_used =
      static_cast<int>(offered_register(s, held, function_stack_size(s)) - 1);
}

void emit_stack_init(Run& r) {
  RunState& s = r.s;
  s.stack_routine_number = s.routine_counter;
  // The start keys and CLEAR call this routine after CMS, which leaves the
  // flags: it clears the program's own flags too, flag k for its (k+1)-th
  // flag name. INV STF takes one digit, keyed as the operand's last.
  std::string clear_flags;
  for (int k = 0; k < s.flag_count; ++k) {
    clear_flags += " INV STF 0" + std::to_string(k);
  }
  emit_keystrokes(r,
                  "LBL " + stack_routine_key(s) + key_digits(number_text(s.last_register_used)) +
                      " STO 01" + clear_flags + " RTN",
                  1);
}

void emit_digits_routine(Run& r) {
  RunState& s = r.s;
  s.routine_counter += 1;
  s.digit_routine_number = s.routine_counter;
  // 2 x INT(LOG(x + 0.5) / 2 + 1): the even digit count of a whole x, and 0
  // for the empty text 0. The routine runs inside its caller's pending
  // operations: x + 0.5 is made in register 0, which no caller holds across
  // a call, and recalled as the first operand of the routine's own
  // parentheses (no CE, which would end an error condition).
  emit_keystrokes(r,
                  "LBL " + digit_routine_key(s) +
                      " STO 00 . 5 SUM 00 ( ( RCL 00 LOG / 2 + 1 ) INT * 2 ) RTN",
                  1);
  const int free = free_label_count(s);
  if (s.jump_target_count > free) {
    // The labels of the last jump targets would be those of the routines.
    r.con.color(14, 0);
    r.con.print("^ " + s.ErrorMessageTable(kTranslationError) + ":" + number_text(s.jump_target_count) +
                " JUMP TARGETS," + number_text(free) + " LABELS");
    r.con.line_end();
    r.con.color(7, 0);
    count_errors(r, 1);
  }
}

}  // namespace zyl59
