#include "tables/text.h"

#include <cmath>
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

long rounded_value(std::string_view text) {
  const double v = numeric_value(text);
  if (!std::isfinite(v) || v > 2147483647.0 || v < -2147483648.0) {
    return 0;
  }
  return std::lrint(v);  // the default rounding mode takes halves to even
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

}  // namespace zyl59
