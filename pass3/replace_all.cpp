#include "pass3/pass3.h"

namespace zyl59 {

void replace_all(int start, std::string& line, const std::string& pattern,
                 const std::string& replacement) {
  // One blank appended, so that a pattern ending in a blank also matches at
  // the end of the line.
  std::string t = line + " ";
  // An empty pattern would match everywhere without ever moving on.
  if (start > 0 && !pattern.empty()) {
    std::size_t k = static_cast<std::size_t>(start - 1);
    do {
      if (k < t.size() && t.compare(k, pattern.size(), pattern) == 0) {
        t.replace(k, pattern.size(), replacement);
        // The scan resumes right after the inserted text, which is never
        // searched again.
        k += replacement.size();
      } else {
        ++k;
      }
    } while (k < t.size());
  }
  const std::size_t last = t.find_last_not_of(' ');
  t.erase(last == std::string::npos ? 0 : last + 1);
  line = std::move(t);
}

}  // namespace zyl59
