// Sounds the console's beep through OpenAL Soft and exits. The tone test
// runs it with an OpenAL Soft configuration that records the output in a
// wave file.
#include <sstream>

#include "console/console.h"
#include "console/headless_backend.h"
#include "console/sound.h"

int main() {
  zyl59::console::Sound sound;
  if (const int status = sound.open(); status != 0) {
    return status;
  }
  std::istringstream no_keys;
  zyl59::console::HeadlessBackend backend(no_keys, &sound);
  zyl59::console::Console con(backend);
  con.beep();
  return 0;
}
