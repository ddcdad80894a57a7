// What holds the calculator's data registers while the layout places the
// program's areas: the working registers of the compiled program, those of
// the random-number routine, the variables, the DATA area and the arrays.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tables/run.h"

namespace zyl59 {

// The registers one holder keeps: one run of registers, or, for the
// random-number routine, registers 7 and 9 without 8.
struct HeldRegisters {
  std::vector<std::pair<long, long>> runs;  // first and last register of each run
  // As the notice names it: "the variables", "the DATA area", "array A(";
  // for reserved registers, whom they are reserved for ("by ZYL-59").
  std::string holder;
  // Registers the compiled program keeps for its own work, not an area.
  bool reserved = false;
};

// Registers a numeric value stands for: 16-bit, 32767 at most.
inline constexpr long kHighestRegister = 32767;

// The registers array a takes: b1 + 1 for one dimension, (b1 + 1) x
// (b2 + 1) for two.
long array_register_count(const RunState& s, int a);

// The registers of the function stack: at least 5, and as many as the
// deepest chain of two-argument calls fills.
int function_stack_size(const RunState& s);

// What holds registers before an area is placed: registers 0 to 3 (the
// element address, the function stack pointer, CHANGE and SWAP, the LET
// temporary), 7 and 9 when the program uses RND or RANDOMIZE, then the
// variables (when with_variables), the DATA area (when with_data) and
// arrays 1 to arrays_placed, as their answers placed them.
std::vector<HeldRegisters> held_registers(const RunState& s, bool with_variables, bool with_data,
                                          int arrays_placed);

// The first register from `from` on that starts `count` registers none of
// which is held.
long first_free_register(const std::vector<HeldRegisters>& held, long from, long count);

// One line naming the registers of first..last that are held already and
// what holds them (the holder of the lowest such register); nothing when
// none is held.
std::optional<std::string> held_notice(const std::vector<HeldRegisters>& held, long first,
                                       long last);

// When registers first..last hold something already: shows the notice on a
// line of its own and gives true, so that the question is asked again.
bool refused_as_held(Run& r, const std::vector<HeldRegisters>& held, long first, long last);

}  // namespace zyl59
