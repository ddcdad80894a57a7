// translate_line and the statements that need no expression.
#include <algorithm>
#include <optional>
#include <string>

#include "pass1/pass1.h"
#include "pass2/listing.h"
#include "pass2/pass2.h"
#include "pass2/pending_parentheses.h"
#include "pass2/translators.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

// The register from which OPTION LISTREG lists: its operand, one whole
// constant of digits only from 0 to 99 with nothing after it, or 0 when it
// has none. Nothing for any other operand.
std::optional<int> listed_register(const RunState& s) {
  if (s.token_count == 3) {
    return 0;
  }
  const std::string& operand = s.TokenList(4);
  if (s.token_count != 4 || !is_digit_string(operand) || numeric_value(operand) > 99) {
    return std::nullopt;
  }
  return static_cast<int>(numeric_value(operand));
}

bool is_restore_numeric(const RunState& s) {
  return s.TokenList(2) == "RESTORE*" || (s.TokenList(2) == "RESTORE" && s.TokenList(3) == "*");
}

void translate_statement(Run& r) {
  const std::string keyword = r.s.TokenList(2);
  if (keyword == "DATA" || keyword == "REM" || keyword == "DIM" || keyword == "DIMENSION" ||
      keyword == ":") {
    translate_nonexecutable_statement(r);
  } else if (keyword == "END" || keyword == "STOP") {
    translate_end_statement(r);
  } else if (keyword == "CLEAR") {
    translate_clear_statement(r);
  } else if (keyword == "OPTION") {
    translate_option_statement(r);
  } else if (keyword == "RETURN") {
    translate_return_statement(r);
  } else if (keyword == "RANDOMIZE" || keyword == "RANDOM") {
    translate_randomize_statement(r);
  } else if (keyword == "RESTORE" || keyword == "RESTORE*" || keyword == "RESTORE$") {
    translate_restore_statement(r);
  } else if (keyword == "DEF") {
    translate_def_statement(r);
  } else if (keyword == "FNEND") {
    translate_fnend_statement(r);
  } else if (keyword == "IF") {
    translate_if_statement(r);
  } else if (keyword == "GOTO") {
    translate_goto_statement(r);
  } else if (keyword == "ON") {
    translate_on_goto_statement(r);
  } else if (keyword == "READ") {
    translate_read_statement(r);
  } else if (keyword == "PRINT") {
    translate_print_statement(r);
  } else if (keyword == "INPUT") {
    translate_input_statement(r);
  } else if (keyword == "WHILE") {
    translate_while_statement(r);
  } else if (keyword == "WEND") {
    translate_wend_statement(r);
  } else if (keyword == "FOR") {
    translate_for_statement(r);
  } else if (keyword == "NEXT") {
    translate_next_statement(r);
  } else if (keyword == "GOSUB") {
    translate_gosub_statement(r);
  } else if (keyword == "LET") {
    translate_let_statement(r);
  } else if (keyword == "CHANGE") {
    translate_change_statement(r);
  } else if (keyword == "SWAP") {
    translate_swap_statement(r);
  }
}

}  // namespace

void translate_line(Run& r) {
  begin_listing_line(r);
  RunState& s = r.s;
  const std::string keyword = s.TokenList(2);
  const bool function_body = s.in_function_flag != kFalse;
  s.LineKeywordTable(s.line_count) = keyword;
  s.FunctionLineTable(s.line_count) = keyword == "DEF" || function_body ? kTrue : kFalse;
  const auto measure = translate_within_limits(r, translate_statement);
  if (!measure) {
    s.LineNeedsTable(s.line_count) = CodeNeeds{};
    return;
  }
  s.LineNeedsTable(s.line_count) = *measure;
  // The partition covers the function stack as the keys fill it, also
  // where the count that pass one took from the tokens does not follow
  // them (into a subroutine that a function body calls).
  s.stack_top_register = std::max(s.stack_top_register, s.last_register_used + measure->pushes);
  // A call of a user function adds what its body needs: the most pending
  // of its DEF line and, for a multi-line one, of its body lines and
  // FNEND, and every register they write.
  if (keyword == "DEF") {
    note_function_measure(s, s.user_function_count, *measure);
  } else if (function_body) {
    note_function_measure(s, s.open_function_number, *measure);
  }
}

void translate_nonexecutable_statement(Run& r) { emit_keystrokes(r, "NOP", 1); }

void translate_end_statement(Run& r) { emit_keystrokes(r, "R/S", 1); }

void translate_clear_statement(Run& r) {
  RunState& s = r.s;
  const std::string& argument = s.TokenList(3);
  if (argument.empty() || argument == "0") {
    // CMS also zeroes the function-stack pointer and the DATA area: set
    // them up again as at the start of the program.
    std::string keys = "CMS SBR " + stack_routine_key(s);
    if (s.data_item_count > 0) {
      keys += " SBR " + s.KeyMnemonicTable(data_loader_slot(s));
      s.data_read_index = 0;  // the loader points the next READ at item 1
    }
    emit_keystrokes(r, keys, 1);
  } else if (argument == "1") {
    emit_keystrokes(r, "CLR", 1);
  } else if (argument == "2") {
    emit_keystrokes(r, "OP 00", 1);
  } else {
    report_at(r, static_cast<int>(s.TokenList(1).size()) + 1, kClearError);
  }
}

void translate_option_statement(Run& r) {
  RunState& s = r.s;
  const std::string& word = s.TokenList(3);
  struct Option {
    const char* word;
    const char* keys;
  };
  static constexpr Option kOptions[] = {
      {"DEG", "DEG"},
      {"RAD", "RAD"},
      {"GRAD", "GRD"},
      {"PAUSE", "PAU"},
      {"TRACE", "STF 09"},
      {"NOTRACE", "INV STF 09"},
      {"SETERRFLAG", "STF 08"},
      {"SETIFNOERR", "OP 18"},
      {"SETIFERR", "OP 19"},
      {"TESTPRINTER", "2 0 OP 17 OP 19 CLR"},
      {"DISPLAYFLASH", "OP 99"},
      {"DISPLAYNOFLASH", "CE"},
  };
  for (const Option& option : kOptions) {
    if (word == option.word) {
      emit_keystrokes(r, option.keys, 1);
      return;
    }
  }
  if (word == "DISPLAYROUND") {
    emit_keystrokes(r, "NOP", 1);
    s.rounding_sequence = " EE INV EE ";
  } else if (word == "DISPLAYNOROUND") {
    emit_keystrokes(r, "NOP", 1);
    s.rounding_sequence = " ";
  } else if (word == "LISTREG") {
    const std::optional<int> n = listed_register(s);
    if (!n) {
      report_at(r,
                static_cast<int>(s.TokenList(1).size() + s.TokenList(2).size() +
                                 s.TokenList(3).size()) +
                    1,
                kOptionError);
      return;
    }
    emit_keystrokes(r, key_digits(std::to_string(*n)) + "INV LST", 1);
  }
}

void translate_return_statement(Run& r) {
  // Inside a multi-line function the function returns at its FNEND.
  emit_keystrokes(r, r.s.in_function_flag != kFalse ? "NOP" : "RTN", 1);
}

void translate_randomize_statement(Run& r) {
  // Prints "SEED?", stops for the seed and keeps it in register 9.
  emit_keystrokes(r, "OP 00 3 6 1 7 1 7 1 6 7 1 OP 01 OP 05 R/S STO 09", 1);
}

void translate_restore_statement(Run& r) {
  RunState& s = r.s;
  if (s.data_item_count == 0) {
    emit_keystrokes(r, "NOP", 1);
    return;
  }
  int index = 0;
  if (is_restore_numeric(s)) {
    index = s.first_numeric_item - 1;
  } else if (s.TokenList(2) == "RESTORE$") {
    index = s.first_text_item - 1;
  }
  if (index < 0) {
    // No item of the kind asked for: no READ after it could find one.
    report_translation_error(r);
    return;
  }
  s.data_read_index = index;
  const int d = s.data_pointer_register;
  emit_keystrokes(r, key_digits(number_text(d + index)) + " STO " + number_text(d), 1);
}

}  // namespace zyl59
