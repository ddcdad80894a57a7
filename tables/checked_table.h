// Tables with a fixed index range for the whole run. An access outside the
// range is runtime failure 9, which ends the run through the fatal-error
// handler: the ranges are the compiler's limits.
#pragma once

#include <array>

#include "console/failures.h"

namespace zyl59 {

template <typename T, int Lo, int Hi>
class CheckedTable {
 public:
  static constexpr int kLow = Lo;
  static constexpr int kHigh = Hi;

  T& operator()(int i) {
    check(i);
    return data_[static_cast<std::size_t>(i - Lo)];
  }
  const T& operator()(int i) const {
    check(i);
    return data_[static_cast<std::size_t>(i - Lo)];
  }
  // A read that treats every index outside the range as an empty entry.
  T peek(int i) const {
    if (i < Lo || i > Hi) {
      return T{};
    }
    return data_[static_cast<std::size_t>(i - Lo)];
  }
  static bool in_range(int i) { return i >= Lo && i <= Hi; }
  void clear() { data_.fill(T{}); }
  bool operator==(const CheckedTable&) const = default;

 private:
  static void check(int i) {
    if (i < Lo || i > Hi) {
      throw RuntimeFailure(failure::kSubscript);
    }
  }
  std::array<T, Hi - Lo + 1> data_{};
};

// A two-index table: (record, field), or (tens, units) for the printer codes.
template <typename T, int Lo1, int Hi1, int Lo2, int Hi2>
class CheckedTable2 {
 public:
  T& operator()(int i, int j) {
    check(i, j);
    return data_[index(i, j)];
  }
  const T& operator()(int i, int j) const {
    check(i, j);
    return data_[index(i, j)];
  }
  void clear() { data_.fill(T{}); }

 private:
  static constexpr int kWidth = Hi2 - Lo2 + 1;
  static std::size_t index(int i, int j) {
    return static_cast<std::size_t>((i - Lo1) * kWidth + (j - Lo2));
  }
  static void check(int i, int j) {
    if (i < Lo1 || i > Hi1 || j < Lo2 || j > Hi2) {
      throw RuntimeFailure(failure::kSubscript);
    }
  }
  std::array<T, (Hi1 - Lo1 + 1) * (Hi2 - Lo2 + 1)> data_{};
};

}  // namespace zyl59
