// Character classes of the tokenizer and the checks, over codes 0 to 255.
#include "pass1/pass1.h"

namespace zyl59 {

// Only the ASCII capitals count: a lowercase letter is no letter here.
bool is_upper_letter(int c) { return c >= 'A' && c <= 'Z'; }

bool is_digit_char(int c) { return c >= '0' && c <= '9'; }

bool is_operator_char(int c) {
  return c == '+' || c == '-' || c == '*' || c == '/' || c == '^' || c == '&';
}

bool is_relational_char(int c) { return c == '=' || c == '<' || c == '>'; }

bool is_closing_char(int c) {
  return c == ')' || c == ',' || c == ';' || c == ':' || c == ']';
}

bool is_opening_char(int c) { return c == '(' || c == '['; }

bool is_sign_char(int c) { return c == '+' || c == '-'; }

bool is_type_suffix(int c) { return c == '#' || c == '$' || c == '%'; }

// Codes 32 to 95 map to 1 to 64 and code 0 to 65; every other code, lowercase letters included,
// gives 0. For example, 'A' (65) gives 65 - 31 = 34.
int char_class_index(int c) {
  if (c >= 32 && c <= 95) {
    return c - 31;
  }
  if (c == 0) {
    return 65;
  }
  return 0;
}

// Whole tokens only: "=<" or "><" is not a relational operator.
bool is_relational_operator(std::string_view token) {
  return token == ">=" || token == ">" || token == "<=" || token == "<" || token == "=" ||
         token == "<>";
}

}  // namespace zyl59
