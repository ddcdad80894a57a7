/*
 * Sets up an in-process compiler run with a scripted in-memory console and a private temporary
 * folder, and reads its screen and files back. The Run is built over the console and the folder's
 * files, its data tables are loaded, and its screen row count is set to match the console.
 */
#include "tests/support/memory_run.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "tables/built_in_list.h"

namespace zyl59::test {

namespace fs = std::filesystem;

namespace {
fs::path make_folder() {
  std::string templ = (fs::temp_directory_path() / "zyl59-run-XXXXXX").string();
  if (::mkdtemp(templ.data()) == nullptr) {
    throw std::runtime_error("mkdtemp failed");
  }
  return templ;
}
}  // namespace

MemoryRun::MemoryRun(const std::string& keys, int rows)
    : folder_(make_folder()),
      keys_(keys),
      backend_(keys_, nullptr),
      con_(backend_, rows),
      files_(folder_),
      run_(std::make_unique<Run>(con_, files_)) {
  backend_.set_instant(true);
  load_data_tables(run_->s);
  run_->s.screen_rows = rows;
}

MemoryRun::~MemoryRun() {
  // The Run is destroyed before the folder it writes into is removed; removal errors are ignored.
  run_.reset();
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

std::string MemoryRun::row(int n) {
  std::string s;
  con_.with_screen([&](const console::Screen& sc) { s = sc.row_text(n); });
  while (!s.empty() && s.back() == ' ') {
    s.pop_back();
  }
  return s;
}

std::string MemoryRun::screen_text() {
  std::string out;
  int rows = con_.rows();
  std::vector<std::string> lines;
  for (int r = 1; r <= rows; ++r) {
    lines.push_back(row(r));
  }
  while (!lines.empty() && lines.back().empty()) {
    lines.pop_back();
  }
  for (const auto& l : lines) {
    out += l + "\n";
  }
  return out;
}

int MemoryRun::fg(int row, int col) {
  int v = 0;
  con_.with_screen([&](const console::Screen& sc) { v = sc.cell(row, col).fg; });
  return v;
}

void MemoryRun::write_file(const std::string& name, const std::string& contents) {
  std::ofstream out(folder_ / name, std::ios::binary);
  out << contents;
}

std::string MemoryRun::read_file(const std::string& name) const {
  std::ifstream in(folder_ / name, std::ios::binary);
  // A missing file gives a failed stream, which reads as an empty string.
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return s;
}

}  // namespace zyl59::test
