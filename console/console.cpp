/*
 * Implements the console on a Screen model and a Backend. Each screen change takes the mutex,
 * applies it to screen_ and usually raises version_. The drawing side reads through snapshot or
 * with_screen under the same lock and can compare counters to see whether anything changed. Most
 * output calls first ask the back end whether the run must stop. Key input goes through the back
 * end: wait_key polls it, and read_line builds line editing on wait_key. read_integer filters keys
 * through the 16-bit parser at the end of the file.
 */
#include "console/console.h"

#include <cctype>
#include <cstdlib>

#include "console/failures.h"
#include "console/key_queue.h"

namespace zyl59::console {

Console::Console(Backend& backend, int rows) : backend_(backend), screen_(rows) {}

// Turns a stop request recorded by the back end into StopRequest, so a closed window ends the run
// at the next console call.
void Console::check_stop() {
  if (backend_.stop_requested()) {
    throw StopRequest{};
  }
}

void Console::print(std::string_view text) {
  check_stop();
  std::lock_guard lock(mutex_);
  screen_.print(text);
  // version_ rises with each visible change, so a caller of snapshot can skip a redraw when the
  // counter has not moved.
  ++version_;
}

void Console::line_end() {
  check_stop();
  std::lock_guard lock(mutex_);
  screen_.line_end();
  ++version_;
}

void Console::print_number(long value) { print(number_form(value)); }

void Console::tab(int n) {
  check_stop();
  std::lock_guard lock(mutex_);
  screen_.tab(n);
  ++version_;
}

void Console::locate(int row, int col) {
  check_stop();
  std::lock_guard lock(mutex_);
  screen_.locate(row, col);
  ++version_;
}

int Console::cursor_row() {
  std::lock_guard lock(mutex_);
  return screen_.row();
}

int Console::cursor_column() {
  std::lock_guard lock(mutex_);
  return screen_.column();
}

void Console::color(int fg, int bg) {
  std::lock_guard lock(mutex_);
  screen_.color(fg, bg);
}

void Console::clear() {
  check_stop();
  std::lock_guard lock(mutex_);
  screen_.clear();
  ++version_;
}

// The back end switches its font first; if that throws, the screen model keeps its old size and
// contents.
void Console::set_size(int rows) {
  check_stop();
  backend_.set_size(rows);
  std::lock_guard lock(mutex_);
  screen_.resize(rows);
  ++version_;
}

int Console::rows() {
  std::lock_guard lock(mutex_);
  return screen_.rows();
}

void Console::set_title(const std::string& title) {
  check_stop();
  backend_.set_title(title);
}

void Console::load_font(const std::string& path, int pixel_size, const std::string& options,
                        bool systemroot_set) {
  check_stop();
  const std::string file = resolve_font_file(path, systemroot_set);
  // An empty result from resolve_font_file skips loading and ends in failure 258, the same as a
  // font that fails to load.
  auto font = file.empty() ? nullptr : TrueTypeFont::load(file, pixel_size, options);
  if (!font) {
    throw RuntimeFailure(failure::kBadFont);
  }
  backend_.select_font(std::move(font));
}

std::optional<int> Console::poll_key() {
  check_stop();
  return backend_.poll_key();
}

// Polls every 0.01 s. Apart from a key, only a StopRequest, from check_stop or from the back end,
// leaves the loop.
int Console::wait_key() {
  for (;;) {
    if (auto k = poll_key()) {
      return *k;
    }
    backend_.pause(0.01);
  }
}

void Console::discard_keys() { backend_.discard_keys(); }

std::string Console::read_line(std::string_view prompt, bool stay_on_row,
                               const std::function<bool(const std::string&)>& accept) {
  print(prompt);
  std::string answer;
  // The answer stays on the prompt's row, so that editing never has to
  // cross a row boundary.
  const int room = Screen::kColumns + 1 - cursor_column();
  // A cursor beyond the last column would make room negative; clamping to 0 then refuses every
  // printable key.
  const std::size_t longest = room > 0 ? static_cast<std::size_t>(room) : 0;
  for (;;) {
    const int k = wait_key();
    if (k == key::kEnter) {
      break;
    }
    // The cell left of the cursor is blanked and the cursor put back on it under one lock, so the
    // drawing side never sees a half-done erase.
    if (k == key::kBackspace) {
      if (!answer.empty()) {
        answer.pop_back();
        std::lock_guard lock(mutex_);
        const int row = screen_.row();
        const int col = screen_.column() - 1;
        screen_.locate(row, col);
        screen_.print(" ");
        screen_.locate(row, col);
        ++version_;
      }
      continue;
    }
    // Control codes and keys above 255 are dropped, as is any key once the answer fills the room
    // left on the row.
    if (k < 32 || k > 255 || answer.size() >= longest) {
      continue;
    }
    std::string next = answer + static_cast<char>(k);
    // accept judges the answer as it would be with the key. A refused key is neither stored nor
    // echoed: read_integer refuses 9 after 3276, because 32769 exceeds 32767.
    if (!accept(next)) {
      continue;
    }
    answer = std::move(next);
    print(std::string(1, static_cast<char>(k)));
  }
  if (!stay_on_row) {
    line_end();
  }
  return answer;
}

std::string Console::read_text(std::string_view prompt, bool stay_on_row) {
  return read_line(prompt, stay_on_row, [](const std::string&) { return true; });
}

// Every accepted answer parses, so the value is exact. An unfinished "-" or "&H" gives 0.
int Console::read_integer(std::string_view prompt, bool stay_on_row) {
  return integer_entry_value(read_line(prompt, stay_on_row, integer_entry_valid));
}

void Console::beep() {
  check_stop();
  backend_.tone(783.99, 0.2);
  backend_.pause(0.25);
}

void Console::with_screen(const std::function<void(const Screen&)>& f) {
  std::lock_guard lock(mutex_);
  f(screen_);
}

// Counter and copy are taken under one lock, so the returned version belongs to the returned
// screen.
Screen Console::snapshot(unsigned long* version) {
  std::lock_guard lock(mutex_);
  if (version != nullptr) {
    *version = version_;
  }
  return screen_;
}

namespace {

// Parses an answer; returns false when it is no valid beginning of a 16-bit
// integer. value receives the number (0 for an unfinished answer).
bool parse_integer_entry(const std::string& text, long& value) {
  // Zeroed first: on any rejection value stays 0, because it is written again only on success.
  value = 0;
  if (text.empty()) {
    return true;
  }
  if (text[0] == '&') {
    if (text.size() == 1) {
      return true;
    }
    const char prefix = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
    int base = 0;
    if (prefix == 'H') {
      base = 16;
    } else if (prefix == 'O') {
      base = 8;
    } else if (prefix == 'B') {
      base = 2;
    } else {
      return false;
    }
    unsigned long u = 0;
    for (std::size_t i = 2; i < text.size(); ++i) {
      const int c = std::toupper(static_cast<unsigned char>(text[i]));
      int d = -1;
      // Letters A to F are taken as digits in every base, and the base check then rejects them
      // outside &H, as it rejects 8 under &O.
      if (c >= '0' && c <= '9') {
        d = c - '0';
      } else if (c >= 'A' && c <= 'F') {
        d = c - 'A' + 10;
      }
      if (d < 0 || d >= base) {
        return false;
      }
      u = u * static_cast<unsigned long>(base) + static_cast<unsigned long>(d);
      // Checked after each digit: &H10000 is refused at its fifth digit, when u reaches 0x10000.
      if (u > 0xFFFF) {
        return false;
      }
    }
    // Prefixed values are 16-bit patterns: &HFFFF is -1.
    value = u > 0x7FFF ? static_cast<long>(u) - 0x10000 : static_cast<long>(u);
    return true;
  }
  std::size_t i = 0;
  // A lone "-" counts as an unfinished answer with value 0; "+" and spaces fail the digit test.
  const bool negative = text[0] == '-';
  if (negative) {
    i = 1;
  }
  long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') {
      return false;
    }
    v = v * 10 + (text[i] - '0');
    // The limit follows the sign, so 32768 is refused but -32768 is taken.
    if (v > (negative ? 32768 : 32767)) {
      return false;
    }
  }
  value = negative ? -v : v;
  return true;
}

}  // namespace

bool integer_entry_valid(const std::string& text) {
  long v = 0;
  return parse_integer_entry(text, v);
}

int integer_entry_value(const std::string& text) {
  long v = 0;
  // The validity result is ignored. An invalid text still yields 0, since value is only written on
  // success.
  parse_integer_entry(text, v);
  return static_cast<int>(v);
}

std::string dump_screen(const Screen& screen) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (int r = 1; r <= screen.rows(); ++r) {
    out += screen.row_text(r);
    out += '\n';
  }
  for (int r = 1; r <= screen.rows(); ++r) {
    for (int c = 1; c <= Screen::kColumns; ++c) {
      // Foreground colours keep their low four bits and background colours their low three, one
      // hex digit per cell: fg 12 prints C, bg 9 prints 1.
      out += hex[screen.cell(r, c).fg & 15];
    }
    out += '\n';
  }
  for (int r = 1; r <= screen.rows(); ++r) {
    for (int c = 1; c <= Screen::kColumns; ++c) {
      out += hex[screen.cell(r, c).bg & 7];
    }
    out += '\n';
  }
  return out;
}

}  // namespace zyl59::console
