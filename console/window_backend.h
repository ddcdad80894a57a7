// The window back end: a FreeGLUT window whose event loop and drawing run on
// the calling (main) thread while the compiler runs on a thread of its own.
#pragma once

#include <functional>

#include "console/console.h"
#include "console/sound.h"

namespace zyl59::console {

// Opens the window, runs compiler(console) on its own thread and the
// window's event loop on this one, and returns the compiler's status once
// it has finished. Returns kNoDisplay without opening anything when there
// is no display to open a window on.
inline constexpr int kNoDisplay = 255;
int run_in_window(Sound& sound, const std::function<int(Console&)>& compiler);

}  // namespace zyl59::console
