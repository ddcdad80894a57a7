// Stand-ins for the optimizer routines that are not built yet.
#include "pass3/pass3.h"

namespace zyl59 {

void optimize_listing(Run&, const std::string&, int, int, int) {}
void replace_all(int, std::string&, const std::string&, const std::string&) {}

}  // namespace zyl59
