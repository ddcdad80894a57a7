#include "console/window_backend.h"

#include <cstdio>

namespace zyl59::console {

// Stand-in until the window is drawn: reports that no window can be opened.
int run_in_window(Sound&, const std::function<int(Console&)>&) {
  std::fprintf(stderr, "kv4: the window back end is not available\n");
  return kNoDisplay;
}

}  // namespace zyl59::console
