/*
 * Splits a keystroke line into blank-separated words and tells which words are operands of an
 * earlier key, plus the level of each operation key. split_key_words uses operand_word_count to
 * decide how many following words belong to each key, and tags those words with the key's
 * position. is_register_key and operation_level only classify single words.
 */
#include "pass3/key_words.h"

#include <array>

namespace zyl59 {

int operand_word_count(std::string_view key) {
  static constexpr std::array<std::string_view, 6> kOneOperand = {"LBL", "GTO", "SBR",
                                                                  "GE",  "EQ",  "PGM"};
  for (std::string_view k : kOneOperand) {
    if (key == k) {
      return 1;
    }
  }
  // IFF and DSZ take two words, the flag or register and then the label; any key not listed here
  // takes none.
  return key == "DSZ" || key == "IFF" ? 2 : 0;
}

bool is_register_key(std::string_view key) {
  static constexpr std::array<std::string_view, 10> kKeys = {"STO", "RCL", "SUM", "EXC", "PRD",
                                                             "ST*", "RC*", "SM*", "EX*", "PD*"};
  for (std::string_view k : kKeys) {
    if (key == k) {
      return true;
    }
  }
  return false;
}

std::vector<KeyWord> split_key_words(std::string_view line) {
  std::vector<KeyWord> words;
  // This is the position of the last word that started as a key; operand words copy it, so each
  // operand points back to its own key.
  std::size_t key_position = KeyWord::npos;
  int operands_left = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ') {
      ++i;
      continue;
    }
    std::size_t end = line.find(' ', i);
    if (end == std::string_view::npos) {
      end = line.size();
    }
    KeyWord word{line.substr(i, end - i), i, KeyWord::npos};
    // A word that falls inside a key's operand count is taken as an operand whatever its text. In
    // "IFF 05 X:T RCL 01", the words 05 and X:T get key_position 0 and RCL starts a new key. The
    // 01 after RCL stays a key, because register keys count no operand words here.
    if (operands_left > 0) {
      word.key_position = key_position;
      --operands_left;
    } else {
      key_position = i;
      operands_left = operand_word_count(word.text);
    }
    words.push_back(word);
    i = end;
  }
  return words;
}

int operation_level(std::string_view key) {
  if (key == "+" || key == "-") {
    return 1;
  }
  if (key == "*" || key == "/") {
    return 2;
  }
  return key == "Y^X" ? 3 : 0;
}

}  // namespace zyl59
