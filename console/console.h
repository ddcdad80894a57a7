// The console: the only way the compiler shows or asks anything. It owns the
// screen model and forwards what needs the platform to its back end.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/screen.h"

namespace zyl59::console {

class Console {
 public:
  explicit Console(Backend& backend, int rows = 25);

  // Printing (Screen's rules). Each call first checks for a stop request.
  void print(std::string_view text);
  void line_end();
  void print_number(long value);
  void tab(int n);
  void locate(int row, int col);
  int cursor_row();
  int cursor_column();
  void color(int fg, int bg);
  void clear();
  // 80 columns by rows (25, 43 or 50), cleared, in the built-in font.
  void set_size(int rows);
  int rows();

  void set_title(const std::string& title);
  // Loads a TrueType file and selects it for the text screen; a font that
  // cannot be loaded or selected is runtime failure 258.
  void load_font(const std::string& path, int pixel_size, const std::string& options,
                 bool systemroot_set);

  // The next waiting key or nothing; never blocks.
  std::optional<int> poll_key();
  // Waits for a key and returns it.
  int wait_key();
  void discard_keys();

  // Line entry. The prompt is printed, the typed keys are echoed in the
  // current colours; after Enter the cursor moves to the next row, or stays
  // behind the answer when stay_on_row is set.
  std::string read_text(std::string_view prompt, bool stay_on_row);
  // Only keys that keep the answer a valid 16-bit integer (decimal, or with
  // the prefixes &H, &O, &B) are taken; an empty answer is 0.
  int read_integer(std::string_view prompt, bool stay_on_row);

  // The short tone (783.99 Hz for 0.2 s) and the pause that follows it.
  void beep();

  // Runs f with the screen locked (for drawing and dumps).
  void with_screen(const std::function<void(const Screen&)>& f);
  // A copy of the screen and a change counter, for the drawing side.
  Screen snapshot(unsigned long* version = nullptr);

 private:
  void check_stop();
  std::string read_line(std::string_view prompt, bool stay_on_row,
                        const std::function<bool(const std::string&)>& accept);

  Backend& backend_;
  std::mutex mutex_;
  Screen screen_;
  unsigned long version_ = 0;
};

// True when the text is a valid beginning of a 16-bit integer answer:
// optional "-" and decimal digits within -32768..32767, or &H / &O / &B
// with digits of that base within 16 bits.
bool integer_entry_valid(const std::string& text);
// The value of an integer answer (0 for an empty or unfinished one).
int integer_entry_value(const std::string& text);

// The whole screen as text: one row of 80 characters per screen row, then
// one row of foreground colours (hex digits) per screen row, then one row of
// background colours per screen row; each row ends with a newline.
std::string dump_screen(const Screen& screen);

}  // namespace zyl59::console
