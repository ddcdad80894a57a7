// Sound output through OpenAL Soft: opened at start, used for the beep.
#pragma once

#include <string>

namespace zyl59::console {

class Sound {
 public:
  // Process exit statuses when sound cannot be opened.
  static constexpr int kNoDevice = 111;
  static constexpr int kNoContext = 222;

  Sound() = default;
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;

  // Opens the default output device and makes a context. Returns 0, or
  // kNoDevice / kNoContext.
  int open();
  // The line for standard error that says why open() gave `status`.
  static std::string failure_line(int status);
  // Plays a sine tone and returns when it has been played.
  void play_tone(double hertz, double seconds);

 private:
  void* device_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace zyl59::console
