// An in-process run: the in-memory console with scripted keys, file
// services in a temporary folder of its own, and the run state.
#pragma once

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "console/console.h"
#include "console/files.h"
#include "console/headless_backend.h"
#include "tables/run.h"

namespace zyl59::test {

class MemoryRun {
 public:
  explicit MemoryRun(const std::string& keys = "", int rows = 25);
  ~MemoryRun();

  Run& run() { return *run_; }
  RunState& state() { return run_->s; }
  console::Console& con() { return con_; }
  console::HeadlessBackend& backend() { return backend_; }
  const std::filesystem::path& folder() const { return folder_; }

  // Screen row n (from 1) without trailing blanks; the whole screen text.
  std::string row(int n);
  std::string screen_text();
  int fg(int row, int col);
  // Writes / reads a file in the run's folder.
  void write_file(const std::string& name, const std::string& contents);
  std::string read_file(const std::string& name) const;

 private:
  std::filesystem::path folder_;
  std::istringstream keys_;
  console::HeadlessBackend backend_;
  console::Console con_;
  console::Files files_;
  std::unique_ptr<Run> run_;
};

}  // namespace zyl59::test
