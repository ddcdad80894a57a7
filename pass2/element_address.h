// The address of an array element named as a statement's operand (READ,
// INPUT, SWAP): the keys that leave the element's register number in
// register 00 through the array's access routine.
#pragma once

#include "tables/run.h"

namespace zyl59 {

// The position of the ")" that closes the parenthesis opened by the token
// at position open (a name ending with "(", or "(" itself); token count + 1
// when the line does not close it.
int matching_parenthesis(const RunState& s, int open);

// The position of the ")" that closes the parenthesis open before position
// first (which lies inside it); token count + 1 when the line does not
// close it.
int closing_parenthesis(const RunState& s, int first);

// The position of the first "," from position first on that stands outside
// every parenthesis opened from there; token count + 1 when there is none.
int next_outer_comma(const RunState& s, int first);

// Writes "( ", the subscript between the element's name token (position
// name) and its closing parenthesis (position close) as the expression
// translator keys it, both subscripts of a two-dimensional array combined
// into one register offset, then ") " and " SBR " with the label of the
// array's access routine. A name that is no array gets no " SBR".
// Returns the array's number, 0 when the name is no array.
int emit_element_address(Run& r, int name, int close);

}  // namespace zyl59
