// Small text helpers on code page 437 byte strings.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zyl59 {

// Upper-cases a to z only; every other byte stays as it is.
std::string upper_case(std::string_view text);
// Number text of keystroke listings: a blank (a minus sign when negative)
// and the digits, no trailing blank: " 12", "-1".
std::string number_text(long value);
// The leading numeric value of a text, as BASIC's VAL reads it: blanks are
// skipped, an optional sign, digits with a decimal point, an exponent with E
// or D; &H and &O prefixes; 0 when the text starts with no number.
double numeric_value(std::string_view text);
// The parts of a number token: digits with at most one decimal point (one
// digit at least), then optionally "E", an optional "-" and digits.
struct NumberParts {
  std::string_view whole;     // the digits before the point
  std::string_view fraction;  // the digits after it
  std::string_view exponent;  // the exponent's digits as written
  bool has_exponent = false;
  bool negative_exponent = false;
};
// The parts of a text of that form, read in one pass; nothing for any other
// text (1.2.3, 1E, 1E5E6, 1E+5, 2A).
std::optional<NumberParts> number_parts(std::string_view token);
// A number token whose value, rounded half up to 8 digits by decimal
// arithmetic on its digits, the calculator cannot hold: a magnitude of 1E100 or more, or one below 1E-99 that is not zero.
bool is_beyond_calculator_range(std::string_view token);
// A number token in a form whose keys the calculator takes whole. It takes
// at most 10 digits as a number is keyed, and EE starts the exponent only
// after a mantissa of at most 8 digits (the leading zeros of the integer
// part count for neither); the exponent keeps only its last two digits. A
// token that fits, or that is no such number, comes back unchanged. Any
// other becomes its value with one digit before the point, rounded half up
// to 8 significant digits, without trailing zeros, and an exponent:
// "12345678901" gives "1.2345679E10", "0.000001234567886" gives
// "1.2345679E-6", "0.001E102" gives "1E99".
std::string calculator_number_text(std::string_view number);
// Without leading and trailing blanks.
std::string trim_blanks(std::string_view text);
bool starts_with(std::string_view text, std::string_view prefix);
bool ends_with(std::string_view text, std::string_view suffix);
bool contains(std::string_view text, std::string_view part);
// A text of digits "0" to "9" only, not empty.
bool is_digit_string(std::string_view text);
// The text without the zeros it begins with ("010" gives "10", "000" the
// empty text).
std::string_view without_leading_zeros(std::string_view text);

}  // namespace zyl59
