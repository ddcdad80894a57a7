#include "pass3/rewrite_rules.h"

#include <array>
#include <string_view>

#include "pass1/pass1.h"
#include "pass3/pass3.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

// The blank-separated word that starts at index i (empty past the end).
std::string_view word_at(std::string_view t, std::size_t i) {
  if (i >= t.size()) {
    return {};
  }
  const std::size_t end = t.find(' ', i);
  return t.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
}

// The word that ends before index i, past the blanks between (empty when
// none).
std::string_view word_before(std::string_view t, std::size_t i) {
  std::size_t end = i;
  while (end > 0 && t[end - 1] == ' ') {
    --end;
  }
  std::size_t begin = end;
  while (begin > 0 && t[begin - 1] != ' ') {
    --begin;
  }
  return t.substr(begin, end - begin);
}

bool continues_number(char c) {
  return is_digit_char(static_cast<unsigned char>(c)) || c == '.';
}

// Keys after which a digit is an operand being keyed, not a value of its
// own: the exponent key and the operator keys.
bool is_operand_key(std::string_view word) {
  static constexpr std::array<std::string_view, 7> keys = {"EE", "+", "-", "*", "/", "Y^X", "("};
  for (std::string_view k : keys) {
    if (word == k) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string reduce_double_blanks(const std::string& line) {
  std::string t = line;
  replace_all(1, t, "  ", " ");
  replace_all(1, t, "  ", " ");
  return t;
}

std::string rewrite_squares(const std::string& line) {
  static const std::string pattern = "Y^X 2";
  std::string t = line;
  std::size_t k = 0;
  for (std::size_t p; (p = t.find(pattern, k)) != std::string::npos;) {
    // The first character of the word after the 2, past its blank.
    const std::size_t next = p + pattern.size() + 1;
    bool keep = p < 2;
    if (!keep && next < t.size()) {
      // A digit or a point continues the exponent (25, 2.5); a change of
      // sign or an exponent key makes it another power (-2, 2 EE ...).
      const std::string_view word = word_at(t, next);
      keep = continues_number(t[next]) || word == "+/-" || word == "EE";
    }
    if (keep) {
      k = p + 1;
    } else {
      t.replace(p, pattern.size(), "X^2");
      k = p + 3;
    }
  }
  return t;
}

std::string rewrite_zero_tests(const std::string& line) {
  static const std::string pattern = " 0 X:T";
  std::string t = line;
  std::size_t k = 0;
  for (std::size_t p; (p = t.find(pattern, k)) != std::string::npos;) {
    // A digit or a point before the 0 makes it the last digit of a longer
    // constant; an exponent or operator key before it makes it an operand.
    const bool keep =
        p > 0 && (continues_number(t[p - 1]) || is_operand_key(word_before(t, p)));
    if (keep) {
      k = p + 1;
    } else {
      t.replace(p, pattern.size(), " CP");
      k = p + 3;
    }
  }
  return t;
}

std::string rewrite_user_key_calls(const std::string& line) {
  std::string t = line;
  for (char x : std::string_view("ABCDE")) {
    const std::string key(1, x);
    replace_all(1, t, "SBR " + key + " ", key + " ");
    replace_all(1, t, "SBR " + key + "'", key + "'");
  }
  return t;
}

std::string rewrite_low_registers(const std::string& line) {
  std::string t = line;
  for (int d = 0; d <= 9; ++d) {
    const std::string digit(1, static_cast<char>('0' + d));
    const std::string operand = number_text(d);
    replace_all(1, t, "(" + operand + " )", operand);
    replace_all(1, t, "( RCL" + operand + " )", "RCL" + operand);
    replace_all(1, t, "( RCL" + operand + " + 1 ) STO" + operand + " ", "OP 2" + digit + " ");
    replace_all(1, t, "( RCL" + operand + " - 1 ) STO" + operand + " ", "OP 3" + digit + " ");
    replace_all(1, t, "1 SUM" + operand + " ", "OP 2" + digit + " ");
    replace_all(1, t, "1 INV SUM" + operand + " ", "OP 3" + digit + " ");
    replace_all(1, t, "OP" + operand + " ", "OP 0" + digit + " ");
    replace_all(1, t, "RCL" + operand + " ", "RCL 0" + digit + " ");
    // Stores, products and flag sets are widened only in a line that ends
    // with one of them.
    for (const char* key : {"STO", "ST*", "STF"}) {
      const std::string word = key + operand;
      if (ends_with(t, word)) {
        replace_all(1, t, word + " ", std::string(key) + " 0" + digit + " ");
      }
    }
    replace_all(1, t, "IFF" + operand + " ", "IFF 0" + digit + " ");
  }
  return t;
}

std::string rewrite_registers_10_to_20(const std::string& line) {
  std::string t = line;
  for (int n = 10; n <= 20; ++n) {
    const std::string operand = number_text(n);
    replace_all(1, t, "( RCL" + operand + " )", "RCL" + operand);
    replace_all(1, t, "( RCL" + operand + " + 1 ) STO" + operand, "1 SUM" + operand);
    replace_all(1, t, "( RCL" + operand + " - 1 ) STO" + operand, "1 INV SUM" + operand);
  }
  return t;
}

std::string optimize_line(const std::string& line) {
  std::string t = reduce_double_blanks(line);
  t = rewrite_squares(t);
  t = rewrite_zero_tests(t);
  t = rewrite_user_key_calls(t);
  t = rewrite_low_registers(t);
  t = rewrite_registers_10_to_20(t);
  return reduce_double_blanks(t);
}

}  // namespace zyl59
