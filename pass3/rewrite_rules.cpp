#include "pass3/rewrite_rules.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "pass1/pass1.h"
#include "pass3/key_words.h"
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

// A keystroke line as the rules rewrite it. No rule changes an operand of a
// key that stands before the text it matches: the label after a jump, and
// the flag or register of IFF and DSZ, stay as pass two wrote them (a label
// such as "(", "X:T" or "SBR" is no key there). A rule may change a key
// together with its own operands: the call "SBR A" becomes the user key A,
// the flag of "IFF 5" is widened to "05".
class RuleLine {
 public:
  explicit RuleLine(std::string& text) : text_(text) {}

  const std::string& text() const { return text_; }

  // Whether a word begins at index p, and for a digit one that is a number
  // of its own.
  bool starts_own_word(std::size_t p, bool digit) const {
    if (p == 0) {
      return true;
    }
    if (text_[p - 1] != ' ') {
      return false;
    }
    if (!digit) {
      return true;
    }
    const std::string_view before = word_before(text_, p);
    return before.empty() || (!continues_number(before.back()) && !is_operand_key(before));
  }

  // Whether the n characters at index p may be rewritten.
  bool may_rewrite(std::size_t p, std::size_t n) {
    if (!words_) {
      words_ = split_key_words(text_);
    }
    for (const KeyWord& w : *words_) {
      if (w.position >= p + n) {
        break;
      }
      if (w.position + w.text.size() > p && w.is_operand() && w.key_position < p) {
        return false;
      }
    }
    return true;
  }

  // replace_all from position 1, but for the occurrences that may be
  // rewritten only, and only where a word begins that is a key or a number
  // of its own: "1 SUM 2 " is no increment inside "RCL 01 SUM 2 ", nor
  // after the digit 2 of the constant 21 or after an operation whose
  // operand the 1 is.
  bool replace(std::string_view pattern, std::string_view replacement) {
    const std::size_t n = pattern.size();
    const bool digit = !pattern.empty() && is_digit_char(static_cast<unsigned char>(pattern[0]));
    return changed(replace_where(text_, 0, pattern, replacement, [this, n, digit](std::size_t p) {
      return starts_own_word(p, digit) && may_rewrite(p, n);
    }));
  }
  // replace_all from position 1 of a pattern of blanks, which no word
  // overlaps.
  void replace_blanks(std::string_view pattern, std::string_view replacement) {
    changed(replace_where(text_, 0, pattern, replacement, nullptr));
  }
  void replace_at(std::size_t p, std::size_t n, std::string_view replacement) {
    text_.replace(p, n, replacement);
    changed(true);
  }
  void drop_trailing_blanks() {
    const std::size_t last = text_.find_last_not_of(' ');
    const std::size_t size = last == std::string::npos ? 0 : last + 1;
    if (size != text_.size()) {
      text_.erase(size);
      changed(true);
    }
  }

 private:
  bool changed(bool replaced) {
    if (replaced) {
      words_.reset();
    }
    return replaced;
  }

  std::string& text_;
  // The words of the text, split when a rule first asks; they point into
  // the text, so every change drops them.
  std::optional<std::vector<KeyWord>> words_;
};

// One replacement of a rule family. When only_at_line_end is set, the
// replacement is made only in a line that ends with that text.
struct Rewrite {
  std::string pattern;
  std::string replacement;
  std::string only_at_line_end;
};

// A family of rewrites: members in their order, each with its replacements
// in their order. Every pattern of member m holds a text by which one scan
// of the line tells which members can match: bit m of candidates(line).
// The members that cannot match are passed over; the others run exactly as
// if all ran. After a change the candidates are looked for again.
template <std::size_t N>
void rewrite_family(RuleLine& line, const std::array<std::vector<Rewrite>, N>& members,
                    unsigned (*candidates)(std::string_view)) {
  // The first replacement of a family drops the line's trailing blanks,
  // whether it matches or not.
  line.drop_trailing_blanks();
  unsigned mask = candidates(line.text());
  for (std::size_t m = 0; m < N && mask != 0; ++m) {
    if ((mask & (1u << m)) == 0) {
      continue;
    }
    bool changed = false;
    for (const Rewrite& w : members[m]) {
      if (w.only_at_line_end.empty() || ends_with(line.text(), w.only_at_line_end)) {
        changed = line.replace(w.pattern, w.replacement) || changed;
      }
    }
    if (changed) {
      mask = candidates(line.text());
    }
  }
}

// Rule 4's members, letters A to E: every pattern holds "SBR " and the
// letter.
unsigned user_key_candidates(std::string_view t) {
  unsigned mask = 0;
  for (std::size_t p = t.find("SBR "); p != std::string_view::npos; p = t.find("SBR ", p + 1)) {
    if (p + 4 < t.size() && t[p + 4] >= 'A' && t[p + 4] <= 'E') {
      mask |= 1u << (t[p + 4] - 'A');
    }
  }
  return mask;
}

const std::array<std::vector<Rewrite>, 5>& user_key_rewrites() {
  static const auto table = [] {
    std::array<std::vector<Rewrite>, 5> t;
    for (std::size_t i = 0; i < t.size(); ++i) {
      const std::string key(1, static_cast<char>('A' + i));
      t[i] = {{"SBR " + key + " ", key + " ", ""}, {"SBR " + key + "'", key + "'", ""}};
    }
    return t;
  }();
  return table;
}

// Rule 5's members, digits 0 to 9: every pattern holds the digit as a word
// of its own, " d " (at the line's end the blank that the search appends).
unsigned low_register_candidates(std::string_view t) {
  unsigned mask = 0;
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i] == ' ' && is_digit_char(static_cast<unsigned char>(t[i + 1])) &&
        (i + 2 == t.size() || t[i + 2] == ' ')) {
      mask |= 1u << (t[i + 1] - '0');
    }
  }
  return mask;
}

const std::array<std::vector<Rewrite>, 10>& low_register_rewrites() {
  static const auto table = [] {
    std::array<std::vector<Rewrite>, 10> t;
    for (int d = 0; d <= 9; ++d) {
      const std::string digit(1, static_cast<char>('0' + d));
      const std::string operand = number_text(d);
      std::vector<Rewrite>& w = t[static_cast<std::size_t>(d)];
      w.push_back({"(" + operand + " )", operand, ""});
      w.push_back({"( RCL" + operand + " )", "RCL" + operand, ""});
      w.push_back({"( RCL" + operand + " + 1 ) STO" + operand + " ", "OP 2" + digit + " ", ""});
      w.push_back({"( RCL" + operand + " - 1 ) STO" + operand + " ", "OP 3" + digit + " ", ""});
      w.push_back({"1 SUM" + operand + " ", "OP 2" + digit + " ", ""});
      w.push_back({"1 INV SUM" + operand + " ", "OP 3" + digit + " ", ""});
      w.push_back({"OP" + operand + " ", "OP 0" + digit + " ", ""});
      w.push_back({"RCL" + operand + " ", "RCL 0" + digit + " ", ""});
      // Stores, products and flag sets are widened only in a line that
      // ends with one of them.
      for (const char* key : {"STO", "ST*", "STF"}) {
        const std::string word = key + operand;
        w.push_back({word + " ", std::string(key) + " 0" + digit + " ", word});
      }
      w.push_back({"IFF" + operand + " ", "IFF 0" + digit + " ", ""});
    }
    return t;
  }();
  return table;
}

// Rule 6's members, registers 10 to 20: every pattern begins with
// "( RCL " and the register's two digits, then a blank.
unsigned bracketed_recall_candidates(std::string_view t) {
  static constexpr std::string_view kOpen = "( RCL ";
  unsigned mask = 0;
  for (std::size_t p = t.find(kOpen); p != std::string_view::npos; p = t.find(kOpen, p + 1)) {
    const std::size_t q = p + kOpen.size();
    if (q + 2 <= t.size() && is_digit_char(static_cast<unsigned char>(t[q])) &&
        is_digit_char(static_cast<unsigned char>(t[q + 1])) &&
        (q + 2 == t.size() || t[q + 2] == ' ')) {
      const int n = (t[q] - '0') * 10 + (t[q + 1] - '0');
      if (n >= 10 && n <= 20) {
        mask |= 1u << (n - 10);
      }
    }
  }
  return mask;
}

const std::array<std::vector<Rewrite>, 11>& bracketed_recall_rewrites() {
  static const auto table = [] {
    std::array<std::vector<Rewrite>, 11> t;
    for (int n = 10; n <= 20; ++n) {
      const std::string operand = number_text(n);
      t[static_cast<std::size_t>(n - 10)] = {
          {"( RCL" + operand + " )", "RCL" + operand, ""},
          {"( RCL" + operand + " + 1 ) STO" + operand, "1 SUM" + operand, ""},
          {"( RCL" + operand + " - 1 ) STO" + operand, "1 INV SUM" + operand, ""}};
    }
    return t;
  }();
  return table;
}

void apply_double_blanks(RuleLine& line) {
  line.replace_blanks("  ", " ");
  line.replace_blanks("  ", " ");
}

// Whether a power waits for its right operand, inside each parenthesis
// open on a line, as its keys run from nothing pending: the outermost
// level (none open) first. Only a power can be pending behind a power's
// right operand, and any operation completes it.
class PendingPowers {
 public:
  // The power at the innermost level waits for the display's value.
  bool waiting() const { return levels_.back(); }

  void run(std::string_view key) {
    if (key == "(") {
      levels_.push_back(false);
    } else if (key == ")") {
      if (levels_.size() > 1) {
        levels_.pop_back();
      }
    } else if (key == "=" || key == "CLR") {
      levels_.assign(1, false);
    } else if (operation_level(key) != 0) {
      levels_.back() = key == "Y^X";
    }
  }

 private:
  std::vector<bool> levels_ = {false};
};

// Whether the "Y^X" at index p, a key, is raised to the exponent 2 alone.
bool squares(std::string_view t, std::size_t p) {
  static constexpr std::string_view pattern = "Y^X 2";
  if (p < 2 || t.substr(p, pattern.size()) != pattern) {
    return false;
  }
  // The first character of the word after the 2, past its blank.
  const std::size_t next = p + pattern.size() + 1;
  if (next >= t.size()) {
    return true;
  }
  // A digit or a point continues the exponent (25, 2.5); a change of
  // sign or an exponent key makes it another power (-2, 2 EE ...).
  const std::string_view word = word_at(t, next);
  return !continues_number(t[next]) && word != "+/-" && word != "EE";
}

// X^2 squares the display at once. "Y^X 2" first completes a power
// pending at its level, whose result is its left operand: there the
// square would take the last operand alone (2 Y^X 3 X^2 is 2^9, not
// (2^3)^2), and the power stays. Each occurrence is decided on the line
// as the squares before it left it.
void apply_squares(RuleLine& line) {
  PendingPowers powers;
  int operands_left = 0;
  for (std::size_t i = 0; (i = line.text().find_first_not_of(' ', i)) != std::string::npos;) {
    const std::string_view word = word_at(line.text(), i);
    if (operands_left > 0) {
      // The operand of a key before it: no key, and never rewritten.
      operands_left -= 1;
    } else if (word == "Y^X" && !powers.waiting() && squares(line.text(), i)) {
      line.replace_at(i, 5, "X^2");
      i += 3;
      continue;
    } else {
      operands_left = operand_word_count(word);
      powers.run(word);
    }
    i += word.size();
  }
}

void apply_zero_tests(RuleLine& line) {
  static constexpr std::string_view pattern = " 0 X:T";
  std::size_t k = 0;
  for (std::size_t p; (p = line.text().find(pattern, k)) != std::string::npos;) {
    const std::string& t = line.text();
    // A digit or a point before the 0 makes it the last digit of a longer
    // constant; an exponent or operator key before it makes it an operand.
    const bool keep = (p > 0 && (continues_number(t[p - 1]) || is_operand_key(word_before(t, p)))) ||
                      !line.may_rewrite(p, pattern.size());
    if (keep) {
      k = p + 1;
    } else {
      line.replace_at(p, pattern.size(), " CP");
      k = p + 3;
    }
  }
}

// One rule of the optimizer applied to a copy of the line.
std::string rewritten(const std::string& line, void (*rule)(RuleLine&)) {
  std::string t = line;
  RuleLine l(t);
  rule(l);
  return t;
}

void apply_operands_before_digits(RuleLine& line) {
  // The words point into a copy: the line itself changes below.
  const std::string text = line.text();
  const std::vector<KeyWord> words = split_key_words(text);
  // From the end, so that a widened operand moves no word still to come.
  for (std::size_t i = words.size(); i-- > 0;) {
    if (i + 2 >= words.size() || words[i].is_operand() || !is_register_key(words[i].text)) {
      continue;
    }
    const KeyWord& operand = words[i + 1];
    if (operand.text.size() == 1 && is_digit_char(static_cast<unsigned char>(operand.text[0])) &&
        is_digit_char(static_cast<unsigned char>(words[i + 2].text[0]))) {
      line.replace_at(operand.position, 0, "0");
    }
  }
}

void apply_user_key_calls(RuleLine& line) {
  rewrite_family(line, user_key_rewrites(), user_key_candidates);
}

void apply_low_registers(RuleLine& line) {
  rewrite_family(line, low_register_rewrites(), low_register_candidates);
}

void apply_registers_10_to_20(RuleLine& line) {
  rewrite_family(line, bracketed_recall_rewrites(), bracketed_recall_candidates);
}

}  // namespace

std::string reduce_double_blanks(const std::string& line) {
  return rewritten(line, apply_double_blanks);
}

std::string rewrite_squares(const std::string& line) { return rewritten(line, apply_squares); }

std::string rewrite_zero_tests(const std::string& line) {
  return rewritten(line, apply_zero_tests);
}

std::string rewrite_user_key_calls(const std::string& line) {
  return rewritten(line, apply_user_key_calls);
}

std::string rewrite_low_registers(const std::string& line) {
  return rewritten(line, apply_low_registers);
}

std::string rewrite_registers_10_to_20(const std::string& line) {
  return rewritten(line, apply_registers_10_to_20);
}

std::string widen_operands_before_digits(const std::string& line) {
  return rewritten(line, apply_operands_before_digits);
}

std::string optimize_line(const std::string& line) {
  std::string t = line;
  RuleLine l(t);
  apply_double_blanks(l);
  apply_squares(l);
  apply_zero_tests(l);
  apply_user_key_calls(l);
  apply_low_registers(l);
  apply_registers_10_to_20(l);
  apply_double_blanks(l);
  apply_operands_before_digits(l);
  return t;
}

}  // namespace zyl59
