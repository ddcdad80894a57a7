// Pass three: the optimizer.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "tables/run.h"

namespace zyl59 {

// Rewrites the keystroke listing (stem + ".SOA") into the optimized listing
// (stem + ".OPT") and puts it in the keystroke listing's place.
void optimize_listing(Run& r, const std::string& listing_stem, int line_mode, int page_mode,
                      int screen_rows);

// Replaces every occurrence of pattern in line from position start (from 1).
// The line is searched with one blank appended, so that a pattern ending in
// a blank also matches at its end; the scan resumes right after each
// replacement, which is never searched again; trailing blanks are dropped.
void replace_all(int start, std::string& line, const std::string& pattern,
                 const std::string& replacement);
// replace_all from index from (from 0), but an occurrence at an index where
// may_replace (when given) is false stays, and the scan goes on from the
// next index. A pattern that does not occur costs no copy of the line.
// Returns whether anything was replaced.
bool replace_where(std::string& line, std::size_t from, std::string_view pattern,
                   std::string_view replacement,
                   const std::function<bool(std::size_t)>& may_replace);

}  // namespace zyl59
