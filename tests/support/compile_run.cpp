/*
 * Runs the compiler on a source text and collects its status, screen, listing and state. The
 * MemoryRun's temporary folder serves as the source directory named in zyl59.ini, and it is
 * removed when the function returns.
 */
#include "tests/support/compile_run.h"

#include <filesystem>

#include "driver/compiler.h"
#include "tests/support/memory_run.h"

namespace zyl59::test {

CompileResult compile_in_process(const std::string& source, const std::string& keys,
                                 const std::string& command_line, bool stop_after_pass_two) {
  MemoryRun m(keys);
  m.write_file("zyl59.ini", "SRC=" + m.folder().string() + "/\r\n");
  m.write_file("PROG.BAS", source);
  m.run().command_line = command_line;
  m.run().stop_after_pass_two = stop_after_pass_two;
  CompileResult result;
  result.status = run_compiler(m.run());
  result.screen = m.screen_text();
  // This is checked separately because read_file gives an empty string for a missing file, so an
  // empty listing and no listing would otherwise look alike.
  result.listing_exists = std::filesystem::exists(m.folder() / "PROG.SOA");
  result.listing = m.read_file("PROG.SOA");
  result.state = m.state();
  return result;
}

}  // namespace zyl59::test
