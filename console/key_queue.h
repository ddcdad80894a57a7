// Keys waiting to be read, in arrival order; at most 15 wait, later keys
// are dropped until one is taken. Safe to fill from the window thread while
// the compiler thread takes keys.
#pragma once

#include <deque>
#include <mutex>
#include <optional>

namespace zyl59::console {

// Key codes: 1..255 are characters (code page 437), Enter is 13,
// Backspace 8, Escape 27; keys without a character are kSpecialBase + n.
namespace key {
inline constexpr int kBackspace = 8;
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;
inline constexpr int kSpecialBase = 256;
}  // namespace key

class KeyQueue {
 public:
  static constexpr std::size_t kCapacity = 15;

  // Returns false when the key was dropped because the queue is full.
  bool push(int key);
  std::optional<int> poll();
  void clear();
  std::size_t size() const;

 private:
  mutable std::mutex mutex_;
  std::deque<int> keys_;
};

}  // namespace zyl59::console
