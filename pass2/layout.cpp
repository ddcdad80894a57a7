// Register layout, jump-target order and the support routines at the head
// of the keystroke listing.
#include <algorithm>
#include <string>

#include "console/failures.h"
#include "pass1/pass1.h"
#include "pass2/expression.h"
#include "pass2/listing.h"
#include "pass2/pass2.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

// Register numbers are 16-bit values.
constexpr long kHighestRegister = 32767;

int clamp_register(long v) { return static_cast<int>(std::clamp(v, -32768L, kHighestRegister)); }

// Every register the layout places (the variables, the DATA area, the
// arrays) and every default it offers is a number an answer can name,
// 32767 at most. An area that would reach past it cannot be placed: the
// layout is a translation error and the run ends here, asking nothing more.
void end_unless_registers_fit(Run& r, long highest) {
  if (highest > kHighestRegister) {
    report_translation_error(r);
    throw RunEnd{r.s.error_count};
  }
}

void note_placed_area(RunState& s, long highest) {
  s.highest_placed_register = clamp_register(std::max<long>(s.highest_placed_register, highest));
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
  const long packed = static_cast<long>(s.register_base) + s.variable_count - 1;
  end_unless_registers_fit(r, packed);
  s.last_register_used = clamp_register(packed);
  s.highest_placed_register = s.last_register_used;
  if (s.data_item_count == 0) {
    return;
  }
  end_unless_registers_fit(r, packed + 1 + s.data_item_count);
  // A negative answer is asked again.
  int answer = -1;
  while (answer < 0) {
    r.con.print("Memory area for DATA [");
    r.con.print_number(s.last_register_used + 1);
    r.con.print("]");
    answer = r.con.read_integer("? ", false);
  }
  const int d = answer == 0 ? s.last_register_used + 1 : answer;
  end_unless_registers_fit(r, static_cast<long>(d) + s.data_item_count);
  s.data_pointer_register = d;
  const std::string pointer = number_text(d);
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
  note_placed_area(s, static_cast<long>(d) + s.data_item_count);
}

void emit_array_areas(Run& r) {
  RunState& s = r.s;
  long packed = static_cast<long>(s.register_base) + s.variable_count - 1;
  if (s.data_item_count > 0) {
    packed += s.data_item_count + 1;
  }
  end_unless_registers_fit(r, packed);
  s.last_register_used = clamp_register(packed);
  note_placed_area(s, packed);
  if (s.array_count == 0) {
    s.routine_counter = 1;
  }
  for (int a = 1; a <= s.array_count; ++a) {
    // Pass one has refused every bound above 32767.
    const long b1 = static_cast<long>(numeric_value(s.ArrayTable(a, 1)));
    const long b2 = static_cast<long>(numeric_value(s.ArrayTable(a, 2)));
    const long size = b2 == -1 ? b1 + 1 : (b1 + 1) * (b2 + 1);
    const long offered = static_cast<long>(s.last_register_used) + 1;
    end_unless_registers_fit(r, offered + size - 1);
    // An answer that is no register number (a negative one included) is
    // asked again.
    std::string base;
    for (;;) {
      r.con.print("Memory area for array " + s.ArrayTable(a, 0) + "[");
      r.con.print_number(offered);
      r.con.print("]");
      base = trim_blanks(r.con.read_text("? ", false));
      if (base.empty()) {
        base = digits_of(offered);
      }
      if (is_register_answer(base)) {
        break;
      }
    }
    end_unless_registers_fit(r, std::stol(base) + size - 1);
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
    s.last_register_used = clamp_register(static_cast<long>(s.last_register_used) + size);
    note_placed_area(s, std::stol(base) + size - 1);
    s.routine_counter = a + 1;
  }
  // The stack and the partition lie above every area, also one that an
  // answer moved above the packed layout.
  s.last_register_used = std::max(s.last_register_used, s.highest_placed_register);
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
