// Pass three: the optimizer.
#pragma once

#include <string>

#include "tables/run.h"

namespace zyl59 {

// Rewrites the keystroke listing (stem + ".SOA") into the optimized listing
// (stem + ".OPT") and puts it in the keystroke listing's place.
void optimize_listing(Run& r, const std::string& listing_stem, int line_mode, int page_mode,
                      int screen_rows);

// Replaces every occurrence of pattern in line from position start (from 1).
void replace_all(int start, std::string& line, const std::string& pattern,
                 const std::string& replacement);

}  // namespace zyl59
