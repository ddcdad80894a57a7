#include "pass2/loop_flow.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "pass2/register_areas.h"
#include "tables/lookup.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

using Tokens = std::vector<std::string>;

// The same key for two line-number texts exactly when same_line_number
// holds for them: numbers without their leading zeros, other texts as they
// are.
std::string line_key(std::string_view number) {
  return is_digit_string(number) ? "d" + std::string(without_leading_zeros(number))
                                 : "t" + std::string(number);
}

bool opens_context(const std::string& token) {
  return token == "(" || (token.size() > 1 && token.back() == '(');
}

// The program's lines as pass one kept them, with the pairs that their
// loops and function bodies form.
class ProgramFlow {
 public:
  explicit ProgramFlow(const RunState& s) : s_(s) {
    lines_ = 0;
    while (lines_ < s.SourceTokenTable.kHigh && !s.SourceTokenTable(lines_ + 1).empty()) {
      ++lines_;
    }
    partner_.assign(static_cast<std::size_t>(lines_) + 1, 0);
    function_def_.assign(static_cast<std::size_t>(lines_) + 1, 0);
    std::vector<int> fors;
    std::vector<int> whiles;
    int open_def = 0;
    for (int i = 1; i <= lines_; ++i) {
      line_index_.emplace(line_key(token(i, 1)), i);  // the first line of a number
      const std::string& k = keyword(i);
      function_def_[static_cast<std::size_t>(i)] = open_def;
      if (k == "DEF") {
        def_line_.emplace(token(i, 3), i);  // a call finds the first DEF of its name
      }
      if (k == "FOR") {
        fors.push_back(i);
      } else if (k == "NEXT" && !fors.empty()) {
        pair(fors.back(), i);
        fors.pop_back();
      } else if (k == "WHILE") {
        whiles.push_back(i);
      } else if (k == "WEND" && !whiles.empty()) {
        pair(whiles.back(), i);
        whiles.pop_back();
      } else if (k == "DEF" && !has_token(i, "=")) {
        open_def = i;
      } else if (k == "FNEND") {
        open_def = 0;
      }
    }
  }

  int lines() const { return lines_; }
  const Tokens& tokens(int i) const { return s_.SourceTokenTable(i); }
  std::string token(int i, std::size_t n) const {
    const Tokens& t = tokens(i);
    return n >= 1 && n <= t.size() ? t[n - 1] : std::string();
  }
  const std::string& keyword(int i) const {
    static const std::string none;
    const Tokens& t = tokens(i);
    return t.size() >= 2 ? t[1] : none;
  }
  bool has_token(int i, std::string_view wanted) const {
    for (const std::string& t : tokens(i)) {
      if (t == wanted) {
        return true;
      }
    }
    return false;
  }
  // The first line whose number the text names, 0 when none.
  int line_named(std::string_view number) const {
    const auto found = line_index_.find(line_key(number));
    return found == line_index_.end() ? 0 : found->second;
  }
  // The FOR of a NEXT, the NEXT of a FOR, the WEND of a WHILE and so on; 0
  // when unpaired.
  int partner(int i) const { return partner_[static_cast<std::size_t>(i)]; }

  // The lines that line i may jump to (not by going on with the next line,
  // and not by a call).
  std::vector<int> jumps(int i) const {
    std::vector<int> to;
    const std::string& k = keyword(i);
    const std::size_t n = tokens(i).size();
    if (k == "GOTO") {
      to.push_back(line_named(token(i, 3)));
    } else if (k == "IF") {
      to.push_back(line_named(token(i, n)));
    } else if (k == "ON") {
      std::size_t g = 3;
      while (g <= n && token(i, g) != "GOTO") {
        ++g;
      }
      for (std::size_t p = g + 1; p <= n; p += 2) {
        to.push_back(line_named(token(i, p)));
      }
    } else if (k == "WHILE" && partner(i) != 0 && partner(i) < lines_) {
      to.push_back(partner(i) + 1);  // the loop's exit, after its WEND
    } else if ((k == "WEND" || k == "NEXT") && partner(i) != 0) {
      // Back to the WHILE line, or to the first line of the FOR's body.
      to.push_back(k == "WEND" ? partner(i) : partner(i) + 1);
    }
    return to;
  }

  // The lines that line i calls and that return to it: a GOSUB's target,
  // the DEF line of every user function it names (the name that a DEF
  // line defines, and its parameters, are no calls).
  std::vector<int> calls(int i) const {
    std::vector<int> to;
    if (keyword(i) == "GOSUB") {
      to.push_back(line_named(token(i, 3)));
    }
    const Tokens& t = tokens(i);
    std::size_t p = 0;
    if (keyword(i) == "DEF") {
      while (p < t.size() && t[p] != "=") {
        ++p;
      }
    }
    for (; p < t.size(); ++p) {
      const auto found = def_line_.find(t[p]);
      if (found != def_line_.end()) {
        to.push_back(found->second);
      }
    }
    return to;
  }

  // The DEF line of the multi-line function whose body (or FNEND) line i
  // is, 0 outside every function body.
  int function_def(int i) const { return function_def_[static_cast<std::size_t>(i)]; }

  // The name that token t of line i means: in a multi-line function's
  // body a parameter's name means the function's hidden variable, the
  // first three characters of the function's name followed by the
  // parameter's (FNMX for X in DEF FNM(X)), as pass two renames it.
  std::string meant(int i, const std::string& t) const {
    const int d = function_def(i);
    if (d == 0) {
      return t;
    }
    const bool parameter = t == token(d, 4) || (token(d, 5) == "," && t == token(d, 6));
    return parameter ? token(d, 3).substr(0, 3) + t : t;
  }

  // Whether the program goes on with the next line after line i.
  bool goes_on(int i) const {
    const std::string& k = keyword(i);
    if (k == "GOTO" || k == "WEND" || k == "FNEND") {
      return false;
    }
    if (k == "RETURN") {
      return function_def(i) != 0;  // keyed as NOP there
    }
    if (k == "DEF") {
      return !has_token(i, "=");  // a one-line function's line ends in RTN
    }
    return true;
  }

  // Whether the statement of line i may write the variable.
  bool writes(int i, std::string_view name) const {
    const std::string& k = keyword(i);
    const Tokens& t = tokens(i);
    if (k == "FOR") {
      return meant(i, token(i, 3)) == name;
    }
    if (k == "NEXT") {
      return partner(i) != 0 && meant(partner(i), token(partner(i), 3)) == name;
    }
    if (k == "CLEAR") {
      return t.size() == 2 || token(i, 3) == "0";  // clears every register
    }
    if (k != "LET" && k != "READ" && k != "INPUT" && k != "SWAP") {
      return false;
    }
    // The names at the outer level: the targets of LET stand before its
    // last "=", the items of READ, INPUT and SWAP anywhere.
    std::size_t end = t.size();
    if (k == "LET") {
      int depth = 0;
      for (std::size_t p = 3; p <= t.size(); ++p) {
        const std::string& w = t[p - 1];
        depth += opens_context(w) ? 1 : (w == ")" ? -1 : 0);
        if (w == "=" && depth == 0) {
          end = p - 1;
        }
      }
    }
    int depth = 0;
    for (std::size_t p = 3; p <= end; ++p) {
      const std::string& w = t[p - 1];
      if (depth == 0 && meant(i, w) == name) {
        return true;
      }
      depth += opens_context(w) ? 1 : (w == ")" ? -1 : 0);
    }
    return false;
  }

 private:
  void pair(int a, int b) {
    partner_[static_cast<std::size_t>(a)] = b;
    partner_[static_cast<std::size_t>(b)] = a;
  }

  const RunState& s_;
  int lines_ = 0;
  std::vector<int> partner_;
  std::vector<int> function_def_;
  std::unordered_map<std::string, int> line_index_;
  std::unordered_map<std::string, int> def_line_;
};

// A register that other keys than the variable's own may write.
bool shared_register(const RunState& s, int reg) {
  if (reg < 4) {
    return true;  // the work registers of arrays, functions, CHANGE, SWAP, LET
  }
  if ((reg == 7 || reg == 9) && (s.rnd_flag != kFalse || s.randomize_flag != kFalse)) {
    return true;
  }
  if (s.data_item_count > 0 && reg >= s.data_pointer_register &&
      reg <= s.data_pointer_register + s.data_item_count) {
    return true;
  }
  for (int a = 1; a <= s.array_count; ++a) {
    const long base = static_cast<long>(numeric_value(s.ArrayBaseTable(a)));
    if (reg >= base && reg < base + array_register_count(s, a)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool loop_variable_kept(const RunState& s, int for_line, int next_line, std::string_view name,
                        int reg) {
  if (shared_register(s, reg)) {
    return false;
  }
  const ProgramFlow flow(s);
  if (for_line < 1 || next_line <= for_line || next_line > flow.lines()) {
    return false;
  }
  const auto inside = [for_line, next_line](int i) { return i > for_line && i <= next_line; };
  // No way into the body, or onto its NEXT, but through the FOR line.
  for (int i = 1; i <= flow.lines(); ++i) {
    if (inside(i)) {
      continue;
    }
    for (const std::vector<int>& targets : {flow.jumps(i), flow.calls(i)}) {
      for (int j : targets) {
        if (inside(j)) {
          return false;
        }
      }
    }
  }
  for (int k = 1; k <= s.jump_target_count; ++k) {
    if (numeric_value(s.JumpTargetTable(k)) == s.entry_point) {
      if (inside(flow.line_named(s.JumpTargetTable(k)))) {
        return false;
      }
      break;
    }
  }
  // Every line of the body, and every line that a call made from there may
  // run before it returns. A jump out of the body leaves the loop, which
  // then runs again only from its FOR line.
  std::vector<bool> seen(static_cast<std::size_t>(flow.lines()) + 1, false);
  std::vector<int> called;
  for (int i = for_line + 1; i < next_line; ++i) {
    seen[static_cast<std::size_t>(i)] = true;
    const std::vector<int> c = flow.calls(i);
    called.insert(called.end(), c.begin(), c.end());
  }
  // A called line goes on with its jumps, its calls and the next line,
  // until it returns.
  while (!called.empty()) {
    const int i = called.back();
    called.pop_back();
    if (i < 1 || i > flow.lines() || seen[static_cast<std::size_t>(i)]) {
      continue;
    }
    seen[static_cast<std::size_t>(i)] = true;
    for (const std::vector<int>& targets : {flow.jumps(i), flow.calls(i)}) {
      called.insert(called.end(), targets.begin(), targets.end());
    }
    if (flow.goes_on(i)) {
      called.push_back(i + 1);
    }
  }
  for (int i = 1; i <= flow.lines(); ++i) {
    if (seen[static_cast<std::size_t>(i)] && flow.writes(i, name)) {
      return false;
    }
  }
  return true;
}

bool function_calls_itself(const RunState& s, int def_line) {
  const ProgramFlow flow(s);
  if (def_line < 1 || def_line > flow.lines() || flow.keyword(def_line) != "DEF") {
    return false;
  }
  // The lines that the function runs, each with whether a call reaches
  // it; a jump onto the DEF line is no call of it (and refused itself).
  struct Step {
    int line = 0;
    bool called = false;
  };
  std::vector<bool> seen(static_cast<std::size_t>(flow.lines()) + 1, false);
  std::vector<Step> next;
  const auto go_on_from = [&flow, &next](int i) {
    for (int j : flow.jumps(i)) {
      next.push_back({j, false});
    }
    for (int j : flow.calls(i)) {
      next.push_back({j, true});
    }
    if (flow.goes_on(i)) {
      next.push_back({i + 1, false});
    }
  };
  seen[static_cast<std::size_t>(def_line)] = true;
  go_on_from(def_line);
  while (!next.empty()) {
    const Step step = next.back();
    next.pop_back();
    if (step.line == def_line && step.called) {
      return true;
    }
    if (step.line < 1 || step.line > flow.lines() || seen[static_cast<std::size_t>(step.line)]) {
      continue;
    }
    seen[static_cast<std::size_t>(step.line)] = true;
    go_on_from(step.line);
  }
  return false;
}

namespace {

// The needs of the subroutine that starts at line first, with the
// subroutines already running (their first lines) in running.
SubroutineNeeds needs_from(const RunState& s, const ProgramFlow& flow, int first,
                           int before_line, std::vector<int>& running) {
  SubroutineNeeds found;
  if (first == 0) {
    return found;  // no such line: the compilation report counts the jump
  }
  if (std::find(running.begin(), running.end(), first) != running.end()) {
    found.finding = SubroutineNeeds::Finding::recursive;
    found.line = first;
    return found;
  }
  running.push_back(first);
  CodeNeeds inside;
  std::vector<bool> seen(static_cast<std::size_t>(flow.lines()) + 1, false);
  std::vector<int> next = {first};
  while (!next.empty() && found.finding == SubroutineNeeds::Finding::known) {
    const int i = next.back();
    next.pop_back();
    if (i < 1 || i > flow.lines() || seen[static_cast<std::size_t>(i)]) {
      continue;
    }
    seen[static_cast<std::size_t>(i)] = true;
    if (i >= before_line && s.lines_measured_flag == kFalse) {
      found.finding = SubroutineNeeds::Finding::below;
      found.line = i;
      break;
    }
    add_needs(inside, s.LineNeedsTable(i));
    if (flow.keyword(i) == "GOSUB") {
      SubroutineNeeds inner =
          needs_from(s, flow, flow.line_named(flow.token(i, 3)), before_line, running);
      found.finding = inner.finding;
      found.line = inner.line;
      add_needs(inside, inner.needs);
    }
    for (int j : flow.jumps(i)) {
      next.push_back(j);
    }
    if (flow.goes_on(i)) {
      next.push_back(i + 1);
    }
  }
  running.pop_back();
  found.needs = inside;
  found.needs.calls += 1;  // the GOSUB's own return address, below the lines' calls
  return found;
}

}  // namespace

SubroutineNeeds subroutine_needs(const RunState& s, std::string_view number, int before_line) {
  const ProgramFlow flow(s);
  std::vector<int> running;
  return needs_from(s, flow, flow.line_named(number), before_line, running);
}

bool gosub_in_function_body(const RunState& s) {
  const ProgramFlow flow(s);
  for (int i = 1; i <= flow.lines(); ++i) {
    if (flow.function_def(i) != 0 && flow.keyword(i) == "GOSUB") {
      return true;
    }
  }
  return false;
}

bool is_def_line(const RunState& s, std::string_view number) {
  const ProgramFlow flow(s);
  const int i = flow.line_named(number);
  return i != 0 && flow.keyword(i) == "DEF";
}

}  // namespace zyl59
