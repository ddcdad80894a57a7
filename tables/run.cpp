/*
 * Console helpers for the pass loops. The banner and the page prompt set a colour for their own
 * text and restore grey (7 on 0) afterwards.
 */
#include "tables/run.h"

#include <string>

namespace zyl59 {

void wait_for_key(Run& r) { r.con.wait_key(); }

void print_banner(Run& r, const char* title) {
  r.con.color(11, 0);
  r.con.print(std::string(68, '*'));
  r.con.line_end();
  r.con.print(title);
  r.con.line_end();
  r.con.print(std::string(68, '*'));
  r.con.line_end();
  r.con.color(7, 0);
}

void pause_after_line(Run& r, int line_mode, int page_mode, int screen_rows) {
  if (line_mode != kFalse) {
    wait_for_key(r);
  }
  // This uses the live cursor row, so the page breaks once output reaches screen_rows - 1, and
  // clearing restarts it. With both modes on, two keys may be awaited.
  if (page_mode != kFalse && r.con.cursor_row() >= screen_rows - 1) {
    r.con.color(8, 0);
    r.con.print("----- More -----");
    r.con.color(7, 0);
    wait_for_key(r);
    r.con.clear();
  }
}

bool is_blank_line(const std::string& line) {
  // An empty line has no character other than a blank, so it counts as blank too.
  return line.find_first_not_of(' ') == std::string::npos;
}

}  // namespace zyl59
