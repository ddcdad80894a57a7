// Run endings that travel as exceptions to the top of the run.
#pragma once

#include <stdexcept>
#include <string>

namespace zyl59 {

// A failure of the platform or of a table bound. The number is the one the
// fatal-error handler prints ("File not found" for 53, "Internal error" and
// the number otherwise).
struct RuntimeFailure : std::runtime_error {
  explicit RuntimeFailure(int n)
      : std::runtime_error("runtime failure " + std::to_string(n)), number(n) {}
  int number;
};

// Failure numbers used by the platform layer.
namespace failure {
inline constexpr int kIllegalCall = 5;
inline constexpr int kSubscript = 9;
inline constexpr int kFileNotFound = 53;
inline constexpr int kIoError = 57;
inline constexpr int kDiskFull = 61;
inline constexpr int kPastEnd = 62;
inline constexpr int kBadFileName = 64;
inline constexpr int kPermission = 70;
inline constexpr int kPathAccess = 75;
inline constexpr int kPathNotFound = 76;
inline constexpr int kBadFont = 258;
}  // namespace failure

// The run has reached one of its normal ends; status is the error count.
struct RunEnd {
  int status;
};

// The user closed the window (or, headless, the scripted keys ran out while
// the program waited): the run stops where it is.
struct StopRequest {};

}  // namespace zyl59
