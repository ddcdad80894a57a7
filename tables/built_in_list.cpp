/*
 * Holds the 218 constant texts in exactly the order load_data_tables consumes them: 19 error
 * messages, 17 function names, 82 key mnemonics for label slots 10 to 91, then 100 printer
 * characters by tens and units. The loader walks the list with one running index, so the group
 * sizes here and its loop bounds must stay in step. It then derives the label sequence from the
 * loaded mnemonics through is_keyable_label. is_key_mnemonic reads the mnemonic stretch of this
 * list directly.
 */
#include "tables/built_in_list.h"

#include <string>

namespace zyl59 {

// Code page 437 characters above 126 are written as byte escapes.
const std::array<std::string_view, kBuiltInListSize> kBuiltInList = {
    // Error messages 0..18
    "ILLEGAL CHARACTER", "UNMATCHED PARENTHESIS", "LINE NUMBER ERROR", "STATEMENT ERROR",
    "FUNCTION ERROR", "ARRAY WITH MORE TWO DIM ERROR", "VARIABLE ERROR", "CONSTANT ERROR",
    "FOR..NEXT ERROR", "IF..THEN ERROR", "ON..GOTO ERROR", "WHILE..WEND ERROR",
    "END INSTRUCTION ERROR", "CHANGE INSTRUCTION ERROR", "IMAGE ERROR", "OPTION ERROR",
    "TOO MANY FLAGS", "TRANSLATION ERROR", "CLEAR ERROR",
    // Built-in function names 1..17
    "ABS(", "ATN(", "INT(", "EXP(", "LOG(", "SIN(", "COS(", "TAN(", "RND(", "SQR(", "SGN(",
    "COT(", "TAB(", "LGD(", "ASC(", "CHR$(", "FRAC(",
    // Key mnemonics, label slots 10..91
    "E'", "A", "B", "C", "D", "E", "A'", "B'", "C'", "D'",
    "CLR'", "INV", "LNX", "CE", "CLR", "INV'", "LOG", "CP", "TAN", "X:T",
    "X^2", "SQR", "1/X", "PGM", "P/R", "SIN", "COS", "STO", "RCL", "SUM",
    "Y^X", "CMS", "EXC", "PRD", "IXI", "EE", "(", ")", "/", "ENG",
    "FIX", "INT", "DEG", "GTO", "PG*", "EX*", "PD*", "*", "PAU", "EQ",
    "NOP", "OP", "RAD", "SBR", "ST*", "RC*", "SM*", "-", "LBL", "GE",
    "STA", "AVR", "GRD", "RST", "HIR", "GO*", "OP*", "+", "STF", "IFF",
    "DMS", "PI", "LST", "R/S", "RTN", ".", "+/-", "=", "WRT", "DSZ",
    "ADV", "PRT",
    // Printer characters, tens 0..9, units 0..9
    " ", "0", "1", "2", "3", "4", "5", "6", "7", "8",
    "7", "8", "9", "A", "B", "C", "D", "E", "7", "8",
    "-", "F", "G", "H", "I", "J", "K", "L", "M", "N",
    "M", "N", "O", "P", "Q", "R", "S", "T", "M", "N",
    ".", "U", "V", "W", "X", "Y", "Z", "+", "x", "*",
    "x", "*", "\xFB", "\xE3", "e", "(", ")", ",", "x", "*",
    "7", "%", ":", "/", "=", "'", "\xFC", "x", "\xFD", "?",
    "\xFD", "?", "\xF6", "!", "\xBA", "\x7F", "\xE3", "\xE4", "\xFD", "?",
    "^", "0", "1", "2", "3", "4", "5", "6", "7", "8",
    "7", "8", "9", "A", "B", "C", "D", "E", "7", "8",
};

bool is_key_mnemonic(std::string_view word) {
  // The key mnemonics follow the 19 messages and the 17 function names.
  for (int item = 36; item < 36 + 82; ++item) {
    if (kBuiltInList[static_cast<std::size_t>(item)] == word) {
      return true;
    }
  }
  return false;
}

bool is_keyable_label(std::string_view key) {
  // These ten of the 82 mnemonics are refused, leaving kLabelCount (72) keyable ones.
  static constexpr std::array<std::string_view, 10> kNoKey = {
      "PG*", "EX*", "PD*", "ST*", "RC*", "SM*", "GO*", "OP*", "RTN", "HIR"};
  for (std::string_view k : kNoKey) {
    if (key == k) {
      return false;
    }
  }
  return true;
}

void load_data_tables(RunState& s) {
  // One running index over all four groups. Each loop takes its count of items, ending at 218.
  int item = 0;
  for (int n = 0; n <= 18; ++n) {
    s.ErrorMessageTable(n) = std::string(kBuiltInList[item++]);
  }
  for (int n = 1; n <= 17; ++n) {
    s.FunctionNameTable(n) = std::string(kBuiltInList[item++]);
  }
  for (int n = 10; n <= 91; ++n) {
    s.KeyMnemonicTable(n) = std::string(kBuiltInList[item++]);
  }
  for (int tens = 0; tens <= 9; ++tens) {
    for (int units = 0; units <= 9; ++units) {
      // Tens outer, units inner: PrinterCodeTable(tens, units) gets item 118 + 10 * tens + units.
      s.PrinterCodeTable(tens, units) = std::string(kBuiltInList[item++]);
    }
  }
  // Keyable slots are numbered from 1 in slot order, for example slot 10 (E') becomes entry 1 and
  // slot 11 (A) entry 2. Skipped slots take no number, so exactly 72 entries are filled.
  int label = 0;
  for (int slot = 10; slot <= 91; ++slot) {
    if (is_keyable_label(s.KeyMnemonicTable(slot))) {
      s.LabelSequenceTable(++label) = slot;
    }
  }
}

}  // namespace zyl59
