// Every program-wide table and value of one run. One instance per run,
// passed by reference, so that a run can be repeated in one process.
#pragma once

#include <string>
#include <vector>

#include "tables/checked_table.h"

namespace zyl59 {

inline constexpr int kTrue = -1;
inline constexpr int kFalse = 0;

// Labels a program can key by hand: the 82 key mnemonics less the merged
// steps (a key followed by Ind, and RTN) and HIR, which has no key.
inline constexpr int kLabelCount = 72;

// Bits of a LabelWriteTable entry: register n (1 to 3) may be written; CMS
// clears every register, so it sets the bits of all three as well.
inline constexpr int written_register_bit(int n) { return 1 << n; }
inline constexpr int kClearsAllRegisters =
    1 << 4 | written_register_bit(1) | written_register_bit(2) | written_register_bit(3);
// Beside them: the code prints, loads or clears the printer's quarters, or
// sets or ends a display format (FIX, ENG).
inline constexpr int kUsesPrinter = 1 << 5;
// And: the code ends every pending parenthesis and operation (CLR, "="),
// those of a caller that waits for its value too.
inline constexpr int kEndsPendingWork = 1 << 6;

// The source error messages by name: each is the number of its text in the
// ErrorMessageTable, the number that error number holds once it is
// reported.
inline constexpr int kIllegalCharacter = 0;
inline constexpr int kUnmatchedParenthesis = 1;
inline constexpr int kLineNumberError = 2;
inline constexpr int kStatementError = 3;
inline constexpr int kFunctionError = 4;
inline constexpr int kArrayDimensionError = 5;
inline constexpr int kVariableError = 6;
inline constexpr int kConstantError = 7;
inline constexpr int kForNextError = 8;
inline constexpr int kIfThenError = 9;
inline constexpr int kOnGotoError = 10;
inline constexpr int kWhileWendError = 11;
inline constexpr int kEndInstructionError = 12;
inline constexpr int kChangeInstructionError = 13;
inline constexpr int kImageError = 14;
inline constexpr int kOptionError = 15;
inline constexpr int kTooManyFlags = 16;
inline constexpr int kTranslationError = 17;
inline constexpr int kClearError = 18;

// One piece of a statement's output while it is held back: a piece of
// keystroke text with its line end, or an error report with its column and
// message number (a translation error has no column of its own, and may
// say why after its message).
struct HeldOutput {
  enum class Kind { keys, report, translation_report };
  Kind kind = Kind::keys;
  std::string keys;
  int line_end = 0;
  int column = 0;
  int number = 0;
  std::string reason;
};

// What the keys of one statement need of the calculator, run from nothing
// pending: the most parentheses and operations pending at once, the
// registers and the printer they use (LabelWriteTable bits), the deepest
// chain of calls and the most registers of the function stack filled.
struct CodeNeeds {
  int parentheses = 0;
  int operations = 0;
  int writes = 0;
  int calls = 0;
  int pushes = 0;

  bool operator==(const CodeNeeds&) const = default;
};

// Code that runs the keys needing a and the keys needing b, each from the
// same pending state, needs the most of each count and every register.
inline void add_needs(CodeNeeds& a, const CodeNeeds& b) {
  a.parentheses = a.parentheses > b.parentheses ? a.parentheses : b.parentheses;
  a.operations = a.operations > b.operations ? a.operations : b.operations;
  a.writes |= b.writes;
  a.calls = a.calls > b.calls ? a.calls : b.calls;
  a.pushes = a.pushes > b.pushes ? a.pushes : b.pushes;
}

struct RunState {
  // --- Built-in constant tables, filled at start-up ---------------------
  CheckedTable<std::string, 0, 18> ErrorMessageTable;
  CheckedTable<std::string, 1, 20> FunctionNameTable;
  CheckedTable<std::string, 10, 91> KeyMnemonicTable;
  // The label slots in the order labels are handed out: the slots of the
  // KeyMnemonicTable whose key is one key of the keyboard, so that a person
  // can key "LBL", a jump or a call with its label. Filled with the key
  // mnemonics.
  CheckedTable<int, 1, kLabelCount> LabelSequenceTable;
  CheckedTable2<std::string, 0, 9, 0, 9> PrinterCodeTable;

  // --- Run settings (driver) --------------------------------------------
  std::string command_text;
  int screen_rows = 0;
  int line_mode = kFalse;
  int page_mode = kFalse;
  std::string source_directory;
  std::string program_name;
  std::string source_path;
  std::string listing_path;
  std::string listing_stem;
  // -1 once this run has created the keystroke listing, and once pass three
  // has created the optimized listing: a fatal error empties the one and
  // removes the other, so that no cut-off listing is left to be keyed.
  int listing_created_flag = kFalse;
  int optimized_listing_flag = kFalse;
  CheckedTable<std::string, 1, 5> HeaderLineTable;
  int header_line_count = 0;

  // --- Pass loops (driver) ----------------------------------------------
  std::string current_line;
  std::string echo_line;
  int line_count = 0;
  int error_number = -1;
  int error_column = 0;
  int error_count = 0;
  int end_check_flag = 0;
  int entry_point = 0;
  int entry_found_flag = kFalse;
  int rnd_flag = kFalse;
  // A RANDOMIZE (or RANDOM) statement stores its seed in register 9.
  int randomize_flag = kFalse;
  int register_base = 0;
  int stack_top_register = 0;
  std::string rounding_sequence;

  // --- Tokenizer ----------------------------------------------------------
  CheckedTable<std::string, 1, 100> TokenList;
  int token_count = 0;
  int scan_position = 0;
  int current_character = 0;
  int quote_flag = kFalse;
  int glue_flag = kFalse;
  int parenthesis_depth = 0;
  int bracket_depth = 0;
  int character_check_flag = kFalse;

  // --- Symbol tables (pass one) -----------------------------------------
  CheckedTable<std::string, 1, 100> VariableTable;
  int variable_count = 0;
  CheckedTable<std::string, 0, 9> FlagTable;
  int flag_count = 0;
  CheckedTable2<std::string, 1, 10, 0, 2> ArrayTable;
  int array_count = 0;
  CheckedTable2<std::string, 1, 26, 0, 3> UserFunctionTable;
  int user_function_count = 0;
  // Per user function, set as pass two translates its DEF: -1 when a call
  // runs a multi-line function's body (the function is one, or its one-line
  // body calls one), whose own tests change the t register.
  CheckedTable<int, 1, 26> MultiLineCallTable;
  CheckedTable<std::string, 1, 100> DataItemTable;
  CheckedTable<int, 1, 100> DataItemKind;
  int data_item_count = 0;
  CheckedTable<std::string, 1, 100> JumpTargetTable;
  int jump_target_count = 0;
  CheckedTable2<std::string, 1, 20, 0, 1> ImageTable;
  int image_count = 0;
  CheckedTable<std::string, 1, 50> WendExitTable;
  CheckedTable<int, 1, 10> WhileOrdinalStack;
  // Pass one: per open WHILE (by WHILE depth) the FOR depth when it
  // opened, and per open FOR (by FOR depth) the WHILE depth when it opened;
  // a NEXT or WEND that would close a loop across an inner loop of the
  // other kind still open is refused.
  CheckedTable<int, 1, 10> WhileOpenForDepth;
  CheckedTable<int, 1, 10> ForOpenWhileDepth;
  // ForStack fields 1..8 (loop variable, start first/last, limit first/last,
  // step first/last, loop-top line) and the FOR line text per depth.
  CheckedTable2<std::string, 1, 10, 1, 8> ForStack;
  CheckedTable<std::string, 1, 10> ForLineText;
  // Per open loop in pass two, the line count of its FOR line.
  CheckedTable<int, 1, 10> ForLineIndex;
  int for_depth = 0;
  int for_pending_flag = kFalse;
  int wend_pending_flag = kFalse;
  int while_wend_ordinal = 0;
  int while_depth = 0;
  int while_count = 0;
  // A WEND closed no WHILE (pass one reports it at the end of the pass).
  int wend_excess_flag = kFalse;
  std::string target_line;
  std::string lookup_name;
  int lookup_index = 0;
  int special_name_flag = kFalse;
  int two_subscript_flag = kFalse;
  // The UserFunctionTable row of the multi-line function whose body pass
  // one is checking: set by its DEF line, 0 again at its FNEND, 0 outside
  // every function. Pass two follows the bodies with its own
  // in_function_flag.
  int function_body_number = 0;
  // Per user function, the most registers of the function stack that a
  // call of it fills at once on top of those filled where it is called,
  // and the most that any line outside the functions fills (pass one, from
  // the tokens, before the registers are laid out): a two-argument call
  // keeps its first argument there while its second argument and its body
  // run; a LET whose target is an element, or a SWAP whose first operand
  // is one, is given one more when it calls a user function after it, for
  // the address it may keep there.
  CheckedTable<int, 1, 26> FunctionStackTable;
  int function_stack_registers = 0;

  // The tokens of every non-blank source line as pass one split them, by
  // line count (token 1 first): pass two reads in them what lines it has
  // not reached yet may do.
  CheckedTable<std::vector<std::string>, 1, 1000> SourceTokenTable;

  // --- Pass two -------------------------------------------------------------
  CheckedTable<int, 1, 1000> LineNumberTable;
  // Beside the LineNumberTable, per non-blank source line of pass two: its
  // statement keyword, and -1 when the line belongs to a user function (a
  // DEF line, a line of a multi-line function's body, or its FNEND).
  CheckedTable<std::string, 1, 1000> LineKeywordTable;
  CheckedTable<int, 1, 1000> FunctionLineTable;
  // The parentheses that the code at a label slot opens itself, on top of
  // those pending where it is called: the support routines and the user
  // functions (0 for every other label).
  CheckedTable<int, 10, 91> LabelDepthTable;
  // Beside it, the operations that the code at a label slot holds pending
  // itself (an operator waiting for its right operand), and the registers
  // 1 to 3 that it may write, itself or through the routines it calls
  // (bits as written_register_bit gives them, kClearsAllRegisters after
  // CMS), with kUsesPrinter when it prints or sets a display format and
  // kEndsPendingWork when it ends pending work (CLR).
  CheckedTable<int, 10, 91> LabelOperationTable;
  CheckedTable<int, 10, 91> LabelWriteTable;
  // The return addresses that the code at a label slot keeps pending
  // itself (its deepest chain of calls, 0 when it calls nothing), and the
  // most registers of the function stack that it fills at once.
  CheckedTable<int, 10, 91> LabelCallTable;
  CheckedTable<int, 10, 91> LabelStackTable;
  // Per source line translated so far (by line count), what its keys
  // need: a GOSUB made from a function body adds what its subroutine's
  // lines need to the function's measure.
  CheckedTable<CodeNeeds, 1, 1000> LineNeedsTable;
  // -1 once the LineNeedsTable holds every line of the program, measured
  // by silent translations before the real one: a GOSUB from a function
  // body then finds the needs of subroutine lines below it there too.
  int lines_measured_flag = kFalse;
  // Set by a GOSUB in a function body for the measure of its line: what
  // the subroutine needs, on top of the GOSUB's own return address.
  int subroutine_needs_flag = kFalse;
  CodeNeeds subroutine_needs;
  // Every piece of keystroke text written since the last measure began,
  // line ends as line feeds.
  std::string measured_keys;
  // While a statement is translated, its output waits here until its keys
  // are measured: -1 while emit_keystrokes and the error reports add to
  // the HeldOutputList in their order instead of showing and writing (the
  // error count grows at once).
  int held_output_flag = kFalse;
  std::vector<HeldOutput> HeldOutputList;
  // -1 when the statement's translator finds no sound keying for it: a
  // routine that it calls while it holds a register (an element target's
  // address, SWAP's first element, a pushed argument) may change that
  // register, and the function stack, where the value could wait instead,
  // too. The statement is then refused as one that needs too many
  // parentheses pending.
  int no_sound_keying_flag = kFalse;
  CheckedTable<std::string, 1, 10> ArrayBaseTable;
  CheckedTable<std::string, 1, 10> WhileStack;
  CheckedTable<std::string, 0, 50> CallContextStack;
  CheckedTable2<std::string, 0, 10, 0, 10> LetTargetTable;
  int let_target_count = 0;
  // Labels that the loops of the CHANGE lines translated so far have
  // taken: the n-th has label slot 10 + jump target count + n.
  int change_label_count = 0;
  int next_label_slot = 0;
  int last_register_used = 0;
  int data_pointer_register = 0;
  int first_numeric_item = 0;
  int first_text_item = 0;
  int data_read_index = 0;
  int routine_counter = 0;
  int stack_routine_number = 0;
  int digit_routine_number = 0;
  int call_context_depth = 0;
  // -1 while a LET element target's address goes onto the function stack
  // instead of into register 3, because its right-hand side calls a
  // routine that may write register 3.
  int stacked_target_flag = kFalse;
  // Row length of the two-dimensional element whose second subscript is
  // being translated, per open context (index = context depth); 0 when the
  // context is no such element or has not met its comma yet.
  CheckedTable<int, 0, 50> SubscriptStrideStack;
  int array_target_flag = kFalse;
  int expression_start = 0;
  int expression_end = 0;
  int expression_token_index = 0;
  int printer_code_tens = 0;
  int printer_code_units = 0;
  // The keystroke listing's last line: -1 while a piece written without a
  // line end left it open, and its text so far.
  int listing_line_open = kFalse;
  std::string open_listing_line;
  // Highest register of the variables and of the areas placed so far,
  // wherever the memory-area answers put them: the next area is offered
  // the first free register after it, and the function stack lies above it.
  int highest_placed_register = 0;
  // User-defined functions.
  int in_function_flag = kFalse;
  int open_function_number = 0;
  std::string first_parameter_name;
  std::string second_parameter_name;
  std::string second_hidden_name;
  // Conditions shared by IF and WHILE.
  std::string relational_operator;
  int not_flag = kFalse;
  int left_first = 0;
  int left_last = 0;
  int right_first = 0;
  int right_last = 0;
  int flag_number = -1;

  // --- Step count and compilation report ------------------------------------
  long step_count = 0;
  int missing_target_count = 0;
  std::string entry_label;
  int partition = 0;
};

}  // namespace zyl59
