#include "pass2/pending_parentheses.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "pass1/pass1.h"
#include "pass2/listing.h"
#include "pass3/key_words.h"
#include "pass3/rewrite_rules.h"
#include "tables/text.h"

namespace zyl59 {

namespace {

// One word of keys, and whether it is an operand of the key before it (a
// register, flag or program number, a label key) rather than a key.
struct Word {
  std::string text;
  bool operand = false;
};

// The words of the keys as the finished listing holds them: pass three
// rewrites every keystroke line (it drops the brackets around a lone digit
// or a recall of a low register, and turns "SBR A" into the user key A).
std::vector<Word> key_words(std::string_view keys) {
  std::vector<Word> words;
  std::size_t start = 0;
  while (start < keys.size()) {
    std::size_t end = keys.find('\n', start);
    if (end == std::string_view::npos) {
      end = keys.size();
    }
    const std::string line = trim_blanks(keys.substr(start, end - start));
    start = end + 1;
    if (line.empty()) {
      continue;
    }
    const std::string optimized = optimize_line(line);
    for (const KeyWord& w : split_key_words(optimized)) {
      words.push_back({std::string(w.text), w.is_operand()});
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

// The label slot whose key is the word, 0 when none is.
int label_slot(const RunState& s, const std::string& key) {
  for (int slot = s.KeyMnemonicTable.kLow; slot <= s.KeyMnemonicTable.kHigh; ++slot) {
    if (s.KeyMnemonicTable(slot) == key) {
      return slot;
    }
  }
  return 0;
}

// The register that an operand word names, -1 when it is no number.
int register_number(const std::string& word) {
  return word.size() <= 2 && is_digit_string(word) ? std::stoi(word) : -1;
}

std::string word_at(const std::vector<Word>& words, std::size_t i) {
  return i < words.size() ? words[i].text : std::string();
}

// What is pending while words run, from nothing pending.
class PendingCount {
 public:
  explicit PendingCount(const RunState& s) : s_(s) {}

  // Runs the key at words[i] with its operands; returns the position of
  // the next key.
  std::size_t run(const std::vector<Word>& words, std::size_t i) {
    const std::string& key = words[i].text;
    if (key == "(") {
      operations_.emplace_back();
      note_deepest(0, 0);
    } else if (key == ")") {
      if (operations_.size() > 1) {
        pending_ -= static_cast<int>(operations_.back().size());
        operations_.pop_back();
      }
    } else if (key == "=" || key == "CLR") {
      operations_.assign(1, {});
      pending_ = 0;
      deepest_.writes |= kEndsPendingWork;
    } else if (const int level = operation_level(key); level != 0) {
      wait_for_operand(level);
    } else if (key == "SBR" || is_user_key(key)) {
      call(key == "SBR" ? word_at(words, i + 1) : key);
    } else if (key == "PGM") {
      library_program_ = word_at(words, i + 1);
    } else {
      note_write(words, i);
      note_printer(words, i);
    }
    // "PGM nn" makes the next key one of the library program's.
    other_program_ = key == "PGM";
    inverse_ = key == "INV";
    do {
      ++i;
    } while (i < words.size() && words[i].operand);
    return i;
  }

  const KeysMeasure& measure() const { return deepest_; }
  // Starts again from nothing pending.
  void restart() {
    operations_.assign(1, {});
    pending_ = 0;
    open_pushes_ = 0;
    other_program_ = false;
    library_program_.clear();
    inverse_ = false;
    quarters_loaded_ = false;
    fix_set_ = false;
    eng_set_ = false;
    deepest_ = KeysMeasure{};
  }

 private:
  // Notes what is pending now, with what a called routine needs on top.
  void note_deepest(int more_parentheses, int more_operations) {
    const int parentheses = static_cast<int>(operations_.size()) - 1 + more_parentheses;
    deepest_.parentheses = std::max(deepest_.parentheses, parentheses);
    deepest_.operations = std::max(deepest_.operations, pending_ + more_operations);
  }

  void wait_for_operand(int level) {
    std::vector<int>& inner = operations_.back();
    while (!inner.empty() && inner.back() >= level) {
      inner.pop_back();
      pending_ -= 1;
    }
    inner.push_back(level);
    pending_ += 1;
    note_deepest(0, 0);
  }

  void call(const std::string& label) {
    const int slot = other_program_ ? 0 : label_slot(s_, label);
    deepest_.calls = std::max(deepest_.calls, 1 + (slot != 0 ? s_.LabelCallTable(slot) : 0));
    if (other_program_ && library_program_ == "15" && label == "DMS") {
      note_deepest(kLibraryRandomParentheses, 0);
    }
    if (slot != 0) {
      note_deepest(s_.LabelDepthTable(slot), s_.LabelOperationTable(slot));
      deepest_.writes |= s_.LabelWriteTable(slot);
      deepest_.pushes = std::max(deepest_.pushes, open_pushes_ + s_.LabelStackTable(slot));
      if ((s_.LabelWriteTable(slot) & kUsesPrinter) != 0 && holds_print_line()) {
        deepest_.printer_call_in_line = true;
      }
      if ((s_.LabelWriteTable(slot) & kEndsPendingWork) != 0 &&
          (operations_.size() > 1 || pending_ > 0)) {
        deepest_.pending_work_ended_by_call = true;
      }
    }
  }

  bool holds_print_line() const { return quarters_loaded_ || fix_set_ || eng_set_; }

  // PRT, ADV, LST, OP 00 to OP 08, FIX and ENG; what OP 00 to OP 04, FIX
  // and ENG leave held.
  void note_printer(const std::vector<Word>& words, std::size_t i) {
    const std::string& key = words[i].text;
    const int op = key == "OP" ? register_number(word_at(words, i + 1)) : -1;
    if (key == "FIX") {
      fix_set_ = !inverse_;
    } else if (key == "ENG") {
      eng_set_ = !inverse_;
    } else if (op >= 0 && op <= 4) {
      quarters_loaded_ = op != 0;
    } else if (!(key == "PRT" || key == "ADV" || key == "LST" || (op >= 5 && op <= 8))) {
      return;
    }
    deepest_.writes |= kUsesPrinter;
  }

  void write(int reg) {
    if (reg >= 1 && reg <= 3) {
      deepest_.writes |= written_register_bit(reg);
    }
  }

  void note_write(const std::vector<Word>& words, std::size_t i) {
    const std::string& key = words[i].text;
    const std::string operand = word_at(words, i + 1);
    if (key == "CMS") {
      deepest_.writes |= kClearsAllRegisters;
    } else if (key == "STO" || key == "EXC" || key == "SUM" || key == "DSZ") {
      write(register_number(operand));
    } else if (key == "OP" && operand.size() == 2 && (operand[0] == '2' || operand[0] == '3')) {
      if (operand == "21" && word_at(words, i + 2) == "ST*" &&
          register_number(word_at(words, i + 3)) == 1) {
        open_pushes_ += 1;  // the function stack's push
        deepest_.pushes = std::max(deepest_.pushes, open_pushes_);
      } else if (operand == "31" && open_pushes_ > 0) {
        open_pushes_ -= 1;  // its pop
      } else {
        write(operand[1] - '0');
      }
    }
  }

  const RunState& s_;
  // Per parenthesis pending, the outermost level (none open) first: the
  // levels of the operations waiting inside it, in the order they came.
  std::vector<std::vector<int>> operations_ = {{}};
  int pending_ = 0;
  // Pushes onto the function stack not popped yet.
  int open_pushes_ = 0;
  bool other_program_ = false;
  // The program number of the last "PGM nn".
  std::string library_program_;
  // The key before was INV.
  bool inverse_ = false;
  // The printer's quarters loaded since they were last cleared, and the
  // display formats set and not ended.
  bool quarters_loaded_ = false;
  bool fix_set_ = false;
  bool eng_set_ = false;
  KeysMeasure deepest_;
};

// Why keys of measure m cannot run as they mean on the calculator, as the
// words after a TRANSLATION ERROR (empty for the pending parentheses and
// operations and for a keying the translator found unsound); nothing when
// they can.
std::optional<std::string> refusal(const RunState& s, const KeysMeasure& m) {
  if (m.parentheses > kMaxPendingParentheses || m.operations > kMaxPendingOperations ||
      s.no_sound_keying_flag != kFalse) {
    return std::string();
  }
  if (m.calls > kMaxReturnAddresses) {
    return std::to_string(m.calls) + " NESTED CALLS, " + std::to_string(kMaxReturnAddresses) +
           " RETURN ADDRESSES";
  }
  const long stack_top = static_cast<long>(s.last_register_used) + m.pushes;
  if (m.pushes > 0 && stack_top > kHighestCalculatorRegister) {
    return "2-VAR FUNCTIONS STACK REACHES REG " + std::to_string(stack_top) + ", ABOVE " +
           std::to_string(kHighestCalculatorRegister);
  }
  if (m.printer_call_in_line) {
    return std::string("CALLED FUNCTION PRINTS INSIDE THIS PRINT");
  }
  if (m.pending_work_ended_by_call) {
    return std::string("CALLED FUNCTION CLEARS PENDING OPERATIONS");
  }
  return std::nullopt;
}

// Ends the hold of the statement's output and shows and writes it in its
// order: the keys only when with_keys is set, the reports always.
void release_held_output(Run& r, bool with_keys) {
  r.s.held_output_flag = kFalse;
  const std::vector<HeldOutput> held = std::move(r.s.HeldOutputList);
  r.s.HeldOutputList.clear();
  for (const HeldOutput& h : held) {
    if (h.kind != HeldOutput::Kind::keys) {
      show_report(r, h);
    } else if (with_keys) {
      show_keystrokes(r, h.keys, h.line_end);
    }
  }
}

}  // namespace

KeysMeasure measure_keys(const RunState& s, std::string_view keys) {
  const std::vector<Word> words = key_words(keys);
  PendingCount count(s);
  for (std::size_t i = 0; i < words.size();) {
    i = count.run(words, i);
  }
  return count.measure();
}

namespace {

// The code at the label slot needs at least what m measured: the label
// tables keep the most of each count and every register written.
void add_label_measure(RunState& s, int slot, const KeysMeasure& m) {
  s.LabelDepthTable(slot) = std::max(s.LabelDepthTable(slot), m.parentheses);
  s.LabelOperationTable(slot) = std::max(s.LabelOperationTable(slot), m.operations);
  s.LabelWriteTable(slot) |= m.writes;
  s.LabelCallTable(slot) = std::max(s.LabelCallTable(slot), m.calls);
  s.LabelStackTable(slot) = std::max(s.LabelStackTable(slot), m.pushes);
}

}  // namespace

void note_routine_measures(RunState& s, std::string_view keys) {
  const std::vector<Word> words = key_words(keys);
  int slot = 0;
  PendingCount count(s);
  const auto note = [&s, &slot, &count] {
    if (slot != 0) {
      add_label_measure(s, slot, count.measure());
    }
  };
  for (std::size_t i = 0; i < words.size();) {
    if (words[i].text == "LBL" && i + 1 < words.size()) {
      note();
      slot = label_slot(s, words[i + 1].text);
      count.restart();
    }
    i = count.run(words, i);
  }
  note();
}

void note_function_measure(RunState& s, int f, const KeysMeasure& m) {
  if (f < 1 || f > s.user_function_count) {
    return;
  }
  const int slot = function_label_slot(s, f);
  if (slot == 0) {
    return;  // no label: nothing calls it
  }
  add_label_measure(s, slot, m);
}

std::optional<KeysMeasure> translate_within_limits(Run& r, void (*translate)(Run&)) {
  RunState& s = r.s;
  const int line_open = s.listing_line_open;
  const std::string open_line = s.open_listing_line;
  s.measured_keys.clear();
  s.no_sound_keying_flag = kFalse;
  s.subroutine_needs_flag = kFalse;
  s.HeldOutputList.clear();
  s.held_output_flag = kTrue;
  try {
    translate(r);
  } catch (...) {
    // A failure that ends the run: what the statement made before it is
    // shown and written first, as it would be without the hold.
    release_held_output(r, true);
    throw;
  }
  KeysMeasure measure = measure_keys(s, s.measured_keys);
  if (s.subroutine_needs_flag != kFalse) {
    // A GOSUB's keys, with what its subroutine needs from nothing pending:
    // the subroutine runs where the GOSUB is, its calls on top of the
    // GOSUB's return address (which its needs count).
    add_needs(measure, s.subroutine_needs);
    s.subroutine_needs_flag = kFalse;
  }
  const std::optional<std::string> reason = refusal(s, measure);
  if (!reason) {
    release_held_output(r, true);
    return measure;
  }
  // The keys are dropped and leave the listing as the statement found it;
  // the statement's other effects and its own reports stay.
  release_held_output(r, false);
  s.no_sound_keying_flag = kFalse;
  s.listing_line_open = line_open;
  s.open_listing_line = open_line;
  report_translation_error(r, *reason);
  return std::nullopt;
}

}  // namespace zyl59
