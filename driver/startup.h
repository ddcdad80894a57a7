// Start-up: tables, window title, font, built-in tables.
#pragma once

#include "tables/run.h"

namespace zyl59 {

inline constexpr const char* kWindowTitle = "ZYL-59 CROSS COMPILER for LUMA";

// The font path as the compiler builds it: SYSTEMROOT (empty when unset)
// followed by "\Fonts\cour.ttf".
std::string font_path();

void initialize_program(Run& r);

}  // namespace zyl59
