#include "pass2/element_address.h"

#include <string>

#include "pass2/expression.h"
#include "pass2/listing.h"
#include "pass2/pass2.h"

namespace zyl59 {

namespace {

bool opens_parenthesis(const std::string& token) { return !token.empty() && token.back() == '('; }

}  // namespace

int matching_parenthesis(const RunState& s, int open) { return closing_parenthesis(s, open + 1); }

int closing_parenthesis(const RunState& s, int first) {
  int depth = 0;
  for (int i = first; i <= s.token_count; ++i) {
    const std::string& t = s.TokenList(i);
    if (opens_parenthesis(t)) {
      depth += 1;
    } else if (t == ")") {
      if (depth == 0) {
        return i;
      }
      depth -= 1;
    }
  }
  return s.token_count + 1;
}

int next_outer_comma(const RunState& s, int first) {
  int depth = 0;
  for (int i = first; i <= s.token_count; ++i) {
    const std::string& t = s.TokenList(i);
    if (opens_parenthesis(t)) {
      depth += 1;
    } else if (t == ")") {
      depth -= 1;
    } else if (t == "," && depth <= 0) {
      return i;
    }
  }
  return s.token_count + 1;
}

int emit_element_address(Run& r, int name, int close) {
  RunState& s = r.s;
  const std::string array_name = s.TokenList(name);
  const int a = is_array_name(s, array_name);
  emit_keystrokes(r, "( ", 0);
  // The element's own context, as the expression translator opens it for
  // an element: the comma between two subscripts then multiplies the
  // first by the row length and adds the second. A name that is no array
  // is a plain parenthesis.
  if (a != 0 && s.ArrayTable(a, 2) != "-1") {
    emit_keystrokes(r, " ( ", 0);
  }
  s.call_context_depth += 1;
  const int depth = s.call_context_depth;
  s.CallContextStack(depth) = a != 0 ? array_name : std::string();
  s.SubscriptStrideStack(depth) = 0;
  s.expression_start = name + 1;
  s.expression_end = close - 1;
  translate_expression(r);
  emit_keystrokes(r, ") ", 0);
  if (s.SubscriptStrideStack(depth) != 0) {
    s.SubscriptStrideStack(depth) = 0;
    emit_keystrokes(r, " ) ", 0);
  }
  s.call_context_depth = depth - 1;
  if (a != 0) {
    emit_keystrokes(r, " SBR " + array_routine_key(s, a), 0);
  }
  return a;
}

}  // namespace zyl59
