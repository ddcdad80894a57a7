// The keystroke listing: the one writer every piece of keystroke text goes
// through, the small text helpers of keystroke text, the printer codes of
// characters, the head of every source line's block, and the labels.
#pragma once

#include <string>
#include <string_view>

#include "tables/run.h"

namespace zyl59 {

// Shows a piece of keystroke text on the screen in white and writes it to
// the keystroke listing, ending the line when line_end is 1.
void show_keystrokes(Run& r, const std::string& piece, int line_end);
// The text with one key per word: "EE" and "+/-" are copied whole, every
// other character is followed by a blank unless it is a blank itself.
// "12.5" gives "1 2 . 5 ", " 24" gives " 2 4 ".
std::string key_digits(std::string_view text);
// The text without its last character ("SIN(" gives "SIN").
std::string drop_last_char(std::string_view text);

// The printer code of one character: the first cell of the printer-code
// table, row by row, that holds it. A character the printer cannot print
// gets the blank's code 00. Leaves the code in printer code tens / units.
void find_printer_code(Run& r, char c);
// Looks the character up and writes its code as two number-text digits
// (" 1 3" for "A"), line end 0.
void emit_printer_code(Run& r, char c);
// The text between the double quotes of a quoted token (the closing quote
// may be missing).
std::string literal_text(std::string_view token);
// Writes the printer codes of the first 5 characters of a quoted token;
// an empty text is written " 0 " so that it enters the value 0. Returns
// false for the empty text.
bool emit_literal_codes(Run& r, std::string_view token);

// Ends the open listing line, or writes an empty line when none is open.
void write_line_terminator(Run& r);
// Inside a multi-line function: tokens 3 to the last that name the
// function's parameters become its hidden variables.
void rename_function_parameters(RunState& s);
// The first step of every source line's translation: tokens, line
// terminator, BASIC line header, line number, pending FOR, parameter
// renaming inside a multi-line function, label line.
void begin_listing_line(Run& r);

// Labels are handed out in the order of the LabelSequenceTable: the first
// labels the DATA loader, the next ones the jump targets in ascending line
// order (and after them the loops of the CHANGE statements), and the last
// ones, from the end, the support routines.
// The label slot of the DATA loader.
int data_loader_slot(const RunState& s);
// The label slot of jump target k (k from 1).
int jump_target_slot(const RunState& s, int k);
// The label slot of support routine n counted from the end (n from 1: the
// access routine of array n, then the stack set-up and the digit-count
// routines).
int routine_slot(const RunState& s, int n);
// The labels that the jump targets (and the loops of the CHANGE
// statements) may use without reaching the labels of the routines.
int free_label_count(const RunState& s);
// The number k of the jump target that names the line (its label is
// jump_target_slot k), or 0 when the line is no jump target or its label is
// not free.
int jump_target_number(const RunState& s, std::string_view line);
// The label slot of user function f, its DEF line's label; 0 when that line
// has no label.
int function_label_slot(const RunState& s, int f);
// The label lookup of the jump statements: when the target line has a
// label, writes prefix + label with line end 1 and returns true; otherwise
// writes nothing at all and returns false.
bool label_lookup(Run& r, std::string_view prefix, std::string_view target);

// Labels of the support routines.
std::string array_routine_key(const RunState& s, int array_number);
std::string stack_routine_key(const RunState& s);
std::string digit_routine_key(const RunState& s);

}  // namespace zyl59
