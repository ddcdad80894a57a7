// Pieces that the condition and loop statements share with LET: the flag of
// a flag variable and the relation turned into its opposite.
#pragma once

#include "tables/run.h"

namespace zyl59 {

// flag number = the FlagTable index of lookup name, -1 when it is none.
void find_flag(Run& r);
// With the NOT flag set, relational operator becomes its opposite
// (">=" and "<", "=" and "<>", "<=" and ">"); other values stay.
void negate_relation(Run& r);

}  // namespace zyl59
