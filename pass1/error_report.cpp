#include <string>

#include "pass1/pass1.h"

namespace zyl59 {

void count_errors(Run& r, int n) {
  const long total = static_cast<long>(r.s.error_count) + n;
  r.s.error_count = total > 32767 ? 32767 : static_cast<int>(total);
}

void report_error(Run& r) {
  if (r.s.reports_withheld_flag != kFalse) {
    count_errors(r, 1);
    return;
  }
  r.con.color(14, 0);
  r.con.tab(r.s.error_column);
  r.con.print("^ ");
  r.con.print(r.s.ErrorMessageTable(r.s.error_number));
  r.con.line_end();
  r.con.color(7, 0);
  count_errors(r, 1);
}

void report_at(Run& r, int column, int number) {
  r.s.error_column = column;
  r.s.error_number = number;
  report_error(r);
}

void report_translation_error(Run& r) {
  if (r.s.reports_withheld_flag != kFalse) {
    count_errors(r, 1);
    return;
  }
  r.con.color(14, 0);
  r.con.print("^ ");
  r.con.print(r.s.ErrorMessageTable(17));
  r.con.line_end();
  r.con.color(7, 0);
  count_errors(r, 1);
}

}  // namespace zyl59
