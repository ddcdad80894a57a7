// The pass-one report: the program's name, size and entry point, and the
// symbol tables pass two will use. Every label, number, arrow, entry and
// separator is a print item of its own, so long lists wrap item by item.
#include <string>

#include "pass1/pass1.h"

namespace zyl59 {

namespace {

const std::string kRule(62, '-');

void list_row(Run& r, const char* label, int count, const auto& entry) {
  r.con.print(label);
  r.con.print_number(count);
  r.con.print("--> ");
  for (int i = 0; i < count; ++i) {
    r.con.print(entry(i));
    r.con.print(" ");
  }
  r.con.line_end();
}

}  // namespace

void pass_one_report(Run& r) {
  RunState& s = r.s;
  r.con.color(10, 0);
  r.con.print(kRule);
  r.con.line_end();
  r.con.print("Program                : ");
  r.con.print(s.program_name);
  r.con.line_end();
  r.con.print("Total BASIC Lines      :");
  r.con.print_number(s.line_count);
  r.con.line_end();
  r.con.print("BASIC Line Entry Point :");
  r.con.print_number(s.entry_point);
  r.con.line_end();
  r.con.print(kRule);
  r.con.line_end();
  list_row(r, "Data     :", s.data_item_count, [&](int i) { return s.DataItemTable(i + 1); });
  list_row(r, "Variables:", s.variable_count, [&](int i) { return s.VariableTable(i + 1); });
  list_row(r, "Flags    :", s.flag_count, [&](int i) { return s.FlagTable(i); });
  list_row(r, "Array    :", s.array_count, [&](int i) { return s.ArrayTable(i + 1, 0); });
  list_row(r, "User Func:", s.user_function_count,
           [&](int i) { return s.UserFunctionTable(i + 1, 0); });
  r.con.print("Jumps    :");
  r.con.print_number(s.jump_target_count);
  r.con.print("--> ");
  for (int i = 1; i <= s.jump_target_count; ++i) {
    r.con.print(s.JumpTargetTable(i));
    r.con.print("  ");
  }
  r.con.print(kRule);
  r.con.line_end();
  r.con.color(7, 0);
}

}  // namespace zyl59
