/*
 * Writes the keystroke listing and hands out labels. Every piece of keystroke text goes through
 * emit_keystrokes, which either queues it in HeldOutputList while held output is on or shows it at
 * once; either way it adds the piece to measured_keys and tracks the open listing line.
 * begin_listing_line must run first for each source line, because it tokenizes the line, closes
 * the previous line's open keys and writes the label of a jump target. The label helpers all read
 * slots from LabelSequenceTable, and free_label_count limits which jump targets get one.
 */
#include "pass2/listing.h"

#include <algorithm>

#include "pass1/pass1.h"
#include "pass2/pass2.h"
#include "tables/text.h"

namespace zyl59 {

void emit_keystrokes(Run& r, std::string_view text, int line_end) {
  std::string piece(text);
  // "~" is the change-sign token; the first one of a piece is its key.
  const std::size_t tilde = piece.find('~');
  if (tilde != std::string::npos) {
    piece.replace(tilde, 1, "+/-");
  }
  // Held pieces are still counted in measured_keys now, so what was measured includes text that is
  // shown later.
  if (r.s.held_output_flag != kFalse) {
    r.s.HeldOutputList.push_back({HeldOutput::Kind::keys, piece, line_end, 0, 0, {}});
  } else {
    show_keystrokes(r, piece, line_end);
  }
  r.s.measured_keys += piece;
  // open_listing_line gathers the pieces of the line so far; a line end clears it and adds "\n" to
  // measured_keys.
  if (line_end == 1) {
    r.s.measured_keys += '\n';
    r.s.listing_line_open = kFalse;
    r.s.open_listing_line.clear();
  } else {
    r.s.listing_line_open = kTrue;
    r.s.open_listing_line += piece;
  }
}

void show_keystrokes(Run& r, const std::string& piece, int line_end) {
  r.con.color(15, 0);
  r.con.print(piece);
  if (line_end == 1) {
    r.con.line_end();
  }
  r.con.color(7, 0);
  // The screen goes back to color 7 after each piece, while file 2 receives the same text with the
  // same line end.
  r.files.write(2, piece, line_end == 1);
}

std::string key_digits(std::string_view text) {
  std::string keys;
  std::size_t i = 0;
  while (i < text.size()) {
    // "EE" and "+/-" get no trailing blank, so "1EE2" becomes "1 EE2 ".
    if (text.substr(i, 2) == "EE") {
      keys += "EE";
      i += 2;
    } else if (text.substr(i, 3) == "+/-") {
      keys += "+/-";
      i += 3;
    } else {
      keys.push_back(text[i]);
      if (text[i] != ' ') {
        keys.push_back(' ');
      }
      ++i;
    }
  }
  return keys;
}

std::string drop_last_char(std::string_view text) {
  return std::string(text.substr(0, text.empty() ? 0 : text.size() - 1));
}

void find_printer_code(Run& r, char c) {
  const std::string wanted(1, c);
  // The search goes row by row, so a character found in two cells takes the one with the smaller
  // tens, then the smaller units.
  for (int tens = 0; tens <= 9; ++tens) {
    for (int units = 0; units <= 9; ++units) {
      if (r.s.PrinterCodeTable(tens, units) == wanted) {
        r.s.printer_code_tens = tens;
        r.s.printer_code_units = units;
        return;
      }
    }
  }
  // The printer has no such character: it prints a blank instead.
  r.s.printer_code_tens = 0;
  r.s.printer_code_units = 0;
}

void emit_printer_code(Run& r, char c) {
  find_printer_code(r, c);
  emit_keystrokes(r, number_text(r.s.printer_code_tens) + number_text(r.s.printer_code_units), 0);
}

std::string literal_text(std::string_view token) {
  if (token.empty() || token.front() != '"') {
    return std::string(token);
  }
  std::string_view inner = token.substr(1);
  if (!inner.empty() && inner.back() == '"') {
    inner.remove_suffix(1);
  }
  return std::string(inner);
}

bool emit_literal_codes(Run& r, std::string_view token) {
  // Only five characters are kept, so a token holding "HELLO WORLD" writes the five codes of
  // "HELLO".
  const std::string text = literal_text(token).substr(0, 5);
  if (text.empty()) {
    emit_keystrokes(r, " 0 ", 0);
    return false;
  }
  for (char c : text) {
    emit_printer_code(r, c);
  }
  return true;
}

void write_line_terminator(Run& r) {
  // Ending an open line and writing an empty line are the same line end.
  r.files.write(2, "", true);
  r.s.listing_line_open = kFalse;
  r.s.open_listing_line.clear();
}

namespace {

int line_number_value(std::string_view token) {
  const double v = numeric_value(token);
  // The value is clamped before the cast, because converting a double outside the int range is
  // undefined.
  if (v > 2147483647.0) {
    return 2147483647;
  }
  if (v < -2147483647.0) {
    return -2147483647;
  }
  return static_cast<int>(v);
}

}  // namespace

void rename_function_parameters(RunState& s) {
  const int f = s.user_function_count;
  const std::string first_hidden = s.UserFunctionTable(f, 1);
  const std::string second_hidden = s.UserFunctionTable(f, 3);
  for (int i = 3; i <= s.token_count; ++i) {
    if (s.TokenList(i) == s.first_parameter_name) {
      s.TokenList(i) = first_hidden;
    }
    // The empty-name check stops a one-parameter function from renaming tokens that happen to be
    // empty.
    if (!s.second_parameter_name.empty() && s.TokenList(i) == s.second_parameter_name) {
      s.TokenList(i) = second_hidden;
    }
  }
}

void begin_listing_line(Run& r) {
  RunState& s = r.s;
  tokenize_line(r);
  // This runs before the header, so the keys still open from the previous line end before "{BASIC
  // line #".
  write_line_terminator(r);
  const std::string line = s.TokenList(1);
  r.files.write(2, "{BASIC line #" + line + "}", true);
  s.LineNumberTable(s.line_count) = line_number_value(line);
  if (s.for_pending_flag == kTrue) {
    // The line is stored only for a depth within ForStack's rows 1 to 10, but the pending flag is
    // cleared either way.
    if (s.for_depth >= 1 && s.for_depth <= 10) {
      s.ForStack(s.for_depth, 8) = line;
    }
    s.for_pending_flag = kFalse;
  }
  s.call_context_depth = 0;
  if (s.in_function_flag != kFalse) {
    rename_function_parameters(s);
  }
  // Only the first matching target counts; next_label_slot advances even when the label lies past
  // the free ones and nothing is written.
  for (int k = 1; k <= s.jump_target_count; ++k) {
    if (same_line_number(s.JumpTargetTable(k), line)) {
      if (k <= free_label_count(s)) {
        emit_keystrokes(r, "LBL " + s.KeyMnemonicTable(jump_target_slot(s, k)), 1);
      }
      s.next_label_slot += 1;
      break;
    }
  }
}

int data_loader_slot(const RunState& s) { return s.LabelSequenceTable(1); }

// Jump target 1 takes entry 2, right after the DATA loader's entry 1.
int jump_target_slot(const RunState& s, int k) { return s.LabelSequenceTable(1 + k); }

// Routine 1 takes the last entry, kLabelCount, and routine 2 the one before it.
int routine_slot(const RunState& s, int n) { return s.LabelSequenceTable(kLabelCount + 1 - n); }

int free_label_count(const RunState& s) {
  // Every label but the DATA loader's and those of the array access
  // routines, the stack set-up and the digit-count routines.
  return kLabelCount - 1 - (s.array_count + 2);
}

int jump_target_number(const RunState& s, std::string_view line) {
  for (int k = 1; k <= s.jump_target_count; ++k) {
    if (same_line_number(s.JumpTargetTable(k), line)) {
      // A target beyond the free labels gives 0, which makes label_lookup write nothing.
      return k <= free_label_count(s) ? k : 0;
    }
  }
  return 0;
}

int function_label_slot(const RunState& s, int f) {
  const int k = jump_target_number(s, s.UserFunctionTable(f, 2));
  return k != 0 ? jump_target_slot(s, k) : 0;
}

bool label_lookup(Run& r, std::string_view prefix, std::string_view target) {
  const int k = jump_target_number(r.s, target);
  if (k == 0) {
    return false;
  }
  emit_keystrokes(r, std::string(prefix) + r.s.KeyMnemonicTable(jump_target_slot(r.s, k)), 1);
  return true;
}

std::string array_routine_key(const RunState& s, int array_number) {
  return s.KeyMnemonicTable(routine_slot(s, array_number));
}

std::string stack_routine_key(const RunState& s) {
  return s.KeyMnemonicTable(routine_slot(s, s.stack_routine_number));
}

std::string digit_routine_key(const RunState& s) {
  return s.KeyMnemonicTable(routine_slot(s, s.digit_routine_number));
}

}  // namespace zyl59
