/*
 * Resets the run's state, titles the console window, loads a Courier font from SYSTEMROOT's Fonts
 * folder and fills the data tables.
 */
#include "driver/startup.h"

#include <cstdlib>
#include <string>

#include "tables/built_in_list.h"

namespace zyl59 {

std::string font_path() {
  const char* root = std::getenv("SYSTEMROOT");
  return std::string(root != nullptr ? root : "") + "\\Fonts\\cour.ttf";
}

void initialize_program(Run& r) {
  r.s = RunState{};
  r.con.set_title(kWindowTitle);
  // The last argument is true only when SYSTEMROOT is set.
  r.con.load_font(font_path(), 20, "monospace,bold", std::getenv("SYSTEMROOT") != nullptr);
  load_data_tables(r.s);
}

}  // namespace zyl59
