#include "console/headless_backend.h"

#include <chrono>
#include <thread>

#include "console/failures.h"
#include "console/key_queue.h"

namespace zyl59::console {

HeadlessBackend::HeadlessBackend(std::istream& keys, Sound* sound) : keys_(keys), sound_(sound) {}

std::optional<int> HeadlessBackend::poll_key() {
  // The scripted keys are typed as the program asks for them, so polling
  // reads the next one; none left means the user has gone.
  for (;;) {
    const int c = keys_.get();
    if (c == std::char_traits<char>::eof()) {
      stopped_ = true;
      throw StopRequest{};
    }
    if (c == '\r') {
      continue;  // a CR LF script gives one Enter per line
    }
    if (c == '\n') {
      return key::kEnter;
    }
    return c;
  }
}

void HeadlessBackend::tone(double hertz, double seconds) {
  ++tones_;
  if (sound_ != nullptr && !instant_) {
    sound_->play_tone(hertz, seconds);
  }
}

void HeadlessBackend::pause(double seconds) {
  if (!instant_) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }
}

}  // namespace zyl59::console
