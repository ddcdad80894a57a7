#include "tables/text.h"

#include <algorithm>
#include <cstdlib>

namespace zyl59 {

std::string upper_case(std::string_view text) {
  std::string s(text);
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 32);
    }
  }
  return s;
}

std::string number_text(long value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value);
}

double numeric_value(std::string_view text) {
  std::string s;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') {
      s.push_back(c);
    }
  }
  std::size_t i = 0;
  if (s.size() >= 2 && s[0] == '&') {
    const char p = static_cast<char>(s[1] & ~0x20);
    int base = 8;
    i = 2;
    if (p == 'H') {
      base = 16;
    } else if (p != 'O') {
      i = 1;  // "&" followed by octal digits
    }
    long v = 0;
    for (; i < s.size(); ++i) {
      int d = -1;
      const char c = static_cast<char>(s[i] & ~0x20);
      if (s[i] >= '0' && s[i] <= '9') {
        d = s[i] - '0';
      } else if (c >= 'A' && c <= 'F') {
        d = c - 'A' + 10;
      }
      if (d < 0 || d >= base) {
        break;
      }
      v = v * base + d;
      if (v > 0xFFFFFFFFL) {
        break;
      }
    }
    return v > 0xFFFF ? static_cast<double>(v) : (v > 0x7FFF ? v - 0x10000 : v);
  }
  std::string num;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    num.push_back(s[i++]);
  }
  bool digits = false;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    num.push_back(s[i++]);
    digits = true;
  }
  if (i < s.size() && s[i] == '.') {
    num.push_back(s[i++]);
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      num.push_back(s[i++]);
      digits = true;
    }
  }
  if (!digits) {
    return 0.0;
  }
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    std::size_t j = i + 1;
    std::string exp = "e";
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
      exp.push_back(s[j++]);
    }
    bool exp_digits = false;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') {
      exp.push_back(s[j++]);
      exp_digits = true;
    }
    if (exp_digits) {
      num += exp;
    }
  }
  return std::strtod(num.c_str(), nullptr);
}

namespace {

// Digits only; the empty text too.
bool is_digits(std::string_view text) { return text.empty() || is_digit_string(text); }

// The significant digits rounded half up to 8; a carry past the first
// digit (99999999.5 to 100000000) adds one to the exponent.
void round_to_eight_digits(std::string& significant, long long& exponent) {
  constexpr std::size_t kKept = 8;
  if (significant.size() <= kKept) {
    return;
  }
  const bool up = significant[kKept] >= '5';
  significant.resize(kKept);
  if (!up) {
    return;
  }
  std::size_t i = kKept;
  while (i > 0 && significant[i - 1] == '9') {
    significant[i - 1] = '0';
    --i;
  }
  if (i == 0) {
    significant = "1";
    exponent += 1;
  } else {
    significant[i - 1] = static_cast<char>(significant[i - 1] + 1);
  }
}

}  // namespace

std::string calculator_number_text(std::string_view number) {
  const std::size_t e = number.find('E');
  const bool has_exponent = e != std::string_view::npos;
  const std::string_view mantissa = number.substr(0, e);
  std::string_view exponent_text = has_exponent ? number.substr(e + 1) : std::string_view();
  const bool negative_exponent = exponent_text.starts_with('-');
  if (negative_exponent) {
    exponent_text.remove_prefix(1);
  }
  const std::size_t point = mantissa.find('.');
  const std::string_view whole = mantissa.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
  if (whole.empty() || !is_digits(whole) || !is_digits(fraction) ||
      (has_exponent && (exponent_text.empty() || !is_digits(exponent_text)))) {
    return std::string(number);
  }
  const std::size_t whole_zeros = std::min(whole.find_first_not_of('0'), whole.size());
  const std::size_t counted = whole.size() - whole_zeros + fraction.size();
  if (counted <= (has_exponent ? 8U : 10U)) {
    return std::string(number);
  }
  const std::size_t exponent_start = exponent_text.find_first_not_of('0');
  exponent_text.remove_prefix(std::min(exponent_start, exponent_text.size()));
  // An exponent of more than 15 digits names no value a calculator holds;
  // such a token is keyed as written.
  if (exponent_text.size() > 15) {
    return std::string(number);
  }
  long long exponent = exponent_text.empty() ? 0 : std::stoll(std::string(exponent_text));
  if (negative_exponent) {
    exponent = -exponent;
  }
  const std::string digits = std::string(whole) + std::string(fraction);
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) {
    return "0E0";  // zero written with more digits than are taken
  }
  std::string significant = digits.substr(first);
  exponent += static_cast<long long>(significant.size()) - 1 -
              static_cast<long long>(fraction.size());
  round_to_eight_digits(significant, exponent);
  // The first digit is never 0.
  significant.erase(significant.find_last_not_of('0') + 1);
  std::string text = significant.substr(0, 1);
  if (significant.size() > 1) {
    text += "." + significant.substr(1);
  }
  return text + "E" + std::to_string(exponent);
}

std::string trim_blanks(std::string_view text) {
  const std::size_t a = text.find_first_not_of(' ');
  if (a == std::string_view::npos) {
    return "";
  }
  const std::size_t b = text.find_last_not_of(' ');
  return std::string(text.substr(a, b - a + 1));
}

bool starts_with(std::string_view text, std::string_view prefix) { return text.starts_with(prefix); }
bool ends_with(std::string_view text, std::string_view suffix) { return text.ends_with(suffix); }
bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool is_digit_string(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace zyl59
