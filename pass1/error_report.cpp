/*
 * Shows and counts error reports: report_error takes the column and number already in the run
 * state, and report_at sets them first. While held_output_flag is set, a report is queued in
 * HeldOutputList with the statement's output instead of being printed. Either way the error count
 * rises by one and stops at 32767.
 */
#include <string>
#include <utility>

#include "pass1/pass1.h"

namespace zyl59 {

void count_errors(Run& r, int n) {
  const long total = static_cast<long>(r.s.error_count) + n;
  r.s.error_count = total > 32767 ? 32767 : static_cast<int>(total);
}

void show_report(Run& r, const HeldOutput& report) {
  r.con.color(14, 0);
  if (report.kind == HeldOutput::Kind::report) {
    // A plain report puts its caret under the error column; a translation report prints its caret
    // at the current position.
    r.con.tab(report.column);
    r.con.print("^ ");
    r.con.print(r.s.ErrorMessageTable(report.number));
  } else {
    r.con.print("^ ");
    const std::string& message = r.s.ErrorMessageTable(kTranslationError);
    r.con.print(report.reason.empty() ? message : message + ": " + report.reason);
  }
  r.con.line_end();
  r.con.color(7, 0);
}

namespace {

// Shows the report, or holds it back with the statement's output while
// that is held; one more error either way.
void show_or_hold(Run& r, HeldOutput report) {
  if (r.s.held_output_flag != kFalse) {
    r.s.HeldOutputList.push_back(std::move(report));
  } else {
    show_report(r, report);
  }
  count_errors(r, 1);
}

}  // namespace

void report_error(Run& r) {
  show_or_hold(r, {HeldOutput::Kind::report, {}, 0, r.s.error_column, r.s.error_number, {}});
}

void report_at(Run& r, int column, int number) {
  r.s.error_column = column;
  r.s.error_number = number;
  report_error(r);
}

void report_translation_error(Run& r, std::string_view reason) {
  show_or_hold(r, {HeldOutput::Kind::translation_report, {}, 0, 0, 0, std::string(reason)});
}

}  // namespace zyl59
