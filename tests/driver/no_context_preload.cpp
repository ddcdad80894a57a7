// Preloaded into kv4 by the sound-failure test: OpenAL makes no context on
// any device, so kv4 meets a device that opens but cannot play.
#include <AL/alc.h>

extern "C" ALCcontext* alcCreateContext(ALCdevice* /*device*/, const ALCint* /*attributes*/) {
  return nullptr;
}
