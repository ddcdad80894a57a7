#include "pass2/compilation_report.h"
#include "pass2/pass2.h"
#include "tables/text.h"

namespace zyl59 {

void count_words(Run& r) {
  const std::string& line = r.s.current_line;
  int count = 0;
  std::size_t scan = 0;
  for (;;) {
    const std::size_t blank = line.find(' ', scan);
    ++count;
    if (blank == std::string::npos) {
      break;
    }
    scan = line.find_first_not_of(' ', blank);
    if (scan == std::string::npos) {
      break;
    }
  }
  r.s.token_count = count;
}

void count_listing_steps(Run& r) {
  // The count is a long: a listing of more than 32767 steps must not wrap to
  // a negative count and so hide the warning that it does not fit.
  r.s.step_count = 0;
  r.files.open_read(2, r.s.listing_path);
  while (!r.files.at_end(2)) {
    r.s.current_line = trim_blanks(r.files.read_line(2));
    if (!r.s.current_line.empty() && r.s.current_line[0] != '{') {
      count_words(r);
      r.s.step_count += r.s.token_count;
    }
  }
  r.files.close(2);
}

}  // namespace zyl59
