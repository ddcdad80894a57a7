// The words of a keystroke line, which of them are operands of a key
// before them rather than keys of their own, and the levels of the
// operation keys. The optimizer's rewrites and the measure of what keys
// hold pending both read a line through them, so that the two agree on
// where a jump's operands stand and on what an operation completes.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace zyl59 {

// How many words after a key are its operands: the label after LBL, GTO,
// SBR, GE and EQ (INV before them changes nothing), the program number
// after PGM, and after IFF and DSZ the flag or register, then the label.
// A label key written as an operand ("GTO (", "IFF 0 X:T") is no key.
int operand_word_count(std::string_view key);

// One blank-separated word of a keystroke line.
struct KeyWord {
  std::string_view text;
  // Index of its first character in the line.
  std::size_t position = 0;
  // For an operand, the index in the line of the key it belongs to;
  // npos for a key.
  std::size_t key_position = npos;

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  bool is_operand() const { return key_position != npos; }
};

// A key whose register operand takes two digits: STO, RCL, SUM, EXC, PRD
// and their indirect forms. A digit keyed after a one-digit register
// becomes its second digit.
bool is_register_key(std::string_view key);

// The words of the line in order, each key followed by its operands.
std::vector<KeyWord> split_key_words(std::string_view line);

// The level of an operation key, 0 for any other key: "+" and "-" 1, "*"
// and "/" 2, "Y^X" (the power, and the root after INV) 3. An operation
// first completes those of the same or a higher level pending inside the
// innermost open parenthesis, then waits for its right operand.
int operation_level(std::string_view key);

}  // namespace zyl59
