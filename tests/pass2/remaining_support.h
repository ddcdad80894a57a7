// Helpers of the READ/INPUT, user-function, CHANGE and SWAP tests: lines
// translated one after the other into one listing, and the symbol tables
// as pass one leaves them.
#pragma once

#include <initializer_list>
#include <string>

#include "pass2/pass2.h"
#include "tests/pass2/pass2_fixture.h"

namespace zyl59::test {

// Translates the lines in order and gives back the listing they wrote.
inline std::string translate_lines(Pass2Env& e, std::initializer_list<std::string> lines) {
  for (const std::string& text : lines) {
    e.s().current_line = text;
    e.s().line_count += 1;
    translate_line(e.run());
  }
  return e.listing();
}

// One line's block without its leading line end and header.
inline std::string translate_one(Pass2Env& e, const std::string& text) {
  const std::string l = translate_lines(e, {text});
  const std::string head = "\r\n{BASIC line #" + text.substr(0, text.find(' ')) + "}\r\n";
  EXPECT_EQ(l.substr(0, head.size()), head) << text;
  return l.substr(std::min(head.size(), l.size()));
}

// A user function as pass one declares it; pass two numbers the DEFs again
// as it translates them, from 0.
inline void declare_function(Pass2Env& e, int f, const std::string& name,
                             const std::string& hidden1, const std::string& def_line,
                             const std::string& hidden2) {
  e.s().UserFunctionTable(f, 0) = name;
  e.s().UserFunctionTable(f, 1) = hidden1;
  e.s().UserFunctionTable(f, 2) = def_line;
  e.s().UserFunctionTable(f, 3) = hidden2;
}

}  // namespace zyl59::test
