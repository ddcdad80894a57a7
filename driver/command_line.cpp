#include "driver/command_line.h"

#include <string>

#include "console/file_listing.h"
#include "driver/end_of_run.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

constexpr const char* kFilePrompt = "BASIC file name ['*' for files list] ? ";

// One side row of the help box: the vertical line, the text padded to 57
// characters, the vertical line.
void print_help_row(Run& r, std::string text) {
  text.resize(57, ' ');
  r.con.tab(9);
  r.con.print(std::string(1, '\xB3') + text + '\xB3');
  r.con.line_end();
}

}  // namespace

void parse_command_line(Run& r) {
  RunState& s = r.s;
  s.command_text = upper_case(r.command_line);
  // The source name stands before the first switch; the character just
  // before the "/" is the blank that separates them.
  const std::size_t slash = s.command_text.find('/');
  if (slash == std::string::npos) {
    s.source_path = s.command_text;
  } else if (slash == 0) {
    s.source_path.clear();
  } else {
    s.source_path = s.command_text.substr(0, slash - 1);
  }
  s.screen_rows = 25;
  if (contains(s.command_text, "/25")) {
    r.con.set_size(25);
  } else if (contains(s.command_text, "/43")) {
    r.con.set_size(43);
    s.screen_rows = 43;
  } else if (contains(s.command_text, "/50")) {
    r.con.set_size(50);
    s.screen_rows = 50;
  }
  s.line_mode = contains(s.command_text, "/L") ? kTrue : kFalse;
  if (s.line_mode == kFalse) {
    s.page_mode = contains(s.command_text, "/P") ? kTrue : kFalse;
  }
}

void show_help(Run& r) {
  if (!contains(r.s.command_text, "/H") && !contains(r.s.command_text, "/?")) {
    return;
  }
  r.con.clear();
  r.con.line_end();
  r.con.tab(9);
  r.con.print("\xDA");
  r.con.color(0, 7);
  r.con.print(" ZYL59 Cross Compiler from Dartmouth BASIC to TI-59 AOS  ");
  r.con.color(7, 0);
  r.con.print("\xBF");
  r.con.line_end();
  const char* rows[] = {
      "",
      " Usage: KV4 {nomefile} {/H|/?} {/L|/P} {/25|/43|/50}",
      " where",
      "  /H or /? --> help (this text)",
      "  /L --> press a key to view/compile next BASIC line",
      "  /P --> press a key to view/compile next BASIC screen",
      "  /25 /43 /50 --> view on 25,43,50 lines",
      "",
      " Note: Illegal switches are ignored.",
      "",
      " See file 'ZYL59MAN.PDF' for Dartmouth BASIC syntax and",
      " its implememtation in this cross-compiler.",
  };
  for (const char* row : rows) {
    print_help_row(r, row);
  }
  r.con.tab(9);
  r.con.print("\xC0" + std::string(38, '\xC4') + " * PRESS A KEY * " + std::string(2, '\xC4') +
              "\xD9");
  r.con.line_end();
  wait_for_key(r);
}

void read_settings(Run& r) {
  RunState& s = r.s;
  r.files.open_read(1, "zyl59.ini");
  const std::string line = r.files.read_line(1);
  const std::size_t eq = line.find('=');
  s.source_directory = eq == std::string::npos ? line : line.substr(eq + 1);
  // Names use "\" as the separator; a directory written with "/" already
  // ends with one.
  if (!ends_with(s.source_directory, "\\") && !ends_with(s.source_directory, "/")) {
    s.source_directory += "\\";
  }
  r.files.close(1);
}

void select_source(Run& r) {
  RunState& s = r.s;
  bool file_list_flag = false;
  r.con.clear();
  std::string name = s.source_path;
  if (name.empty()) {
    r.con.locate(1, 1);
    r.con.color(0, 7);
    r.con.tab(25);
    r.con.print("ZYL-59 CROSS COMPILER (Rel. 5B)");
    r.con.tab(80);
    r.con.print(" ");
    r.con.color(7, 0);
    while (name.empty()) {
      r.con.locate(3, 1);
      name = upper_case(r.con.read_text(kFilePrompt, false));
      if (name == "*") {
        r.con.locate(7, 1);
        console::print_file_listing(r.con, r.files, s.source_directory + "*.bas");
        name.clear();
        file_list_flag = true;
      }
    }
  }
  s.program_name = name;
  s.source_path = s.source_directory + name;
  // Only the name decides the extension: a ".BAS" in the source directory
  // itself must not cut the path there.
  const std::size_t found = s.source_path.find(".BAS", s.source_directory.size());
  if (found == std::string::npos) {
    s.listing_stem = s.source_path;
    s.listing_path = s.source_path + ".SOA";
    s.source_path += ".BAS";
  } else {
    s.listing_stem = s.source_path.substr(0, found);
    s.listing_path = s.listing_stem + ".SOA";
  }
  if (file_list_flag) {
    clear_lower_screen(r);
  }
  read_header_lines(r);
  // The keystroke listing is created when pass two begins (or pass one
  // ends with errors): a run that stops before leaves the listing of an
  // earlier run as it was.
  r.files.open_read(1, s.source_path);
}

void read_header_lines(Run& r) {
  RunState& s = r.s;
  r.files.open_read(1, s.source_path);
  s.header_line_count = 5;
  for (int k = 1; k <= 5; ++k) {
    if (r.files.at_end(1)) {
      s.header_line_count = k - 1;
      break;
    }
    s.HeaderLineTable(k) = r.files.read_line(1);
    if (is_blank_line(s.HeaderLineTable(k))) {
      s.header_line_count = k - 1;
      break;
    }
  }
  r.files.close(1);
}

}  // namespace zyl59
