#include <string>

#include "pass3/pass3.h"
#include "pass3/rewrite_rules.h"
#include "tables/text.h"

namespace zyl59 {

void optimize_listing(Run& r, const std::string& listing_stem, int line_mode, int page_mode,
                      int screen_rows) {
  print_banner(r, "       ZYL59 PASS THREE : OPTIMIZER");
  const std::string listing = listing_stem + ".SOA";
  const std::string optimized = listing_stem + ".OPT";
  r.files.open_read(1, listing);
  r.files.open_write(2, optimized);
  r.s.optimized_listing_flag = kTrue;
  while (!r.files.at_end(1)) {
    std::string line = trim_blanks(r.files.read_line(1));
    if (line.empty()) {
      r.files.write(2, "", true);
      continue;
    }
    if (line[0] != '{') {
      // A keystroke line: as read in reverse video, then rewritten.
      r.con.color(0, 7);
      r.con.print(line);
      r.con.color(7, 0);
      r.con.line_end();
      line = optimize_line(line);
    }
    r.con.print(line);
    r.con.line_end();
    r.files.write(2, line, true);
    pause_after_line(r, line_mode, page_mode, screen_rows);
  }
  r.files.close(1);
  r.files.close(2);
  // One rename onto the listing's name replaces it, so that there is never
  // a moment without a keystroke listing; a failure leaves the unoptimized
  // listing in place.
  r.files.rename(optimized, listing);
}

}  // namespace zyl59
