// The check of one source line: the frame that runs every step in order,
// and the steps for line numbers, pending jump targets, keywords, OPTION,
// END, REM, LET, DATA and DIM, and for the tokens left after a statement
// whose form is complete.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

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


// A statement whose form is complete after a fixed number of tokens, and
// the error that refuses a token after it.
struct CompleteForm {
  std::string_view keyword;
  int tokens;
  int error;
};

constexpr std::array<CompleteForm, 14> kCompleteForms = {{
    {"END", 2, kStatementError},
    {"STOP", 2, kStatementError},
    {"RETURN", 2, kStatementError},
    {"FNEND", 2, kStatementError},
    {"RANDOMIZE", 2, kStatementError},
    {"RANDOM", 2, kStatementError},
    {"RESTORE", 2, kStatementError},
    {"RESTORE*", 2, kStatementError},
    {"RESTORE$", 2, kStatementError},
    {"GOTO", 3, kStatementError},
    {"GOSUB", 3, kStatementError},
    {"NEXT", 3, kForNextError},
    {"WEND", 2, kWhileWendError},
    {"CLEAR", 3, kClearError},
}};

bool is_sign_token(const std::string& t) { return t == "-" || t == "+"; }

// Whether a line before the current one, as the pass-one loop kept their
// tokens, has the line number given.
bool numbered_before(const RunState& s, std::string_view number) {
  for (int k = 1; k < s.line_count && s.SourceTokenTable.in_range(k); ++k) {
    const std::vector<std::string>& earlier = s.SourceTokenTable(k);
    if (!earlier.empty() && same_line_number(earlier.front(), number)) {
      return true;
    }
  }
  return false;
}

// The position after the DATA item that starts at p: a number with an
// optional sign before it, or a quoted text; 0 when no constant starts
// there.
int data_item_end(const Run& r, int p) {
  const std::string t = token(r, p);
  if (starts_with(t, "\"") || is_digit_char(first_code(t))) {
    return p + 1;
  }
  if (is_sign_token(t) && is_digit_char(first_code(token(r, p + 1)))) {
    return p + 2;
  }
  return 0;
}

}  // namespace

void report_at_statement_column(Run& r, int number) { report_at(r, statement_column(r), number); }

// A line number is digits only, and no earlier line has the same number
// (10 and 010 are one): a jump to it would reach the first of them only.
void check_line_number(Run& r) {
  const std::string number = token(r, 1);
  for (char ch : number) {
    if (!is_digit_char(static_cast<unsigned char>(ch))) {
      report_at(r, 1, kLineNumberError);
    }
  }
  if (is_digit_string(number) && numbered_before(r.s, number)) {
    report_at(r, 1, kLineNumberError);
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
  report_at(r, static_cast<int>(token(r, 1).size()) + 1, kStatementError);
  return false;
}

// Every OPTION word but LISTREG stands alone; pass two checks the register
// number that follows LISTREG.
void check_option_statement(Run& r) {
  const std::string word = token(r, 3);
  if (!is_one_of(kOptionWords, word) || (word != "LISTREG" && r.s.token_count > 3)) {
    report_at(r, statement_column(r), kOptionError);
  }
}

void check_let_statement(Run& r) {
  const std::string& line = r.s.current_line;
  const auto first = line.find('&');
  if (first != std::string::npos && line.find('&', first + 1) != std::string::npos) {
    report_at(r, statement_column(r), kFunctionError);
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
    if (data_item_end(r, i) == i + 2) {
      item += token(r, i + 1);
      i += 1;
    }
    const int n = s.data_item_count + 1;
    s.DataItemTable(n) = item;
    s.DataItemKind(n) = starts_with(item, "\"") ? 1 : 0;
    s.data_item_count = n;
  }
}

bool check_data_items(Run& r) {
  const int count = r.s.token_count;
  int p = 3;
  while (p <= count) {
    if (token(r, p) == ",") {
      report_at_statement_column(r, kStatementError);  // an empty item
      return false;
    }
    const int end = data_item_end(r, p);
    if (end == 0) {
      report_at_statement_column(r, kConstantError);
      return false;
    }
    if (end > count) {
      return true;
    }
    if (token(r, end) != ",") {
      // A sign that starts no number after an item is that item's (12.5-);
      // anything else stands where a comma belongs.
      const bool trailing_sign = is_sign_token(token(r, end)) && data_item_end(r, end) == 0;
      report_at_statement_column(r, trailing_sign ? kConstantError : kStatementError);
      return false;
    }
    p = end + 1;
    if (p > count) {
      report_at_statement_column(r, kStatementError);  // a comma that ends the list
      return false;
    }
  }
  return true;
}

// The token after an entry separates it from the next one: a separator
// that ends the line has no entry after it.
void check_dim_statement(Run& r) {
  int p = 3;
  while (p <= r.s.token_count) {
    p = register_dim(r, p);
    if (r.s.error_number != -1) {
      return;
    }
    if (p == r.s.token_count) {
      report_at_statement_column(r, kStatementError);
      return;
    }
    p += 1;
  }
}

bool check_complete_form(Run& r) {
  const std::string keyword = token(r, 2);
  for (const CompleteForm& form : kCompleteForms) {
    if (keyword == form.keyword && r.s.token_count > form.tokens) {
      // CLEAR ERROR stands where the check of the CLEAR argument puts it.
      const int column = form.error == kClearError ? static_cast<int>(token(r, 1).size()) + 1
                                                   : statement_column(r);
      report_at(r, column, form.error);
      return false;
    }
  }
  return true;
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
    if (!check_data_items(r)) {
      return;
    }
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
  if (keyword == "WEND" && !check_wend_statement(r)) {
    return;
  }
  if (keyword == "FNEND") {
    check_fnend_statement(r);
  }
  if (keyword == "CHANGE") {
    check_change_statement(r);
  }
  if (keyword == ":") {
    // An image holds characters, not names or numbers: nothing of it is
    // scanned.
    check_image_statement(r);
    return;
  }
  if (!check_complete_form(r)) {
    return;
  }
  scan_statement_tokens(r);
  if (r.s.error_number == -1) {
    check_operand_ranges(r);
  }
  note_function_stack_need(r);
}

}  // namespace zyl59
