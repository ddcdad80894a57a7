#include "console/window_backend.h"

// GLEW has to come before any other OpenGL header.
#include <GL/glew.h>
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/cp437.h"
#include "console/failures.h"
#include "console/glyph_set.h"
#include "console/key_queue.h"
#include "console/psf_font.h"

namespace zyl59::console {

namespace {

// How often the window side looks for requests, for the compiler's end and
// for a changed screen (milliseconds).
constexpr unsigned kTickMs = 15;

// The standard 16-colour text palette.
constexpr std::array<std::array<std::uint8_t, 3>, 16> kPalette = {{
    {0x00, 0x00, 0x00},  // 0 black
    {0x00, 0x00, 0xAA},  // 1 blue
    {0x00, 0xAA, 0x00},  // 2 green
    {0x00, 0xAA, 0xAA},  // 3 cyan
    {0xAA, 0x00, 0x00},  // 4 red
    {0xAA, 0x00, 0xAA},  // 5 magenta
    {0xAA, 0x55, 0x00},  // 6 brown
    {0xAA, 0xAA, 0xAA},  // 7 light grey
    {0x55, 0x55, 0x55},  // 8 dark grey
    {0x55, 0x55, 0xFF},  // 9 light blue
    {0x55, 0xFF, 0x55},  // 10 light green
    {0x55, 0xFF, 0xFF},  // 11 light cyan
    {0xFF, 0x55, 0x55},  // 12 light red
    {0xFF, 0x55, 0xFF},  // 13 light magenta
    {0xFF, 0xFF, 0x55},  // 14 yellow
    {0xFF, 0xFF, 0xFF},  // 15 white
}};

// True when the display can give the window an RGBA, double-buffered
// OpenGL visual; FreeGLUT would otherwise end the process itself.
bool display_usable(std::string& why) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    why = "cannot open the display (is DISPLAY set?)";
    return false;
  }
  bool ok = true;
  int error_base = 0;
  int event_base = 0;
  if (glXQueryExtension(display, &error_base, &event_base) == False) {
    why = "the display has no OpenGL (GLX)";
    ok = false;
  } else {
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 1, None};
    XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    if (visual == nullptr) {
      why = "the display has no RGB OpenGL visual";
      ok = false;
    } else {
      XFree(visual);
    }
  }
  XCloseDisplay(display);
  return ok;
}

class WindowBackend : public Backend {
 public:
  explicit WindowBackend(Sound& sound) : sound_(sound) {}

  // --- the compiler's thread ---

  void set_title(const std::string& title) override {
    Request r;
    r.kind = Request::Kind::kTitle;
    r.title = title;
    ask(std::move(r));
  }

  void select_font(std::shared_ptr<const TrueTypeFont> font) override {
    Request r;
    r.kind = Request::Kind::kFont;
    r.font = std::move(font);
    if (!ask(std::move(r))) {
      throw RuntimeFailure(failure::kBadFont);
    }
  }

  void set_size(int rows) override {
    Request r;
    r.kind = Request::Kind::kSize;
    r.rows = rows;
    ask(std::move(r));
  }

  std::optional<int> poll_key() override {
    if (stop_requested()) {
      throw StopRequest{};
    }
    return keys_.poll();
  }

  void discard_keys() override { keys_.clear(); }

  bool stop_requested() const override { return stop_.load(); }

  void tone(double hertz, double seconds) override { sound_.play_tone(hertz, seconds); }

  void pause(double seconds) override {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  }

  // --- the main thread ---

  int run(const std::function<int(Console&)>& compiler);

 private:
  // A change that only the window's thread may make. The compiler's thread
  // posts it and waits until the window's thread has granted or failed it.
  struct Request {
    enum class Kind { kTitle, kFont, kSize } kind = Kind::kTitle;
    std::string title;
    std::shared_ptr<const TrueTypeFont> font;
    int rows = 0;
  };

  bool ask(Request request);
  void serve_request();
  bool take_font(const TrueTypeFont& font);
  void take_size(int rows);
  const GlyphSet* builtin_font(int rows);
  void fit_window();
  void request_stop();

  void on_tick();
  void on_display();
  void on_reshape(int width, int height);
  void on_key(unsigned char k);
  void on_special(int k);
  void on_close();

  Sound& sound_;
  KeyQueue keys_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> finished_{false};

  // The handshake.
  std::mutex request_mutex_;
  std::condition_variable request_done_;
  std::optional<Request> request_;
  bool granted_ = false;

  // Only the main thread touches these.
  Console* console_ = nullptr;
  int window_ = 0;
  bool window_closed_ = false;
  int window_height_ = 0;
  int rows_ = 25;
  GlyphSet glyphs_;
  std::map<int, std::optional<GlyphSet>> builtin_;
  Screen shown_;
  unsigned long shown_version_ = 0;
  bool glyphs_changed_ = false;
  std::vector<std::uint8_t> frame_;
};

bool WindowBackend::ask(Request request) {
  std::unique_lock lock(request_mutex_);
  if (stop_requested()) {
    throw StopRequest{};
  }
  request_ = std::move(request);
  request_done_.wait(lock, [&] { return !request_.has_value() || stop_requested(); });
  if (request_.has_value()) {
    // The window was closed before the change was taken over.
    request_.reset();
    throw StopRequest{};
  }
  return granted_;
}

void WindowBackend::serve_request() {
  std::optional<Request> r;
  {
    std::lock_guard lock(request_mutex_);
    if (!request_.has_value()) {
      return;
    }
    r = request_;
  }
  bool ok = true;
  switch (r->kind) {
    case Request::Kind::kTitle:
      glutSetWindowTitle(r->title.c_str());
      break;
    case Request::Kind::kFont:
      ok = r->font != nullptr && take_font(*r->font);
      break;
    case Request::Kind::kSize:
      take_size(r->rows);
      break;
  }
  {
    std::lock_guard lock(request_mutex_);
    granted_ = ok;
    request_.reset();
  }
  request_done_.notify_all();
}

bool WindowBackend::take_font(const TrueTypeFont& font) {
  auto glyphs = glyphs_from_truetype(font, builtin_font(25));
  if (!glyphs) {
    return false;
  }
  glyphs_ = std::move(*glyphs);
  fit_window();
  return true;
}

void WindowBackend::take_size(int rows) {
  rows_ = rows;
  if (const GlyphSet* builtin = builtin_font(rows)) {
    glyphs_ = *builtin;
  }
  // Without the built-in font the current glyphs go on serving.
  fit_window();
}

const GlyphSet* WindowBackend::builtin_font(int rows) {
  auto it = builtin_.find(rows);
  if (it == builtin_.end()) {
    auto glyphs = builtin_glyphs(rows);
    if (!glyphs) {
      std::fprintf(stderr, "kv4: cannot load the console font %s\n",
                   builtin_font_file(rows).c_str());
    }
    it = builtin_.emplace(rows, std::move(glyphs)).first;
  }
  return it->second ? &*it->second : nullptr;
}

void WindowBackend::fit_window() {
  glutReshapeWindow(Screen::kColumns * glyphs_.width, rows_ * glyphs_.height);
  glyphs_changed_ = true;
}

void WindowBackend::request_stop() {
  {
    std::lock_guard lock(request_mutex_);
    stop_ = true;
  }
  request_done_.notify_all();
}

void WindowBackend::on_tick() {
  if (window_closed_) {
    return;
  }
  if (finished_) {
    glutLeaveMainLoop();
    return;
  }
  glutSetWindow(window_);
  serve_request();
  unsigned long version = 0;
  Screen screen = console_->snapshot(&version);
  if (version != shown_version_ || glyphs_changed_) {
    shown_ = std::move(screen);
    shown_version_ = version;
    glyphs_changed_ = false;
    glutPostRedisplay();
  }
  glutTimerFuncUcall(
      kTickMs, [](int, void* self) { static_cast<WindowBackend*>(self)->on_tick(); }, 0, this);
}

void WindowBackend::on_display() {
  // Compose the screen as one picture, top row first, then hand it to
  // OpenGL, whose pictures run from the bottom up.
  const int cw = glyphs_.width;
  const int ch = glyphs_.height;
  const int rows = shown_.rows();
  const int width = Screen::kColumns * cw;
  const int height = rows * ch;
  frame_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 0);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < Screen::kColumns; ++c) {
      const Cell& cell = shown_.cell(r + 1, c + 1);
      const auto& fg = kPalette[cell.fg & 15];
      const auto& bg = kPalette[cell.bg & 7];
      for (int y = 0; y < ch; ++y) {
        const std::size_t line = static_cast<std::size_t>(height - 1 - (r * ch + y));
        std::uint8_t* p = &frame_[(line * static_cast<std::size_t>(width) +
                                   static_cast<std::size_t>(c * cw)) *
                                  3];
        for (int x = 0; x < cw; ++x, p += 3) {
          const auto& colour = glyphs_.at(cell.ch, x, y) ? fg : bg;
          p[0] = colour[0];
          p[1] = colour[1];
          p[2] = colour[2];
        }
      }
    }
  }
  glClearColor(0.0F, 0.0F, 0.0F, 1.0F);
  glClear(GL_COLOR_BUFFER_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The picture hangs from the window's top left corner.
  glWindowPos2i(0, window_height_ - height);
  glDrawPixels(width, height, GL_RGB, GL_UNSIGNED_BYTE, frame_.data());
  glutSwapBuffers();
}

void WindowBackend::on_reshape(int width, int height) {
  window_height_ = height;
  glViewport(0, 0, width, height);
}

void WindowBackend::on_key(unsigned char k) {
  int code = k;
  if (k == 127) {
    code = key::kSpecialBase + GLUT_KEY_DELETE;  // the Delete key is no character
  } else if (k >= 128) {
    // FreeGLUT gives characters above 127 in ISO 8859-1, whose codes are
    // their Unicode characters; the screen's keys are code page 437.
    code = unicode_to_cp437(k);
    if (code < 0) {
      return;
    }
  }
  keys_.push(code);
}

void WindowBackend::on_special(int k) {
  // Modifier and lock keys pressed alone are no keys of their own.
  if (k == GLUT_KEY_NUM_LOCK || (k >= GLUT_KEY_SHIFT_L && k <= GLUT_KEY_SUPER_R)) {
    return;
  }
  keys_.push(key::kSpecialBase + k);
}

void WindowBackend::on_close() {
  window_closed_ = true;
  request_stop();
}

int WindowBackend::run(const std::function<int(Console&)>& compiler) {
  // Until the compiler selects its font the screen shows the built-in one.
  if (const GlyphSet* builtin = builtin_font(rows_)) {
    glyphs_ = *builtin;
  } else {
    glyphs_.width = 8;
    glyphs_.height = 16;
    glyphs_.ink.assign(256 * 8 * 16, 0);
  }

  int argc = 1;
  char program[] = "kv4";
  char* argv[] = {program, nullptr};
  glutInit(&argc, argv);
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE);
  glutInitWindowSize(Screen::kColumns * glyphs_.width, rows_ * glyphs_.height);
  window_ = glutCreateWindow("kv4");
  if (const GLenum e = glewInit(); e != GLEW_OK || !GLEW_VERSION_1_4) {
    std::fprintf(stderr, "kv4: OpenGL 1.4 is not available: %s\n",
                 e != GLEW_OK ? reinterpret_cast<const char*>(glewGetErrorString(e))
                              : "too old a version");
    glutDestroyWindow(window_);
    glutExit();
    return kNoDisplay;
  }

  glutDisplayFuncUcall([](void* self) { static_cast<WindowBackend*>(self)->on_display(); }, this);
  glutReshapeFuncUcall(
      [](int w, int h, void* self) { static_cast<WindowBackend*>(self)->on_reshape(w, h); }, this);
  glutKeyboardFuncUcall(
      [](unsigned char k, int, int, void* self) { static_cast<WindowBackend*>(self)->on_key(k); },
      this);
  glutSpecialFuncUcall(
      [](int k, int, int, void* self) { static_cast<WindowBackend*>(self)->on_special(k); }, this);
  glutCloseFuncUcall([](void* self) { static_cast<WindowBackend*>(self)->on_close(); }, this);

  Console console(*this);
  console_ = &console;
  shown_ = console.snapshot(&shown_version_);
  glutTimerFuncUcall(
      kTickMs, [](int, void* self) { static_cast<WindowBackend*>(self)->on_tick(); }, 0, this);

  int status = kNoDisplay;
  std::exception_ptr failure;
  std::thread worker([&] {
    try {
      status = compiler(console);
    } catch (...) {
      failure = std::current_exception();
    }
    finished_ = true;
  });

  // Returns when the compiler has finished or the window has been closed.
  glutMainLoop();

  // A closed window stops the compiler at its next console call or key
  // poll; its run then ends on its own.
  request_stop();
  worker.join();
  console_ = nullptr;
  if (failure) {
    std::rethrow_exception(failure);
  }
  return status;
}

}  // namespace

int run_in_window(Sound& sound, const std::function<int(Console&)>& compiler) {
  std::string why;
  if (!display_usable(why)) {
    std::fprintf(stderr, "kv4: no window can be opened: %s\n", why.c_str());
    return kNoDisplay;
  }
  WindowBackend backend(sound);
  return backend.run(compiler);
}

}  // namespace zyl59::console
