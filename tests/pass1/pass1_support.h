// Helpers of the pass-one tests: lines fed the way the pass-one loop feeds
// them, and the tables read back as plain vectors.
#pragma once

#include <string>
#include <vector>

#include "pass1/pass1.h"
#include "tables/text.h"
#include "tests/support/memory_run.h"

namespace zyl59::test {

// The tokens 1 to token count of the current line.
inline std::vector<std::string> tokens(const RunState& s) {
  std::vector<std::string> v;
  for (int i = 1; i <= s.token_count; ++i) {
    v.push_back(s.TokenList(i));
  }
  return v;
}

// Tokenizes one line as the pass-one loop does: comment cut, upper-cased.
inline std::vector<std::string> tokenize(MemoryRun& m, const std::string& line) {
  RunState& s = m.state();
  s.error_number = -1;
  s.current_line = line;
  strip_comment(m.run());
  s.current_line = upper_case(s.current_line);
  tokenize_line(m.run());
  return tokens(s);
}

// One line through the pass-one loop's steps: echoed as read, comment cut,
// upper-cased, tokenized, checked.
inline void feed(MemoryRun& m, const std::string& line) {
  RunState& s = m.state();
  s.error_number = -1;
  s.end_check_flag = 1;
  s.current_line = line;
  m.con().print(line);
  m.con().line_end();
  strip_comment(m.run());
  s.current_line = upper_case(s.current_line);
  s.line_count += 1;
  tokenize_line(m.run());
  classify_statement(m.run());
}

inline void feed_all(MemoryRun& m, const std::vector<std::string>& lines) {
  for (const auto& l : lines) {
    feed(m, l);
  }
}

// The report row of an error: a caret under the column, then the message.
inline std::string caret(int column, const std::string& message) {
  return std::string(static_cast<size_t>(column - 1), ' ') + "^ " + message;
}

// The non-empty screen rows (trailing blanks cut), top to bottom.
inline std::vector<std::string> screen_rows(MemoryRun& m) {
  std::vector<std::string> v;
  for (int r = 1; r <= m.con().rows(); ++r) {
    std::string t = m.row(r);
    if (!t.empty()) {
      v.push_back(t);
    }
  }
  return v;
}

}  // namespace zyl59::test
