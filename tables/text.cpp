/*
 * Provides the text helpers the tables code uses: upper-casing, signed number text, a VAL-style
 * reader and tests on number tokens. number_parts splits a token once into views on its whole,
 * fraction and exponent digits. decimal_value turns those views into at most 8 rounded significant
 * digits and the power of ten of the first, using string arithmetic only.
 * is_beyond_calculator_range and calculator_number_text both build on that pair. The NumberParts
 * views point into the token passed in, so that token must outlive them.
 */
#include "tables/text.h"

#include <algorithm>
#include <cstdlib>

namespace zyl59 {

std::string upper_case(std::string_view text) {
  std::string s(text);
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') {
      // Subtracting 32 moves an ASCII lower-case letter to its capital ('a' 97 to 'A' 65); bytes
      // above 127 are never touched.
      c = static_cast<char>(c - 32);
    }
  }
  return s;
}

std::string number_text(long value) {
  // The sign takes its own place, a blank for zero and positives: 12 gives " 12", -1 gives "-1".
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value);
}

double numeric_value(std::string_view text) {
  // Blanks, tabs and newlines are dropped anywhere in the text, not only at its start, so "1 2"
  // reads as 12.
  std::string s;
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') {
      s.push_back(c);
    }
  }
  std::size_t i = 0;
  // Covers "&H1F", "&O17" and the bare octal form "&17".
  if (s.size() >= 2 && s[0] == '&') {
    // Clearing bit 0x20 upper-cases an ASCII letter, so "&h" and "&H" match alike.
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
      // Reading stops at the first digit not valid in the base: "&H1G" gives 1, "&O8" gives 0.
      if (d < 0 || d >= base) {
        break;
      }
      v = v * base + d;
      // Stopping once past 32 bits keeps v from overflowing on long digit runs.
      if (v > 0xFFFFFFFFL) {
        break;
      }
    }
    // Up to 0xFFFF the value is read as a 16-bit signed one: "&HFFFF" gives -1, "&H8000" -32768,
    // "&H7FFF" 32767; larger values come back unsigned.
    return v > 0xFFFF ? static_cast<double>(v) : (v > 0x7FFF ? v - 0x10000 : v);
  }
  // i is still 0 here; num collects only the accepted prefix, so strtod reads all of it.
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
  // A sign or point without digits, or no number at all, gives 0: "+", ".", "abc".
  if (!digits) {
    return 0.0;
  }
  // D is written as e for strtod; an exponent without digits is left out, so "1E" reads as 1.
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

// The significant digits rounded half up to 8; a carry past the first
// digit (99999999.5 to 100000000) adds one to the exponent.
void round_to_eight_digits(std::string& significant, long long& exponent) {
  constexpr std::size_t kKept = 8;
  if (significant.size() <= kKept) {
    return;
  }
  // Only the ninth digit decides: "123456784999" rounds down, "123456785" up.
  const bool up = significant[kKept] >= '5';
  significant.resize(kKept);
  if (!up) {
    return;
  }
  std::size_t i = kKept;
  // A carry turns trailing nines into zeros until a digit can take the one.
  while (i > 0 && significant[i - 1] == '9') {
    significant[i - 1] = '0';
    --i;
  }
  if (i == 0) {
    // All eight were nines; trailing zeros are dropped later, so "1" is enough.
    significant = "1";
    exponent += 1;
  } else {
    significant[i - 1] = static_cast<char>(significant[i - 1] + 1);
  }
}

// The run of digits that starts at i; i is left after it.
std::string_view digit_run(std::string_view text, std::size_t& i) {
  const std::size_t start = i;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    ++i;
  }
  return text.substr(start, i - start);
}

// The exponent digits without their leading zeros.
std::string_view significant_exponent(std::string_view digits) {
  // find_first_not_of gives npos for all zeros; clamping to the size yields the empty view: "000"
  // gives "".
  return digits.substr(std::min(digits.find_first_not_of('0'), digits.size()));
}

// An exponent of more digits than this names no value a calculator holds:
// no token is long enough for its mantissa to bring it back into range.
constexpr std::size_t kLongestExponent = 15;
// Exponent used when more than 15 digits are written, large enough that no mantissa brings the
// value back within range.
constexpr long long kBeyondAnyExponent = 10'000'000'000'000'000LL;

// A number's value as the calculator holds it, found by decimal arithmetic
// on its digits: the significant digits rounded half up to 8, without
// trailing zeros (empty for zero), and the power of ten of the first.
struct DecimalValue {
  std::string significant;
  long long exponent = 0;
};

DecimalValue decimal_value(const NumberParts& number) {
  DecimalValue v;
  const std::string_view exponent_digits = significant_exponent(number.exponent);
  // Capping the digit count keeps std::stoll within long long range.
  if (exponent_digits.size() > kLongestExponent) {
    v.exponent = kBeyondAnyExponent;
  } else if (!exponent_digits.empty()) {
    v.exponent = std::stoll(std::string(exponent_digits));
  }
  if (number.negative_exponent) {
    v.exponent = -v.exponent;
  }
  const std::string digits = std::string(number.whole) + std::string(number.fraction);
  const std::size_t first = digits.find_first_not_of('0');
  // All-zero digits are zero whatever the exponent: "0.000E50" gives an empty significant and
  // exponent 0.
  if (first == std::string::npos) {
    v.exponent = 0;
    return v;
  }
  v.significant = digits.substr(first);
  // "0.001E102": digits "0001", significant "1", exponent 102 + 1 - 1 - 3 = 99; "123.45" gives 0 +
  // 5 - 1 - 2 = 2.
  v.exponent += static_cast<long long>(v.significant.size()) - 1 -
                static_cast<long long>(number.fraction.size());
  round_to_eight_digits(v.significant, v.exponent);
  // The significant starts with a nonzero digit after rounding, so find_last_not_of never returns
  // npos here.
  v.significant.erase(v.significant.find_last_not_of('0') + 1);
  return v;
}

}  // namespace

// The views refer to token's characters.
std::optional<NumberParts> number_parts(std::string_view token) {
  NumberParts p;
  std::size_t i = 0;
  p.whole = digit_run(token, i);
  if (i < token.size() && token[i] == '.') {
    ++i;
    p.fraction = digit_run(token, i);
  }
  // A lone "." or a text starting with "E" has no digits and is refused.
  if (p.whole.empty() && p.fraction.empty()) {
    return std::nullopt;
  }
  // Only capital E and only a minus sign are taken: "1e5" and "1E+5" are refused.
  if (i < token.size() && token[i] == 'E') {
    ++i;
    p.has_exponent = true;
    if (i < token.size() && token[i] == '-') {
      ++i;
      p.negative_exponent = true;
    }
    p.exponent = digit_run(token, i);
    if (p.exponent.empty()) {
      return std::nullopt;
    }
  }
  // Anything left after the parts, as in "2A" or "1.2.3", refuses the token.
  if (i != token.size()) {
    return std::nullopt;
  }
  return p;
}

bool is_beyond_calculator_range(std::string_view token) {
  const std::optional<NumberParts> parts = number_parts(token);
  if (!parts) {
    return false;
  }
  const DecimalValue v = decimal_value(*parts);
  // Zero is never out of range; magnitudes from 1E100 up (exponent 100) or below 1E-99 are.
  return !v.significant.empty() && (v.exponent > 99 || v.exponent < -99);
}

std::string calculator_number_text(std::string_view number) {
  const std::optional<NumberParts> parts = number_parts(number);
  // Tokens without whole digits, such as ".5", come back unchanged.
  if (!parts || parts->whole.empty()) {
    return std::string(number);
  }
  const std::string_view whole = parts->whole;
  // Leading zeros of the whole part are not counted, those of the fraction are:
  // "0.000001234567886" counts 15 digits.
  const std::size_t whole_zeros = std::min(whole.find_first_not_of('0'), whole.size());
  const std::size_t counted = whole.size() - whole_zeros + parts->fraction.size();
  // "12345678901" counts 11, over 10, so it is rewritten; an exponent written with three digits,
  // even "005", also forces rewriting.
  if (counted <= (parts->has_exponent ? 8U : 10U) && parts->exponent.size() <= 2) {
    return std::string(number);
  }
  // Such an exponent is keyed as written; pass one refuses the constant.
  if (significant_exponent(parts->exponent).size() > kLongestExponent) {
    return std::string(number);
  }
  const DecimalValue v = decimal_value(*parts);
  if (v.significant.empty()) {
    return "0E0";  // zero written with more digits than are taken
  }
  // "12345679" with exponent 10 gives "1.2345679" and then "E10"; std::to_string writes negative
  // exponents with their minus, as "E-6".
  std::string text = v.significant.substr(0, 1);
  if (v.significant.size() > 1) {
    text += "." + v.significant.substr(1);
  }
  return text + "E" + std::to_string(v.exponent);
}

std::string trim_blanks(std::string_view text) {
  // Only spaces count as blanks here, tabs are kept.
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

// The empty text is not a digit string.
bool is_digit_string(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The result is a view into text, valid as long as text is.
std::string_view without_leading_zeros(std::string_view text) {
  while (!text.empty() && text.front() == '0') {
    text.remove_prefix(1);
  }
  return text;
}

}  // namespace zyl59
