// The expression translator: the keystrokes that leave the value of a
// token range of the current line in the calculator's display.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tables/run.h"

namespace zyl59 {

// Translates the tokens expression start .. expression end onto the open
// listing line (every piece with line end 0).
void translate_expression(Run& r);
// Writes the digit keys of the number token at expression token index.
void emit_constant(Run& r);
// The keys of a number token as an expression enters it, in the form the
// calculator takes whole (calculator_number_text): one word per digit,
// " EE " and the exponent, " +/- " after a negative exponent, and
// " INV EE " after an exponent so that later entries show all digits.
std::string constant_keys(std::string_view token);
// The array whose name field (with its parenthesis) is the context name:
// its number, 0 when it is no array.
int is_array_name(const RunState& s, std::string_view context_name);
// The number j of the scalar variable (its register is register base +
// j - 1), 0 when the name is no variable.
int variable_number(const RunState& s, std::string_view name);
// The register of the scalar variable, nothing when the name is no
// variable.
std::optional<int> variable_register(const RunState& s, std::string_view name);

}  // namespace zyl59
