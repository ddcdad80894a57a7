/*
 * A mutex-guarded queue of key codes, oldest first, holding at most kCapacity. Every member takes
 * the lock, so one thread may push while another polls or clears.
 */
#include "console/key_queue.h"

namespace zyl59::console {

bool KeyQueue::push(int key) {
  std::lock_guard lock(mutex_);
  // When the queue is full, the new key is lost and the older keys stay.
  if (keys_.size() >= kCapacity) {
    return false;
  }
  keys_.push_back(key);
  return true;
}

std::optional<int> KeyQueue::poll() {
  std::lock_guard lock(mutex_);
  if (keys_.empty()) {
    return std::nullopt;
  }
  int k = keys_.front();
  keys_.pop_front();
  return k;
}

void KeyQueue::clear() {
  std::lock_guard lock(mutex_);
  keys_.clear();
}

std::size_t KeyQueue::size() const {
  std::lock_guard lock(mutex_);
  return keys_.size();
}

}  // namespace zyl59::console
