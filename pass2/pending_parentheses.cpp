#include "pass2/pending_parentheses.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "pass1/pass1.h"
#include "pass2/listing.h"
#include "pass3/rewrite_rules.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

// The words of the keys as the finished listing holds them: pass three
// rewrites every keystroke line (it drops the brackets around a lone digit
// or a recall of a low register, and turns "SBR A" into the user key A).
std::vector<std::string> key_words(std::string_view keys) {
  std::vector<std::string> words;
  std::size_t start = 0;
  while (start < keys.size()) {
    std::size_t end = keys.find('\n', start);
    if (end == std::string_view::npos) {
      end = keys.size();
    }
    const std::string line = trim_blanks(std::string(keys.substr(start, end - start)));
    start = end + 1;
    if (line.empty()) {
      continue;
    }
    std::string word;
    for (char c : optimize_line(line) + " ") {
      if (c != ' ') {
        word.push_back(c);
      } else if (!word.empty()) {
        words.push_back(word);
        word.clear();
      }
    }
  }
  return words;
}

// A user-defined key pressed in a program calls its label as SBR does.
bool is_user_key(const std::string& key) {
  static constexpr const char* kUserKeys[] = {"A",  "B",  "C",  "D",  "E",
                                              "A'", "B'", "C'", "D'", "E'"};
  for (const char* k : kUserKeys) {
    if (key == k) {
      return true;
    }
  }
  return false;
}

// The words after a key that are its operands (a register, flag or
// program number, a label key) rather than keys of their own.
int operand_words(const std::string& key) {
  if (key == "LBL" || key == "GTO" || key == "SBR" || key == "GE" || key == "EQ" ||
      key == "PGM") {
    return 1;
  }
  if (key == "DSZ" || key == "IFF") {
    return 2;
  }
  return 0;
}

// The label slot whose key is the word, 0 when none is.
int label_slot(const RunState& s, const std::string& key) {
  for (int slot = s.KeyMnemonicTable.kLow; slot <= s.KeyMnemonicTable.kHigh; ++slot) {
    if (s.KeyMnemonicTable(slot) == key) {
      return slot;
    }
  }
  return 0;
}

// The count of parentheses pending while words run, from none open.
class PendingCount {
 public:
  explicit PendingCount(const RunState& s) : s_(s) {}

  // Runs the key at words[i] with its operands; returns the position of
  // the next key.
  std::size_t run(const std::vector<std::string>& words, std::size_t i) {
    const std::string& key = words[i];
    const std::string operand = i + 1 < words.size() ? words[i + 1] : std::string();
    if (key == "(") {
      depth_ += 1;
      deepest_ = std::max(deepest_, depth_);
    } else if (key == ")") {
      depth_ = std::max(depth_ - 1, 0);
    } else if (key == "=" || key == "CLR") {
      depth_ = 0;
    } else if (key == "SBR" || is_user_key(key)) {
      const std::string& label = key == "SBR" ? operand : key;
      const int slot = other_program_ ? 0 : label_slot(s_, label);
      if (slot != 0) {
        deepest_ = std::max(deepest_, depth_ + s_.LabelDepthTable(slot));
      }
    }
    // "PGM nn" makes the next key one of the library program's.
    other_program_ = key == "PGM";
    return i + 1 + static_cast<std::size_t>(operand_words(key));
  }

  int deepest() const { return deepest_; }
  // Starts again from none open.
  void restart() {
    depth_ = 0;
    deepest_ = 0;
    other_program_ = false;
  }

 private:
  const RunState& s_;
  int depth_ = 0;
  int deepest_ = 0;
  bool other_program_ = false;
};

}  // namespace

int deepest_pending_parentheses(const RunState& s, std::string_view keys) {
  const std::vector<std::string> words = key_words(keys);
  PendingCount count(s);
  for (std::size_t i = 0; i < words.size();) {
    i = count.run(words, i);
  }
  return count.deepest();
}

void note_routine_depths(RunState& s, std::string_view keys) {
  const std::vector<std::string> words = key_words(keys);
  int slot = 0;
  PendingCount count(s);
  for (std::size_t i = 0; i < words.size();) {
    if (words[i] == "LBL" && i + 1 < words.size()) {
      if (slot != 0) {
        s.LabelDepthTable(slot) = count.deepest();
      }
      slot = label_slot(s, words[i + 1]);
      count.restart();
    }
    i = count.run(words, i);
  }
  if (slot != 0) {
    s.LabelDepthTable(slot) = count.deepest();
  }
}

void note_function_depth(RunState& s, int f, int depth) {
  if (f < 1 || f > s.user_function_count) {
    return;
  }
  const int k = jump_target_number(s, s.UserFunctionTable(f, 2));
  if (k == 0) {
    return;  // no label: nothing calls it
  }
  s.LabelDepthTable(10 + k) = std::max(s.LabelDepthTable(10 + k), depth);
}

int translate_within_parentheses(Run& r, void (*translate)(Run&)) {
  int deepest = -1;
  {
    // The trial leaves no trace: the state is put back as it was. The keys
    // measured start empty, so that the copy holds none of earlier lines.
    r.s.measured_keys.clear();
    RunState before = r.s;
    r.s.keys_withheld_flag = kTrue;
    r.s.reports_withheld_flag = kTrue;
    try {
      translate(r);
      deepest = deepest_pending_parentheses(r.s, r.s.measured_keys);
    } catch (...) {
      // A run-ending failure: the translation below meets it again, with
      // the same output before it as without the trial.
      deepest = -1;
    }
    r.s = std::move(before);
  }
  if (deepest <= kMaxPendingParentheses) {
    translate(r);
    return deepest;
  }
  // Withheld keys leave the listing as the statement found it.
  const int line_open = r.s.listing_line_open;
  const std::string open_line = r.s.open_listing_line;
  r.s.keys_withheld_flag = kTrue;
  translate(r);
  r.s.keys_withheld_flag = kFalse;
  r.s.listing_line_open = line_open;
  r.s.open_listing_line = open_line;
  report_translation_error(r);
  return deepest;
}

}  // namespace zyl59
