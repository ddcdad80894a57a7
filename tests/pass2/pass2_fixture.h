// An in-process pass-two set-up: the built-in tables loaded, the keystroke
// listing open as file 2, and helpers that fill the symbol tables and the
// current line the way pass one and the tokenizer leave them.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "pass2/expression.h"
#include "tests/support/memory_run.h"

namespace zyl59::test {

// A line that calls a function whose code writes registers (see
// add_writing_functions), the keys it is translated into (nullptr: not
// compared) and the errors it reports.
struct WritingCallCase {
  const char* line;
  int writes;
  const char* keys;
  int errors = 0;
  const char* rounding = " ";
};

class Pass2Env {
 public:
  explicit Pass2Env(const std::string& keys = "", int rows = 25) : m_(keys, rows) {
    s().register_base = 10;
    s().rounding_sequence = " ";
    run().files.open_write(2, "T.SOA");
  }

  zyl59::Run& run() { return m_.run(); }
  RunState& s() { return m_.state(); }

  // The listing as written so far (file 2 is closed to read it).
  std::string listing() {
    run().files.close(2);
    return m_.read_file("T.SOA");
  }

  // The current line and its tokens.
  void set_line(const std::string& text, std::initializer_list<std::string> tokens) {
    s().current_line = text;
    s().TokenList.clear();
    int i = 0;
    for (const auto& t : tokens) {
      s().TokenList(++i) = t;
    }
    s().token_count = i;
  }
  int add_variable(const std::string& name) {
    s().VariableTable(++s().variable_count) = name;
    return s().register_base + s().variable_count - 1;
  }
  int add_array(const std::string& name, const std::string& b1, const std::string& b2) {
    const int a = ++s().array_count;
    s().ArrayTable(a, 0) = name;
    s().ArrayTable(a, 1) = b1;
    s().ArrayTable(a, 2) = b2;
    return a;
  }
  void add_jump_target(const std::string& line) {
    s().JumpTargetTable(++s().jump_target_count) = line;
  }
  void add_data(const std::string& item) {
    const int i = ++s().data_item_count;
    s().DataItemTable(i) = item;
    s().DataItemKind(i) = !item.empty() && item[0] == '"' ? 1 : 0;
  }
  // A user function as pass one declares it (its DEF translated in pass
  // two already).
  void add_function(const std::string& name, const std::string& hidden1,
                    const std::string& def_line, const std::string& hidden2) {
    const int f = ++s().user_function_count;
    s().UserFunctionTable(f, 0) = name;
    s().UserFunctionTable(f, 1) = hidden1;
    s().UserFunctionTable(f, 2) = def_line;
    s().UserFunctionTable(f, 3) = hidden2;
  }

  // Two user functions whose DEFs pass two has translated: name (one
  // parameter, DEF line 5, label A), whose code writes the registers given
  // (LabelWriteTable bits), and FNB( (two parameters, line 6, label B).
  void add_writing_functions(const std::string& name, int writes) {
    add_jump_target("5");
    add_jump_target("6");
    add_function(name, name.substr(0, 3) + "X", "5", "");
    add_function("FNB(", "FNBX", "6", "FNBY");
    s().LabelWriteTable(11) = writes;
  }

  // Translates tokens first..last of the current line and gives back the
  // keystroke text appended to the open listing line.
  std::string expression(int first, int last) {
    s().open_listing_line.clear();
    s().expression_start = first;
    s().expression_end = last;
    zyl59::translate_expression(run());
    return s().open_listing_line;
  }
  // The whole current line as one expression.
  std::string expression_of(std::initializer_list<std::string> tokens) {
    s().TokenList.clear();
    int i = 2;
    s().TokenList(1) = "10";
    s().TokenList(2) = "PRINT";
    for (const auto& t : tokens) {
      s().TokenList(++i) = t;
    }
    s().token_count = i;
    s().call_context_depth = 0;
    return expression(3, i);
  }

  // Screen row n without trailing blanks.
  std::string row(int n) { return m_.row(n); }
  int fg(int row, int col) { return m_.fg(row, col); }

  MemoryRun m_;
};

class Pass2Test : public ::testing::Test, public Pass2Env {};

}  // namespace zyl59::test
