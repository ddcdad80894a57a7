/*
 * Wraps an OpenAL device and context. open creates both, and play_tone plays one generated buffer
 * through a temporary source. The destructor releases the context before the device.
 */
#include "console/sound.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

namespace zyl59::console {

Sound::~Sound() {
  // The context is made non-current before it is destroyed.
  if (context_ != nullptr) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
  }
  if (device_ != nullptr) {
    alcCloseDevice(static_cast<ALCdevice*>(device_));
  }
}

int Sound::open() {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (device == nullptr) {
    return kNoDevice;
  }
  // The device is stored before the context is tried, so the destructor still closes it when open
  // fails on the context.
  device_ = device;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
    if (context != nullptr) {
      alcDestroyContext(context);
    }
    return kNoContext;
  }
  context_ = context;
  return 0;
}

std::string Sound::failure_line(int status) {
  const std::string why = status == kNoContext ? "OpenAL makes no context on it"
                                               : "OpenAL opens none";
  return "kv4: no sound output device can be opened: " + why +
         " (ALSOFT_DRIVERS=null gives a silent one)";
}

void Sound::play_tone(double hertz, double seconds) {
  // Without a context, the tone returns at once and takes no time.
  if (context_ == nullptr) {
    return;
  }
  constexpr int kRate = 44100;
  // For example, 0.5 seconds gives 22050 mono 16-bit samples of a sine wave at amplitude 12000.
  const auto n = static_cast<std::size_t>(seconds * kRate);
  std::vector<short> samples(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / kRate;
    samples[i] = static_cast<short>(12000.0 * std::sin(2.0 * std::numbers::pi * hertz * t));
  }
  ALuint buffer = 0;
  ALuint source = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size() * sizeof(short)), kRate);
  alGenSources(1, &source);
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcePlay(source);
  ALint state = AL_PLAYING;
  const auto give_up = std::chrono::steady_clock::now() +
                       std::chrono::duration<double>(seconds + 2.0);
  // Polls every 5 ms until the source stops; a deadline of the tone's length plus 2 seconds bounds
  // the wait if the source never reports stopping.
  while (state == AL_PLAYING && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    alGetSourcei(source, AL_SOURCE_STATE, &state);
  }
  alSourceStop(source);
  alDeleteSources(1, &source);
  alDeleteBuffers(1, &buffer);
}

}  // namespace zyl59::console
