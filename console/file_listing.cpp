/*
 * Prints a directory listing in the console. The pattern is split at its last separator. The
 * directory part is resolved through Files, and the name part is matched by list_matching. Then
 * come the base folder in capitals, one fixed-width field per entry and the free bytes on that
 * disk.
 */
#include "console/file_listing.h"

#include <algorithm>

#include "console/failures.h"

namespace zyl59::console {

namespace {

std::string upper(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 32);
    }
  }
  return s;
}

}  // namespace

// For readme.txt the base README is padded to eight characters and followed by .TXT, giving
// "README  .TXT". For Makefile, which has no dot, a space stands in its place and padding gives
// "MAKEFILE    ".
std::string listing_name_field(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  std::string base = dot == std::string::npos ? name : name.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  base = upper(base);
  ext = upper(ext);
  if (base.size() < 8) {
    base.append(8 - base.size(), ' ');
  }
  std::string field = base + (dot == std::string::npos ? " " : ".") + ext;
  if (field.size() < 12) {
    field.append(12 - field.size(), ' ');
  }
  return field;
}

void print_file_listing(Console& con, const Files& files, std::string_view pattern) {
  std::string text(pattern);
  std::replace(text.begin(), text.end(), '\\', '/');
  const std::size_t slash = text.rfind('/');
  const std::string dir_part = slash == std::string::npos ? "" : text.substr(0, slash + 1);
  const std::string file_part = slash == std::string::npos ? text : text.substr(slash + 1);
  const auto dir = files.resolve(dir_part.empty() ? "." : dir_part);
  const auto entries = list_matching(dir, file_part);
  if (entries.empty()) {
    throw RuntimeFailure(failure::kFileNotFound);
  }
  con.print(upper(files.base().string()));
  con.line_end();
  for (const auto& e : entries) {
    // No line end is printed between entries, so they run on across the row.
    con.print(listing_name_field(e.name) + (e.is_directory ? "<DIR> " : "      "));
  }
  // A line end only when the last entry left the cursor inside a row, so no empty row comes before
  // the free-space line.
  if (con.cursor_column() != 1) {
    con.line_end();
  }
  con.print(" " + std::to_string(free_disk_space(dir)) + " Bytes free");
  con.line_end();
}

}  // namespace zyl59::console
