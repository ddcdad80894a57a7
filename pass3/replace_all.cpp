#include <string_view>

#include "pass3/pass3.h"

namespace zyl59 {

namespace {

// The first occurrence of pattern at or after index from in line + " "
// (the line with one blank appended), without making that copy: an
// occurrence inside the line comes before one that takes the appended
// blank.
std::size_t find_in_padded(const std::string& line, std::string_view pattern, std::size_t from) {
  const std::size_t p = line.find(pattern, from);
  if (p != std::string::npos || pattern.empty() || pattern.back() != ' ' ||
      pattern.size() - 1 > line.size()) {
    return p;
  }
  const std::size_t tail = line.size() - (pattern.size() - 1);
  return tail >= from && std::string_view(line).substr(tail) == pattern.substr(0, pattern.size() - 1)
             ? tail
             : std::string::npos;
}

void drop_trailing_blanks(std::string& line) {
  const std::size_t last = line.find_last_not_of(' ');
  line.erase(last == std::string::npos ? 0 : last + 1);
}

}  // namespace

bool replace_where(std::string& line, std::size_t from, std::string_view pattern,
                   std::string_view replacement,
                   const std::function<bool(std::size_t)>& may_replace) {
  bool replaced = false;
  // An empty pattern would match everywhere without ever moving on.
  std::size_t p = pattern.empty() ? std::string::npos : find_in_padded(line, pattern, from);
  if (p != std::string::npos) {
    // One blank appended, so that a pattern ending in a blank also matches
    // at the end of the line. The scan resumes right after each inserted
    // replacement, which is never searched again: in the text as it was,
    // that is right after the occurrence.
    const std::string padded = line + " ";
    std::string out;
    std::size_t copied = 0;
    for (; p != std::string::npos; p = padded.find(pattern, from)) {
      if (may_replace && !may_replace(p)) {
        from = p + 1;
        continue;
      }
      out.append(padded, copied, p - copied);
      out.append(replacement);
      copied = from = p + pattern.size();
      replaced = true;
    }
    if (replaced) {
      out.append(padded, copied, std::string::npos);
      line = std::move(out);
    }
  }
  drop_trailing_blanks(line);
  return replaced;
}

void replace_all(int start, std::string& line, const std::string& pattern,
                 const std::string& replacement) {
  if (start > 0) {
    replace_where(line, static_cast<std::size_t>(start - 1), pattern, replacement, nullptr);
  } else {
    drop_trailing_blanks(line);
  }
}

}  // namespace zyl59
