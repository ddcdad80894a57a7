// Stand-ins for the pass-one routines that are not built yet.
#include "pass1/pass1.h"

namespace zyl59 {

void pass_one_report(Run&) {}

}  // namespace zyl59
