// Programs with one line that pass two refuses: the line shows one
// TRANSLATION ERROR and keeps no keys.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/compile_run.h"
#include "tests/support/kv4_runner.h"

namespace zyl59::test {

struct RefusedLine {
  const char* why;
  std::vector<std::string> lines;
  const char* echo;        // the refused line as the screen shows it
  const char* label;       // its label line, "" when it is no jump target
  const char* reason = "";  // the words after the message, "" for none
  const char* keys = "\n\n\n\n";  // entry point, register base, memory areas
};

// The program has one refused line: one TRANSLATION ERROR (with ": " and
// the reason when there is one) under its echo and its label line, and no
// keys; its header and label stay.
inline void expect_refused(const RefusedLine& c) {
  const auto r = compile_in_process(crlf_lines(c.lines), c.keys, "PROG /50");
  EXPECT_EQ(r.status, 1) << c.why << "\n" << r.screen;
  const std::string label = *c.label ? std::string(c.label) + "\n" : std::string();
  const std::string report =
      "^ TRANSLATION ERROR" + (*c.reason ? ": " + std::string(c.reason) : std::string());
  EXPECT_NE(r.screen.find(std::string(c.echo) + "\n" + label + report + "\n"), std::string::npos)
      << c.why << "\n"
      << r.screen;
  const std::string number = std::string(c.echo).substr(0, std::string(c.echo).find(' '));
  const std::string keys = *c.label ? std::string(c.label) + "\r\n" : std::string();
  EXPECT_NE(r.listing.find("\r\n{BASIC line #" + number + "}\r\n" + keys + "\r\n{BASIC line #"),
            std::string::npos)
      << c.why << "\n"
      << r.listing;
}

}  // namespace zyl59::test
