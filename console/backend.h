// What a console back end (the window, or the in-memory one for tests and
// scripted runs) provides to the console. All calls come from the
// compiler's thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/truetype_font.h"

namespace zyl59::console {

class Backend {
 public:
  virtual ~Backend() = default;

  virtual void set_title(const std::string& title) = 0;
  // Takes over a loaded TrueType font for the text screen. Throws
  // RuntimeFailure(258) when the drawing side cannot use it.
  virtual void select_font(std::shared_ptr<const TrueTypeFont> font) = 0;
  // Switches the drawing side to the built-in font for a screen of this
  // many rows (8 pixels wide, 16, 14 or 8 high).
  virtual void set_size(int rows) = 0;
  // The next waiting key, or nothing when none waits. Throws StopRequest
  // when the run must stop (window closed, scripted keys exhausted).
  virtual std::optional<int> poll_key() = 0;
  // Drops the keys already waiting.
  virtual void discard_keys() = 0;
  virtual bool stop_requested() const = 0;
  // Plays a tone; returns when it has been played.
  virtual void tone(double hertz, double seconds) = 0;
  // Pauses the compiler's thread.
  virtual void pause(double seconds) = 0;
};

}  // namespace zyl59::console
