// The check of one source line: the frame that runs every step in order,
// and the steps for line numbers, pending jump targets, keywords, OPTION,
// END, REM, LET, DATA and DIM.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "pass1/checks.h"
#include "pass1/pass1.h"
#include "pass1/tokenizer.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

constexpr std::array<std::string_view, 31> kKeywords = {
    "LET",    "READ",    "DATA",     "INPUT",    "PRINT",     "GOTO",   "IF",     "FOR",
    "NEXT",   "END",     "STOP",     "DEF",      "GOSUB",     "RETURN", "DIM",    "REM",
    "ON",     "RESTORE", "RESTORE*", "RESTORE$", "RANDOMIZE", "FNEND",  "WHILE",  "WEND",
    "CHANGE", ":",       "DIMENSION", "RANDOM",  "OPTION",    "CLEAR",  "SWAP"};

constexpr std::array<std::string_view, 15> kOptionWords = {
    "DEG",        "RAD",      "GRAD",       "PAUSE",        "TRACE",
    "NOTRACE",    "LISTREG",  "TESTPRINTER", "SETERRFLAG",  "SETIFERR",
    "SETIFNOERR", "DISPLAYROUND", "DISPLAYNOROUND", "DISPLAYFLASH", "DISPLAYNOFLASH"};

template <std::size_t N>
bool is_one_of(const std::array<std::string_view, N>& words, const std::string& t) {
  return std::find(words.begin(), words.end(), t) != words.end();
}


}  // namespace

void report_at_statement_column(Run& r, int number) { report_at(r, statement_column(r), number); }

void check_line_number(Run& r) {
  for (char ch : token(r, 1)) {
    if (!is_digit_char(static_cast<unsigned char>(ch))) {
      report_at(r, 1, 2);
    }
  }
}

void record_pending_targets(Run& r) {
  RunState& s = r.s;
  if (s.for_pending_flag) {
    s.target_line = token(r, 1);
    record_jump_target(r);
    s.for_pending_flag = kFalse;
  }
  if (s.wend_pending_flag) {
    s.WendExitTable(s.while_wend_ordinal) = token(r, 1);
    s.target_line = token(r, 1);
    record_jump_target(r);
    s.wend_pending_flag = kFalse;
  }
}

bool check_keyword(Run& r) {
  if (is_one_of(kKeywords, token(r, 2))) {
    return true;
  }
  report_at(r, static_cast<int>(token(r, 1).size()) + 1, 3);
  return false;
}

void check_option_statement(Run& r) {
  if (!is_one_of(kOptionWords, token(r, 3))) {
    report_at(r, statement_column(r), 15);
  }
}

void check_let_statement(Run& r) {
  const std::string& line = r.s.current_line;
  const auto first = line.find('&');
  if (first != std::string::npos && line.find('&', first + 1) != std::string::npos) {
    report_at(r, statement_column(r), 4);
  }
}

// A "-" or "+" right before a number makes one signed item with it.
void collect_data_items(Run& r) {
  RunState& s = r.s;
  for (int i = 3; i <= s.token_count; ++i) {
    std::string item = token(r, i);
    if (item == ",") {
      continue;
    }
    const std::string next = token(r, i + 1);
    if ((item == "-" || item == "+") && i + 1 <= s.token_count && !next.empty() &&
        is_digit_char(static_cast<unsigned char>(next.front()))) {
      item += next;
      i += 1;
    }
    const int n = s.data_item_count + 1;
    s.DataItemTable(n) = item;
    s.DataItemKind(n) = starts_with(item, "\"") ? 1 : 0;
    s.data_item_count = n;
  }
}

void check_dim_statement(Run& r) {
  int p = 3;
  while (p <= r.s.token_count) {
    p = register_dim(r, p);
    if (r.s.error_number != -1) {
      return;
    }
    p += 1;
  }
}

void classify_statement(Run& r) {
  check_line_number(r);
  record_pending_targets(r);
  if (!check_keyword(r)) {
    return;
  }
  const std::string keyword = token(r, 2);
  if (keyword == "OPTION") {
    check_option_statement(r);
    return;
  }
  if (keyword == "END") {
    r.s.end_check_flag = 0;
  }
  if (keyword == "REM") {
    return;
  }
  if (keyword == "LET") {
    check_let_statement(r);
  }
  if (keyword == "DATA") {
    collect_data_items(r);
  }
  if (keyword == "DIM" || keyword == "DIMENSION") {
    check_dim_statement(r);
  }
  if (keyword == "DEF" && !check_def_statement(r)) {
    return;
  }
  if (keyword == "GOTO" || keyword == "GOSUB") {
    check_goto_statement(r);
  }
  if (keyword == "IF") {
    check_if_statement(r);
  }
  if (keyword == "ON") {
    check_on_goto_statement(r);
  }
  if (keyword == "FOR" && !check_for_statement(r)) {
    return;
  }
  if (keyword == "NEXT" && !check_next_statement(r)) {
    return;
  }
  if (keyword == "WHILE" && !check_while_statement(r)) {
    return;
  }
  if (keyword == "WEND") {
    check_wend_statement(r);
  }
  if (keyword == "CHANGE") {
    check_change_statement(r);
  }
  if (keyword == ":") {
    check_image_statement(r);
  }
  scan_statement_tokens(r);
  if (r.s.error_number == -1) {
    check_operand_ranges(r);
  }
}

}  // namespace zyl59
