// kv4: the compiler's executable.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "console/console.h"
#include "console/files.h"
#include "console/headless_backend.h"
#include "console/sound.h"
#include "console/window_backend.h"
#include "driver/compiler.h"
#include "driver/end_of_run.h"

namespace {

namespace fs = std::filesystem;
using zyl59::console::Console;

// Follows the /proc/self/exe link to the running executable; where that fails, falls back to
// argv[0] made absolute against the current directory.
fs::path executable_folder(const char* argv0) {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) {
    exe = fs::absolute(argv0, ec);
  }
  return exe.parent_path();
}

// Joins the arguments with single blanks, so parse_command_line sees one line: {"kv4","PROG","/L"}
// gives "PROG /L", whose source name is "PROG".
std::string command_line(int argc, char** argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (!text.empty()) {
      text += ' ';
    }
    text += argv[i];
  }
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path folder = executable_folder(argv[0]);
  std::string screen_file;
  // Made absolute here because the chdir below would otherwise resolve a relative name in the
  // executable's folder.
  if (const char* s = std::getenv("ZYL59_SCREEN"); s != nullptr && *s != '\0') {
    std::error_code ec;
    screen_file = fs::absolute(s, ec).string();
  }
  // Every relative name of the run resolves in the executable's folder.
  if (::chdir(folder.c_str()) != 0) {
    std::cerr << "kv4: cannot enter " << folder << "\n";
    return zyl59::kAbortStatus;
  }

  zyl59::console::Sound sound;
  if (const int status = sound.open(); status != 0) {
    std::cerr << zyl59::console::Sound::failure_line(status) << "\n";
    return status;
  }

  const std::string args = command_line(argc, argv);
  // Files, Run and the screen dump live inside this callable, which run_in_window runs on the
  // compiler thread; its captures outlive it because main waits for its status.
  auto compiler = [&](Console& con) {
    zyl59::console::Files files(folder);
    zyl59::Run run(con, files);
    run.command_line = args;
    const int status = zyl59::run_compiler(run);
    if (!screen_file.empty()) {
      std::ofstream out(screen_file, std::ios::binary);
      con.with_screen([&](const zyl59::console::Screen& screen) {
        out << zyl59::console::dump_screen(screen);
      });
    }
    return status;
  };

  const char* mode = std::getenv("ZYL59_CONSOLE");
  // Headless mode reads answers from standard input and runs the compiler on this thread, with no
  // window.
  if (mode != nullptr && std::string(mode) == "headless") {
    zyl59::console::HeadlessBackend backend(std::cin, &sound);
    Console con(backend);
    return compiler(con);
  }
  return zyl59::console::run_in_window(sound, compiler);
}
