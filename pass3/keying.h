// Whether a listing can be keyed into the calculator word by word, as a
// person keys it in learn mode: each word is one step, a key's operands
// are the words after it, and the calculator takes them as its keyboard
// does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zyl59 {

// The places where keying the listing word by word would not give the
// steps it shows, one text each ("STO 4 3: ..."); none for a listing that
// keys as written. The words of every keystroke line are read as one
// stream (a person keys across line ends); empty lines and lines that
// begin with "{" hold no steps. A fault is:
// - a word that is no key: not one of the key mnemonics nor a digit;
// - a label after LBL, GTO, SBR, GE, EQ, IFF n or DSZ n that is no single
//   key (a merged step such as ST* or RTN, or HIR);
// - a flag or register after IFF, DSZ, STF or FIX above 9: they take one
//   digit (INV FIX takes none);
// - a register after STO, RCL, SUM, EXC, PRD, their indirect forms, OP or
//   PGM of more than two digits, or of one digit before a digit key, which
//   would become its second digit.
std::vector<std::string> keying_faults(std::string_view listing);

}  // namespace zyl59
