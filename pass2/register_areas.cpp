/*
 * Keeps the list of register holders that the layout consults while it places the program's areas.
 * held_registers builds that list in order: the reserved working registers, registers 7 and 9 when
 * RND or RANDOMIZE is used, then the variables, the DATA area and the arrays placed so far.
 * first_free_register moves a candidate start past every run it meets. held_notice and
 * refused_as_held turn an overlap with a requested range into a one-line notice on the console.
 * overlap and register_words only clip and word runs for that notice.
 */
#include "pass2/register_areas.h"

#include <algorithm>

#include "tables/text.h"

namespace zyl59 {

namespace {

// The function stack counts at least this many registers, even when no two-argument call fills
// one.
constexpr int kLeastStackRegisters = 5;

long register_count(const std::vector<std::pair<long, long>>& runs) {
  long count = 0;
  for (const auto& [first, last] : runs) {
    count += last - first + 1;
  }
  return count;
}

// "register 4", "registers 2 and 3", "registers 8 to 11", "registers 7 and
// 9".
std::string register_words(const std::vector<std::pair<long, long>>& runs) {
  std::string words;
  for (const auto& [first, last] : runs) {
    if (!words.empty()) {
      words += " and ";
    }
    words += std::to_string(first);
    if (last == first + 1) {
      words += " and " + std::to_string(last);
    } else if (last > first) {
      words += " to " + std::to_string(last);
    }
  }
  // The total count picks the word: runs {4,4} give "register 4", and {2,3} give "registers 2 and
  // 3".
  return (register_count(runs) == 1 ? "register " : "registers ") + words;
}

// The runs of h that lie within first..last.
std::vector<std::pair<long, long>> overlap(const HeldRegisters& h, long first, long last) {
  std::vector<std::pair<long, long>> out;
  for (const auto& [from, to] : h.runs) {
    if (from <= last && to >= first) {
      out.emplace_back(std::max(from, first), std::min(to, last));
    }
  }
  return out;
}

}  // namespace

long array_register_count(const RunState& s, int a) {
  // Pass one has refused every bound above 32767 and every array of more
  // than 32767 registers.
  const long b1 = static_cast<long>(numeric_value(s.ArrayTable(a, 1)));
  const long b2 = static_cast<long>(numeric_value(s.ArrayTable(a, 2)));
  // A second bound of -1 marks one dimension: bounds 5 and -1 give 6 registers, and 5 and 2 give
  // 18.
  return b2 == -1 ? b1 + 1 : (b1 + 1) * (b2 + 1);
}

int function_stack_size(const RunState& s) {
  return std::max(kLeastStackRegisters, s.function_stack_registers);
}

std::vector<HeldRegisters> held_registers(const RunState& s, bool with_variables, bool with_data,
                                          int arrays_placed) {
  std::vector<HeldRegisters> held;
  held.push_back({{{0, 3}}, "by ZYL-59", true});
  if (s.rnd_flag != kFalse || s.randomize_flag != kFalse) {
    held.push_back({{{7, 7}, {9, 9}}, "for RND and RANDOMIZE", true});
  }
  if (with_variables && s.variable_count > 0) {
    const long first = s.register_base;
    held.push_back({{{first, first + s.variable_count - 1}}, "the variables"});
  }
  if (with_data && s.data_item_count > 0) {
    const long first = s.data_pointer_register;
    // The run spans data_item_count + 1 registers: the pointer register itself, then one per item.
    // For example, 3 items with the pointer at 20 hold 20 to 23.
    held.push_back({{{first, first + s.data_item_count}}, "the DATA area"});
  }
  for (int a = 1; a <= arrays_placed; ++a) {
    const long first = static_cast<long>(numeric_value(s.ArrayBaseTable(a)));
    held.push_back({{{first, first + array_register_count(s, a) - 1}}, "array " + s.ArrayTable(a, 0)});
  }
  return held;
}

long first_free_register(const std::vector<HeldRegisters>& held, long from, long count) {
  long first = from;
  bool moved = true;
  // Passes repeat until none moves the start, because a jump past one run can land on a run
  // already checked. With runs 0..3 and 5..6, from 2 and count 2, the start goes to 4, then to 7.
  while (moved) {
    moved = false;
    for (const HeldRegisters& h : held) {
      for (const auto& [from_run, to_run] : h.runs) {
        if (from_run <= first + count - 1 && to_run >= first) {
          first = to_run + 1;
          moved = true;
        }
      }
    }
  }
  return first;
}

std::optional<std::string> held_notice(const std::vector<HeldRegisters>& held, long first,
                                       long last) {
  const HeldRegisters* holder = nullptr;
  std::vector<std::pair<long, long>> taken;
  for (const HeldRegisters& h : held) {
    const auto runs = overlap(h, first, last);
    // The holder whose overlap starts lowest is named, and on a tie the earlier holder in the list
    // is kept.
    if (!runs.empty() && (holder == nullptr || runs.front().first < taken.front().first)) {
      holder = &h;
      taken = runs;
    }
  }
  if (holder == nullptr) {
    return std::nullopt;
  }
  const bool one = register_count(taken) == 1;
  std::string notice = "Not taken: " + register_words(taken);
  if (!holder->reserved) {
    return notice + (one ? " already holds " : " already hold ") + holder->holder;
  }
  notice += (one ? " is reserved " : " are reserved ") + holder->holder;
  // The whole of what is reserved there, when the answer meets only part
  // of it.
  if (register_count(taken) < register_count(holder->runs)) {
    notice += " (" + register_words(holder->runs) + ")";
  }
  return notice;
}

bool refused_as_held(Run& r, const std::vector<HeldRegisters>& held, long first, long last) {
  const std::optional<std::string> notice = held_notice(held, first, last);
  if (!notice) {
    return false;
  }
  r.con.color(14, 0);
  r.con.print(*notice);
  r.con.line_end();
  r.con.color(7, 0);
  return true;
}

}  // namespace zyl59
