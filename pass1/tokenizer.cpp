// The tokenizer: splits the current line into the TokenList, reports illegal
// characters, unbalanced parentheses and arithmetic on text, and rewrites the
// token patterns that pass two translates directly.
#include <string>
#include <utility>
#include <vector>

#include "pass1/pass1.h"
#include "pass1/tokenizer.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

constexpr int kDoubleQuote = 34;

// The current token is always entry token count. Writing it past the list's
// capacity is runtime failure 9: a line cannot hold more tokens.
void append_to_current(RunState& s, int c) {
  s.TokenList(s.token_count).push_back(static_cast<char>(c));
}

// Entry i of the TokenList without a copy, empty outside the list: the
// scan looks at the current token for every sign and relational character,
// however long that token has grown.
const std::string& entry(const RunState& s, int i) {
  static const std::string kEmpty;
  return decltype(s.TokenList)::in_range(i) ? s.TokenList(i) : kEmpty;
}

int last_code(const std::string& t) {
  return t.empty() ? 0 : static_cast<unsigned char>(t.back());
}

// A token that begins as a number does: with a digit, or with a point and
// a digit (.5E-3, whose "0" the rewrites put in front later).
bool begins_as_number(const std::string& t) {
  const int first = first_code(t);
  return is_digit_char(first) ||
         (first == '.' && t.size() > 1 && is_digit_char(static_cast<unsigned char>(t[1])));
}

// Puts text at position pos; the tokens from pos on move up by one.
void insert_token(RunState& s, int pos, const std::string& text) {
  for (int j = s.token_count; j >= pos; --j) {
    s.TokenList(j + 1) = std::move(s.TokenList(j));
  }
  s.TokenList(pos) = text;
  s.token_count += 1;
}

// A token made of relational characters ("=", "<>", ">=", "=<" ...).
bool is_relational_token(const std::string& t) { return is_relational_char(first_code(t)); }

// True when a "-" right after token i opens an operand: after "=", any
// relational token, an opening parenthesis or a name with one, ",", ";",
// "TO", "NOT" and the statement keyword. After STEP or BY it stays bare:
// the NEXT translator handles a negative step itself.
bool opens_operand(const Run& r, int i) {
  const std::string t = token(r, i);
  if (t == "STEP" || t == "BY") {
    return false;
  }
  return i == 2 || is_relational_token(t) || ends_with(t, "(") || t == "," || t == ";" ||
         t == "TO" || t == "NOT";
}

// A print image: its characters are no expression, and the rewrites of
// expressions leave them as written ("--", "**", "*-" and ".#" included),
// so that the image's length and decimals are counted as written.
bool is_image_line(const Run& r) { return token(r, 2) == ":"; }

void insert_unary_zeros(Run& r) {
  RunState& s = r.s;
  // A DATA list keeps its signs for the items.
  if (token(r, 2) == "DATA") {
    return;
  }
  for (int i = 1; i < s.token_count; ++i) {
    s.scan_position = i;
    if (token(r, i + 1) == "-" && opens_operand(r, i)) {
      insert_token(s, i + 1, "0");
    }
  }
}

void join_power_operators(Run& r) {
  RunState& s = r.s;
  const int bound = s.token_count - 1;
  for (int i = 1; i <= bound; ++i) {
    s.scan_position = i;
    if (token(r, i) == "*" && token(r, i + 1) == "*") {
      s.TokenList(i) = "^";
      remove_tokens(s, i + 1, 1);
    }
  }
}

// The last token of the simple operand that starts at k: the token itself,
// or the ")" that closes a token ending in "(" (a group, a function call, an
// array element). An unclosed group runs to the end of the line.
int simple_operand_end(const Run& r, int k) {
  if (!ends_with(token(r, k), "(")) {
    return k;
  }
  int depth = 0;
  for (int j = k; j <= r.s.token_count; ++j) {
    const std::string t = token(r, j);
    if (ends_with(t, "(")) {
      depth += 1;
    } else if (t == ")") {
      depth -= 1;
      if (depth == 0) {
        return j;
      }
    }
  }
  return r.s.token_count;
}

// Steps over the change-of-sign tokens that already follow an operand.
int with_sign_changes(const Run& r, int e) {
  while (token(r, e + 1) == "~") {
    e += 1;
  }
  return e;
}

// The minus at i + 1 after the operator at i becomes a "~" behind the whole
// operand it applies to, together with any "^" power that follows it; an
// operand with a power is put in parentheses first, so that the sign change
// acts on the power's result and not on the last number keyed.
void move_sign_behind_operand(Run& r, int i) {
  RunState& s = r.s;
  int end = with_sign_changes(r, simple_operand_end(r, i + 2));
  bool powered = false;
  while (token(r, end + 1) == "^" && end + 2 <= s.token_count) {
    powered = true;
    end = with_sign_changes(r, simple_operand_end(r, end + 2));
  }
  remove_tokens(s, i + 1, 1);
  int last = end - 1;
  if (powered) {
    insert_token(s, i + 1, "(");
    last += 1;
    insert_token(s, last + 1, ")");
    last += 1;
  }
  insert_token(s, last + 1, "~");
}

// From the right, so that a sign change inside an operand is in place
// before the one in front of it takes that operand.
void change_signs(Run& r) {
  RunState& s = r.s;
  for (int i = s.token_count - 2; i >= 1; --i) {
    s.scan_position = i;
    if (is_arithmetic_token(token(r, i)) && token(r, i + 1) == "-") {
      move_sign_behind_operand(r, i);
    }
  }
}

// A number written from its point gets its "0".
void add_leading_zeros(Run& r) {
  RunState& s = r.s;
  for (int i = 1; i <= s.token_count; ++i) {
    s.scan_position = i;
    if (starts_with(s.TokenList(i), ".")) {
      s.TokenList(i) = "0" + s.TokenList(i);
    }
  }
}

// True once the scan has closed the keyword REM: the rest of the line is
// the remark's text.
bool in_remark_text(const RunState& s) { return s.token_count >= 3 && s.TokenList(2) == "REM"; }

// A character of a remark's text goes into token 3, the one token of the
// text however long it is, from its first character that is no blank on
// (with the one-character token that closed the keyword, if any). Its
// characters are checked for legality as everywhere outside quotes.
void take_remark_character(Run& r) {
  RunState& s = r.s;
  const int c = s.current_character;
  s.token_count = 3;
  if (c == kDoubleQuote) {
    s.quote_flag = s.quote_flag ? kFalse : kTrue;
  } else if (!s.quote_flag) {
    s.character_check_flag = kTrue;
    check_character(r);
    if (!s.character_check_flag) {
      report_error(r);
    }
  }
  if (c != ' ' || !s.TokenList(3).empty()) {
    append_to_current(s, c);
  }
}

// The statement RESTORE* reaches the tokenizer as "RESTORE" and "*".
void join_restore_star(Run& r) {
  RunState& s = r.s;
  if (s.token_count >= 3 && token(r, 2) == "RESTORE" && token(r, 3) == "*") {
    s.TokenList(2) = "RESTORE*";
    remove_tokens(s, 3, 1);
  }
}

}  // namespace

int statement_column(const Run& r) {
  return static_cast<int>(token(r, 1).size() + token(r, 2).size()) + 1;
}

int first_code(std::string_view t) {
  return t.empty() ? 0 : static_cast<unsigned char>(t.front());
}

bool is_arithmetic_token(std::string_view t) {
  return t == "+" || t == "-" || t == "*" || t == "/" || t == "^";
}

void end_token(Run& r) {
  RunState& s = r.s;
  s.token_count += 1;
  if (entry(s, s.token_count - 1).empty()) {
    s.token_count -= 1;
  }
}

void glue_exponent_sign(Run& r) {
  RunState& s = r.s;
  const std::string& t = entry(s, s.token_count);
  const int l = last_code(t);
  s.glue_flag = (begins_as_number(t) && (l == 'E' || l == 'D')) ? kTrue : kFalse;
}

void check_character(Run& r) {
  RunState& s = r.s;
  const int p = s.scan_position;
  const int c = s.current_character;
  const int n = p < static_cast<int>(s.current_line.size())
                    ? static_cast<unsigned char>(s.current_line[static_cast<size_t>(p)])
                    : 0;
  if (char_class_index(c) == 0 || char_class_index(n) == 0) {
    s.error_column = p;
    s.error_number = kIllegalCharacter;
    s.character_check_flag = kFalse;
    return;
  }
  if (c == '(') {
    s.parenthesis_depth += 1;
  } else if (c == ')') {
    s.parenthesis_depth -= 1;
  } else if (c == '[') {
    s.bracket_depth += 1;
  } else if (c == ']') {
    s.bracket_depth -= 1;
  }
}

void join_relational(Run& r) {
  RunState& s = r.s;
  const int c = s.current_character;
  const std::string& before = entry(s, s.token_count - 1);
  if (entry(s, s.token_count).empty() &&
      (is_relational_char(first_code(before)) || (before == "-" && c == '>'))) {
    s.TokenList(s.token_count - 1).push_back(static_cast<char>(c));
    return;
  }
  if (!entry(s, s.token_count).empty()) {
    s.token_count += 1;
  }
  s.TokenList(s.token_count) = std::string(1, static_cast<char>(c));
  s.token_count += 1;
}

void normalize_tokens(Run& r) {
  if (is_image_line(r)) {
    return;
  }
  insert_unary_zeros(r);
  join_power_operators(r);
  change_signs(r);
  add_leading_zeros(r);
}

void check_string_operands(Run& r) {
  RunState& s = r.s;
  if (is_image_line(r)) {
    return;  // "$" in an image is a character of it, not a text
  }
  for (int i = 3; i <= s.token_count; ++i) {
    s.scan_position = i;
    const std::string before = token(r, i - 1);
    if (is_arithmetic_token(token(r, i)) && (ends_with(before, "\"") || ends_with(before, "$"))) {
      s.error_column = statement_column(r);
      s.error_number = kStatementError;
      report_error(r);
    }
  }
}

void remove_tokens(RunState& s, int pos, int n) {
  for (int j = pos; j <= s.token_count; ++j) {
    s.TokenList(j) =
        decltype(s.TokenList)::in_range(j + n) ? std::exchange(s.TokenList(j + n), {}) : "";
  }
  s.token_count -= n;
}

void tokenize_line(Run& r) {
  RunState& s = r.s;
  s.TokenList.clear();
  s.token_count = 1;
  s.quote_flag = kFalse;
  s.parenthesis_depth = 0;
  s.bracket_depth = 0;
  const int length = static_cast<int>(s.current_line.size());
  for (int p = 1; p <= length; ++p) {
    s.scan_position = p;
    s.glue_flag = kFalse;
    const int c = static_cast<unsigned char>(s.current_line[static_cast<size_t>(p - 1)]);
    s.current_character = c;
    if (in_remark_text(s)) {
      take_remark_character(r);
      continue;
    }
    if (c == kDoubleQuote) {
      s.quote_flag = s.quote_flag ? kFalse : kTrue;
      if (!s.quote_flag) {
        append_to_current(s, c);
        s.token_count += 1;
        continue;
      }
    }
    if (s.quote_flag) {
      append_to_current(s, c);
      continue;
    }
    s.character_check_flag = kTrue;
    check_character(r);
    if (!s.character_check_flag) {
      report_error(r);
    }
    if (c == ' ') {
      end_token(r);
      continue;
    }
    if (is_sign_char(c)) {
      glue_exponent_sign(r);
    }
    if (is_digit_char(c) || is_upper_letter(c) || c == '.' || is_type_suffix(c) || s.glue_flag) {
      append_to_current(s, c);
      continue;
    }
    if (is_operator_char(c) || is_closing_char(c)) {
      end_token(r);
      s.TokenList(s.token_count) = std::string(1, static_cast<char>(c));
      s.token_count += 1;
      continue;
    }
    if (is_opening_char(c)) {
      append_to_current(s, c);
      s.token_count += 1;
      continue;
    }
    if (is_relational_char(c)) {
      join_relational(r);
      continue;
    }
    // Any other character is dropped; the current token goes on across it.
  }
  s.scan_position = length + 1;
  // The entry the scan left open must exist: a line whose tokens need a
  // 101st entry is beyond the compiler's limit (runtime failure 9).
  if (s.TokenList(s.token_count).empty()) {
    s.token_count -= 1;
  }
  join_restore_star(r);
  // Nothing of a remark is translated: its text may hold any parentheses
  // and operators, and keeps its blanks but the trailing ones.
  if (token(r, 2) == "REM") {
    if (s.token_count == 3) {
      s.TokenList(3) = trim_blanks(s.TokenList(3));
    }
    return;
  }
  if (s.parenthesis_depth != 0 || s.bracket_depth != 0) {
    s.error_column = length + 1;
    s.error_number = kUnmatchedParenthesis;
    report_error(r);
  }
  normalize_tokens(r);
  check_string_operands(r);
}

void strip_comment(Run& r) {
  RunState& s = r.s;
  s.quote_flag = kFalse;
  for (size_t k = 0; k < s.current_line.size(); ++k) {
    const char ch = s.current_line[k];
    if (ch == '"') {
      s.quote_flag = s.quote_flag ? kFalse : kTrue;
    } else if (ch == '\'' && !s.quote_flag) {
      s.current_line.resize(k);
      return;
    }
  }
}

void keep_source_tokens(RunState& s) {
  if (!s.SourceTokenTable.in_range(s.line_count)) {
    return;
  }
  std::vector<std::string>& tokens = s.SourceTokenTable(s.line_count);
  tokens.clear();
  for (int i = 1; i <= s.token_count; ++i) {
    tokens.push_back(s.TokenList(i));
  }
}

}  // namespace zyl59
