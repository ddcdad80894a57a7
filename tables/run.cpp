#include "tables/run.h"

namespace zyl59 {

void wait_for_key(Run& r) { r.con.wait_key(); }

}  // namespace zyl59
