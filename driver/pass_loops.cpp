#include "driver/pass_loops.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "console/failures.h"
#include "console/headless_backend.h"
#include "driver/end_of_run.h"
#include "pass1/pass1.h"
#include "pass2/compilation_report.h"
#include "pass2/loop_flow.h"
#include "pass2/pass2.h"
#include "pass2/pending_parentheses.h"
#include "pass2/register_areas.h"
#include "pass3/pass3.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

// Rows of text in one colour on black, each ended, then back to 7 on 0.
template <std::size_t N>
void print_rows(Run& r, const char* const (&rows)[N], int colour) {
  r.con.color(colour, 0);
  for (const char* row : rows) {
    r.con.print(row);
    r.con.line_end();
  }
  r.con.color(7, 0);
}

void reset_pass_one_values(RunState& s) {
  s.data_item_count = 0;
  s.variable_count = 0;
  s.array_count = 0;
  s.user_function_count = 0;
  s.flag_count = 0;
  s.jump_target_count = 0;
  s.for_depth = 0;
  s.error_count = 0;
  s.line_count = 0;
  s.for_pending_flag = kFalse;
  s.wend_pending_flag = kFalse;
  s.while_wend_ordinal = 0;
  s.while_depth = 0;
  s.image_count = 0;
  s.rnd_flag = kFalse;
  s.randomize_flag = kFalse;
  s.while_count = 0;
  s.wend_excess_flag = kFalse;
  s.function_body_number = 0;
  s.function_stack_registers = 0;
  s.rounding_sequence = " ";
}

// A measuring translation writes its listing nowhere.
constexpr const char* kNowhere = "/dev/null";
// A measure can grow from one round to the next only along a chain of
// subroutines and functions that call each other below their callers;
// rounds beyond these are not waited for.
constexpr int kMeasuringRounds = 10;

// The measures a translation leaves: what each line's keys need and what
// the code at each label needs where it is called.
bool same_measures(const RunState& a, const RunState& b) {
  return a.LineNeedsTable == b.LineNeedsTable && a.LabelDepthTable == b.LabelDepthTable &&
         a.LabelOperationTable == b.LabelOperationTable &&
         a.LabelWriteTable == b.LabelWriteTable && a.LabelCallTable == b.LabelCallTable &&
         a.LabelStackTable == b.LabelStackTable;
}

void take_measures(RunState& to, const RunState& from) {
  to.LineNeedsTable = from.LineNeedsTable;
  to.LabelDepthTable = from.LabelDepthTable;
  to.LabelOperationTable = from.LabelOperationTable;
  to.LabelWriteTable = from.LabelWriteTable;
  to.LabelCallTable = from.LabelCallTable;
  to.LabelStackTable = from.LabelStackTable;
}

void reset_pass_two_values(RunState& s) {
  s.next_label_slot = 11;
  s.change_label_count = 0;
  s.data_read_index = 0;
  s.for_depth = 0;
  s.for_pending_flag = kFalse;
  s.user_function_count = 0;
  s.while_wend_ordinal = 0;
  s.while_depth = 0;
  s.line_count = 0;
}

}  // namespace

void run_pass_one(Run& r) {
  RunState& s = r.s;
  print_banner(r, "       ZYL59 PASS ONE : DATA IDENTIFICATION");
  reset_pass_one_values(s);
  r.con.color(0, 7);
  for (int k = 1; k <= s.header_line_count; ++k) {
    r.con.print(s.HeaderLineTable(k));
    r.con.tab(80);
  }
  r.con.color(7, 0);
  r.con.line_end();
  r.con.line_end();
  ask_entry_point(r);
  pass_one_loop(r);
  finish_pass_one(r);
}

void ask_entry_point(Run& r) {
  RunState& s = r.s;
  r.con.print("BASIC line entry point [10]");
  const int answer = r.con.read_integer("? ", true);
  s.entry_point = answer;
  if (answer < 1) {
    s.entry_point = 10;
    r.con.color(14, 0);
    r.con.print(" --> ");
    r.con.print_number(10);
    r.con.line_end();
    r.con.color(7, 0);
  }
  s.entry_found_flag = kFalse;
  r.con.line_end();
}

void pass_one_loop(Run& r) {
  RunState& s = r.s;
  while (!r.files.at_end(1)) {
    s.current_line = r.files.read_line(1);
    if (is_blank_line(s.current_line)) {
      continue;
    }
    s.error_number = -1;
    s.end_check_flag = 1;
    s.echo_line = s.current_line;
    strip_comment(r);
    s.current_line = upper_case(s.current_line);
    ++s.line_count;
    r.con.print(s.echo_line);
    r.con.line_end();
    if (contains(s.current_line, "RND(")) {
      s.rnd_flag = kTrue;
    }
    tokenize_line(r);
    keep_source_tokens(s);
    if (s.TokenList(2) == "RANDOMIZE" || s.TokenList(2) == "RANDOM") {
      s.randomize_flag = kTrue;
    }
    if (numeric_value(s.TokenList(1)) == s.entry_point) {
      s.entry_found_flag = kTrue;
    }
    classify_statement(r);
    pause_after_line(r, r.s.line_mode, r.s.page_mode, r.s.screen_rows);
  }
}

void finish_pass_one(Run& r) {
  RunState& s = r.s;
  if (s.end_check_flag == 1) {
    s.error_column = static_cast<int>(s.TokenList(1).size()) + 1;
    s.error_number = kEndInstructionError;
    report_error(r);
  }
  if (s.for_depth != 0) {
    report_for_next_error(r);
  }
  if (while_wend_unbalanced(r)) {
    report_while_wend_error(r);
  }
  if (function_body_open(r)) {
    report_function_body_error(r);
  }
  r.con.line_end();
  if (s.entry_found_flag == kTrue) {
    s.target_line = std::to_string(s.entry_point);
    record_jump_target(r);
  }
  pass_one_report(r);
  r.files.close(1);
  if (s.error_count != 0) {
    r.con.line_end();
    r.con.print("PASS TWO NOT POSSIBLE:");
    r.con.print_number(s.error_count);
    r.con.print(" ERRORS !");
    r.con.line_end();
    create_listing(r);
    r.files.close(2);
    end_run(s.error_count);
  }
  run_pass_two(r);
}

void run_pass_two(Run& r) {
  RunState& s = r.s;
  r.con.line_end();
  print_banner(r, "       ZYL59 PASS TWO : CODE TRANSLATION");
  sort_jump_targets(r);
  show_register_notes(r);
  ask_register_base(r);
  create_listing(r);
  s.data_pointer_register = 0;
  s.first_numeric_item = 0;
  s.first_text_item = 0;
  s.measured_keys.clear();
  try {
    emit_data_area(r);
    emit_array_areas(r);
  } catch (const RegistersDoNotFit&) {
    end_without_registers(r);
  }
  emit_stack_init(r);
  emit_digits_routine(r);
  // What each routine holds pending and writes counts where a statement
  // calls it.
  note_routine_measures(s, s.measured_keys);
  s.measured_keys.clear();
  show_register_summary(r);
  reset_pass_two_values(s);
  if (gosub_in_function_body(s)) {
    measure_lines_ahead(r);
  }
  r.files.open_read(1, s.source_path);
  s.line_count = 0;
  pass_two_loop(r);
  finish_pass_two(r);
}

void show_register_notes(Run& r) {
  static const char* const kNotes[] = {
      "----------------------------------------------------------------------",
      " ZYL-59 reserves for itself some  TI-59 registers: Reg #0  for arrays ",
      " base index,  Reg #1 for two-var functions nesting index,  Reg #2 for ",
      " CHANGE/SWAP statements,  Reg #3 in 'LET array_var=expr' as temporary ",
      " variable.  So the beginning of Basic variables must be set to Reg #4 ",
      " (or greater);  this limit is set automatically to Reg #10 when using ",
      " RND function in your program because its translation uses Pgm 15 SBR ",
      " DMS routine of Master Library Module with Reg #7 as working register ",
      " and Reg #9 as seed.                                                  ",
      "----------------------------------------------------------------------",
  };
  print_rows(r, kNotes, 10);
}

void ask_register_base(Run& r) {
  RunState& s = r.s;
  // The random-number routine works in registers 7 and 9, and RANDOMIZE
  // stores its seed in 9: the variables then begin above them.
  const bool keep_seed_free = s.rnd_flag == kTrue || s.randomize_flag == kTrue;
  const std::string standard = keep_seed_free ? "10" : "4";
  // The variables go nowhere near the working registers, nor near those of
  // RND: an answer that puts them there is asked again, as a negative one
  // is.
  const std::vector<HeldRegisters> held = held_registers(s, false, false, 0);
  for (;;) {
    r.con.print("BASIC variables begin at TI-59 reg #[");
    r.con.print(standard);
    r.con.print("]");
    const int answer = r.con.read_integer("? ", false);
    if (answer < 0) {
      continue;
    }
    s.register_base = answer == 0 ? std::stoi(standard) : answer;
    if (s.variable_count == 0 ||
        !refused_as_held(r, held, s.register_base,
                         static_cast<long>(s.register_base) + s.variable_count - 1)) {
      return;
    }
  }
}

void create_listing(Run& r) {
  RunState& s = r.s;
  r.files.open_write(2, s.listing_path);
  s.listing_created_flag = kTrue;
}

void end_without_registers(Run& r) {
  RunState& s = r.s;
  // Nothing of the program can be keyed without its registers: the listing
  // is left empty, as after the errors of pass one.
  create_listing(r);
  r.files.close(2);
  if (r.stop_after_pass_two) {
    end_run(s.error_count);
  }
  print_error_summary(r);
  end_run(s.error_count);
}

void measure_lines_ahead(Run& r) {
  RunState& s = r.s;
  std::istringstream no_keys;
  console::HeadlessBackend silent_backend(no_keys, nullptr);
  silent_backend.set_instant(true);
  console::Console silent(silent_backend, s.screen_rows);
  console::Files files(r.files.base());
  for (int round = 1; round <= kMeasuringRounds; ++round) {
    Run m(silent, files);
    m.s = s;
    m.s.lines_measured_flag = kTrue;
    m.s.line_mode = kFalse;
    m.s.page_mode = kFalse;
    try {
      files.open_read(1, s.source_path);
      files.open_write(2, kNowhere);
      pass_two_loop(m);
      files.close(1);
      files.close(2);
    } catch (const RuntimeFailure&) {
      // The real translation meets the same failure and reports it.
      files.close_all();
      return;
    }
    const bool settled = same_measures(s, m.s);
    take_measures(s, m.s);
    if (settled) {
      s.lines_measured_flag = kTrue;
      return;
    }
  }
}

void show_register_summary(Run& r) {
  RunState& s = r.s;
  r.con.color(10, 0);
  r.con.print(std::string(31, '='));
  r.con.line_end();
  r.con.print("LAST REGISTER USED ==>");
  r.con.print_number(s.last_register_used);
  r.con.line_end();
  r.con.print("   plus  2-var functions stack");
  r.con.line_end();
  // The stack takes the registers after the last one used: at least 5, and
  // as many as the deepest chain of two-argument calls fills.
  const int stack_registers = function_stack_size(s);
  r.con.print("   (max." + number_text(stack_registers) + " registers)");
  r.con.line_end();
  r.con.print(std::string(31, '='));
  r.con.line_end();
  r.con.color(7, 0);
  s.stack_top_register = s.last_register_used + stack_registers;
  if (s.stack_top_register > 99) {
    static const char* const kWarning[] = {
        "==========================================",
        "WARNING: Number of registers exceed 99 !  ",
        "         The program can be compiled but  ",
        "         not executed!                    ",
        "==========================================",
    };
    print_rows(r, kWarning, 12);
  }
}

void pass_two_loop(Run& r) {
  RunState& s = r.s;
  while (!r.files.at_end(1)) {
    s.current_line = r.files.read_line(1);
    if (is_blank_line(s.current_line)) {
      continue;
    }
    ++s.line_count;
    s.current_line = upper_case(s.current_line);
    s.echo_line = s.current_line;
    // The same comment rule as pass one, so that pass two translates the
    // line that pass one checked.
    strip_comment(r);
    r.con.color(0, 7);
    r.con.print(s.echo_line);
    r.con.color(7, 0);
    r.con.line_end();
    translate_line(r);
    pause_after_line(r, r.s.line_mode, r.s.page_mode, r.s.screen_rows);
  }
}

void finish_pass_two(Run& r) {
  RunState& s = r.s;
  r.files.close(1);
  r.files.close(2);
  if (r.stop_after_pass_two) {
    end_run(s.error_count);
  }
  if (s.error_count == 0) {
    optimize_listing(r, s.listing_stem, s.line_mode, s.page_mode, s.screen_rows);
  }
  count_listing_steps(r);
  compilation_report(r);
  end_run(s.error_count);
}

}  // namespace zyl59
