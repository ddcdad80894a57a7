#include <algorithm>
#include <cmath>
#include <string>

#include "pass1/pass1.h"
#include "pass2/compilation_report.h"
#include "pass2/listing.h"
#include "pass2/pass2.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

const std::string kRule(62, '-');
const std::string kIndent(24, ' ');

void print_line(Run& r, const std::string& text) {
  r.con.print(text);
  r.con.line_end();
}

// Jump targets compare by their numeric value: "010" names line 10.
bool is_source_line(const RunState& s, double value) {
  for (int j = 1; j <= s.line_count; ++j) {
    if (s.LineNumberTable(j) == value) {
      return true;
    }
  }
  return false;
}

int count_missing_targets(const RunState& s) {
  int missing = 0;
  for (int i = 1; i <= s.jump_target_count; ++i) {
    if (!is_source_line(s, numeric_value(s.JumpTargetTable(i)))) {
      ++missing;
    }
  }
  return missing;
}

// The label key of the first jump target equal to the entry point; false
// when no target is.
bool find_entry_label(RunState& s) {
  s.entry_label.clear();
  for (int i = 1; i <= s.jump_target_count; ++i) {
    if (numeric_value(s.JumpTargetTable(i)) == s.entry_point) {
      // A target past the free labels has none (a translation error).
      if (i <= free_label_count(s)) {
        s.entry_label = s.KeyMnemonicTable(jump_target_slot(s, i));
      }
      return true;
    }
  }
  return false;
}

// The first source line whose number is the entry point, 0 when none is.
int entry_line(const RunState& s) {
  for (int i = 1; i <= s.line_count; ++i) {
    if (s.LineNumberTable(i) == s.entry_point) {
      return i;
    }
  }
  return 0;
}

// A program started in a user function stops at once: the function's RTN
// finds no call to return to.
bool entry_in_function(const RunState& s) {
  const int e = entry_line(s);
  return e != 0 && s.FunctionLineTable(e) == kTrue;
}

// The keys of every statement but these go on into the next line.
bool falls_through(const std::string& keyword) {
  return keyword != "END" && keyword != "STOP" && keyword != "GOTO" && keyword != "RETURN" &&
         keyword != "FNEND" && keyword != "DEF";
}

// A DEF line from the entry line on that the line before it runs into:
// the function's RTN stops the program there.
void print_def_warnings(Run& r) {
  const RunState& s = r.s;
  const int e = entry_line(s);
  if (e == 0) {
    return;
  }
  for (int i = std::max(e, 2); i <= s.line_count; ++i) {
    if (s.LineKeywordTable(i) == "DEF" && falls_through(s.LineKeywordTable(i - 1))) {
      r.con.print(" WARNING: LINE");
      r.con.print_number(s.LineNumberTable(i - 1));
      r.con.print("RUNS INTO DEF LINE");
      r.con.print_number(s.LineNumberTable(i));
      r.con.print("AND STOPS THERE !");
      r.con.line_end();
    }
  }
}

}  // namespace

void print_error_summary(Run& r) {
  r.con.beep();
  r.con.line_end();
  r.con.color(14, 0);
  r.con.line_end();
  r.con.print("COMPILATION REPORT: FOUND");
  r.con.print_number(r.s.error_count);
  r.con.print("ERROR(S) !");
  r.con.line_end();
  if (r.s.missing_target_count != 0) {
    r.con.print("(");
    r.con.print_number(r.s.missing_target_count);
    r.con.print("JUMP(S) TO NON-EXISTENT LINE )");
    r.con.line_end();
  }
  r.con.color(7, 0);
}

namespace {

void print_size_warning(Run& r) {
  r.con.line_end();
  if (r.s.rnd_flag == kFalse) {
    print_line(r, "             ** WARNING **                      ");
    print_line(r, " THIS PROGRAM CAN BE EXECUTED IN 'ZENTRAMOLUXIA'");
    print_line(r, " MODE ONLY,  OTHERWISE YOU CAN TRY TO REDUCE THE");
    print_line(r, " SIZE OF YOUR PROGRAM BY HAND! ");
  } else {
    print_line(r, "             ** WARNING **                       ");
    print_line(r, " THIS PROGRAM CAN BE EXECUTED IN  'ZENTRAMOLUXIA'");
    print_line(r, " MODE ONLY,  BUT YOU MUST INCLUDE YOUR OWN RANDOM");
    print_line(r, " NUMBER ROUTINE (SEE MANUAL) AND MODIFY YOUR PRO-");
    print_line(r, " GRAM ACCORDINGLY.                               ");
  }
  r.con.line_end();
}

void print_execution_instructions(Run& r) {
  print_line(r, " For program execution: [PGM 01 if in 'ZENTRAMOLUXIA' mode]");
  r.con.print(kIndent);
  r.con.print("RAD CMS SBR ");
  r.con.print(stack_routine_key(r.s));
  if (r.s.data_item_count >= 1) {
    r.con.print(" E' [to initialize DATA]");
  }
  r.con.line_end();
  r.con.print(kIndent);
  r.con.print("GTO ");
  r.con.print(r.s.entry_label);
  r.con.print(" R/S");
  r.con.line_end();
}

void print_program_figures(Run& r) {
  RunState& s = r.s;
  r.con.line_end();
  r.con.color(10, 0);
  print_line(r, kRule);
  r.con.print(" Program                      : ");
  r.con.print(s.program_name);
  r.con.line_end();
  r.con.print(" Number of steps occupied     :");
  r.con.print_number(s.step_count);
  r.con.line_end();
  // Blocks of ten data registers up to the stack top, keyed before OP 17;
  // each block takes 80 program steps of the 960.
  s.partition = static_cast<int>(std::floor(s.stack_top_register / 10.0)) + 1;
  const long available = 960L - 80L * s.partition;
  r.con.print(" Partition for data registers :");
  r.con.print_number(s.partition);
  r.con.print("OP 17");
  r.con.print(" with");
  r.con.print_number(available);
  r.con.print("steps available.");
  r.con.line_end();
  print_def_warnings(r);
  if (s.partition > 10) {
    print_line(r, " COMPILED PROGRAM NOT EXECUTABLE !");
  } else {
    if (s.step_count > available) {
      print_size_warning(r);
    }
    print_execution_instructions(r);
  }
  print_line(r, kRule);
  r.con.color(7, 0);
}

}  // namespace

void compilation_report(Run& r) {
  RunState& s = r.s;
  s.missing_target_count = count_missing_targets(s);
  const bool entry_found = find_entry_label(s) && !entry_in_function(s);
  count_errors(r, s.missing_target_count);
  if (!entry_found) {
    // Printed in the colours the last output left.
    print_line(r, "ERROR: WRONG ENTRY POINT !");
    count_errors(r, 1);
  }
  if (s.error_count != 0) {
    print_error_summary(r);
  } else {
    print_program_figures(r);
  }
}

}  // namespace zyl59
