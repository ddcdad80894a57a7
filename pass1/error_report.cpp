#include <string>

#include "pass1/pass1.h"

namespace zyl59 {

void count_errors(Run& r, int n) {
  const long total = static_cast<long>(r.s.error_count) + n;
  r.s.error_count = total > 32767 ? 32767 : static_cast<int>(total);
}

namespace {

// Holds a report back while the statement's output is held; true then.
bool hold_report(Run& r, HeldOutput::Kind kind) {
  if (r.s.held_output_flag == kFalse) {
    return false;
  }
  HeldOutput held;
  held.kind = kind;
  held.column = r.s.error_column;
  held.number = r.s.error_number;
  r.s.HeldOutputList.push_back(std::move(held));
  return true;
}

}  // namespace

void show_report(Run& r, const HeldOutput& report) {
  r.con.color(14, 0);
  if (report.kind == HeldOutput::Kind::report) {
    r.con.tab(report.column);
    r.con.print("^ ");
    r.con.print(r.s.ErrorMessageTable(report.number));
  } else {
    r.con.print("^ ");
    r.con.print(r.s.ErrorMessageTable(kTranslationError));
  }
  r.con.line_end();
  r.con.color(7, 0);
}

void report_error(Run& r) {
  if (!hold_report(r, HeldOutput::Kind::report)) {
    show_report(r, {HeldOutput::Kind::report, {}, 0, r.s.error_column, r.s.error_number});
  }
  count_errors(r, 1);
}

void report_at(Run& r, int column, int number) {
  r.s.error_column = column;
  r.s.error_number = number;
  report_error(r);
}

void report_translation_error(Run& r) {
  if (!hold_report(r, HeldOutput::Kind::translation_report)) {
    show_report(r, {HeldOutput::Kind::translation_report, {}, 0, 0, 0});
  }
  count_errors(r, 1);
}

}  // namespace zyl59
