// Small text helpers on code page 437 byte strings.
#pragma once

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
// The numeric value rounded to the nearest integer (halves to even).
long rounded_value(std::string_view text);
// Without leading and trailing blanks.
std::string trim_blanks(std::string_view text);
bool starts_with(std::string_view text, std::string_view prefix);
bool ends_with(std::string_view text, std::string_view suffix);
bool contains(std::string_view text, std::string_view part);

}  // namespace zyl59
