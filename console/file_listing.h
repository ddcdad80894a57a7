// The listing of the file names that match a pattern, printed at the cursor,
// with the free disk space.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/files.h"

namespace zyl59::console {

// pattern: a directory and a file pattern, as the compiler builds it
// ("dir\*.bas"). No matching entry is runtime failure 53.
void print_file_listing(Console& con, const Files& files, std::string_view pattern);

// The 12-character form of a name: the part before its last dot padded to 8
// characters, then the dot and the extension (longer names are not cut).
std::string listing_name_field(const std::string& name);

}  // namespace zyl59::console
