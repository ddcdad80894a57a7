// Operating-system services: text files opened by number, delete, rename,
// directory listing. Names may use "\" as the directory separator; a name to
// be read that does not exist as written is matched without regard to case
// in its directory. Failures are RuntimeFailure with the numbers the
// fatal-error handler knows.
#pragma once

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zyl59::console {

class Files {
 public:
  // Relative names resolve against base (the executable's folder in a
  // normal run).
  explicit Files(std::filesystem::path base);
  ~Files();
  Files(const Files&) = delete;
  Files& operator=(const Files&) = delete;

  const std::filesystem::path& base() const { return base_; }

  // The path a name stands for: "\" turned into "/", relative names under
  // the base, and every component that exists in another case taken as it
  // exists.
  std::filesystem::path resolve(std::string_view name) const;

  void open_read(int number, std::string_view name);
  // Creates the file, or empties an existing one.
  void open_write(int number, std::string_view name);
  bool is_open(int number) const;
  // The next line without its line end (CR LF, LF or CR).
  std::string read_line(int number);
  bool at_end(int number) const;
  void write(int number, std::string_view text, bool line_end);
  void close(int number);
  // Closes every open file; returns false when a pending write failed.
  bool close_all() noexcept;
  void remove(std::string_view name);
  // Renames, replacing a file of the new name.
  void rename(std::string_view from, std::string_view to);

 private:
  struct Reader {
    std::string data;
    std::size_t pos = 0;
  };
  // Closes the number, then opens the named file; failures as their numbers.
  std::FILE* open_file(int number, std::string_view name, bool reading);

  std::filesystem::path base_;
  std::map<int, Reader> readers_;
  std::map<int, std::FILE*> writers_;
};

// The failure number for an errno of a file operation. reading: the error
// came from opening a file to be read.
int failure_for_errno(int err, bool reading);

// Free space, in bytes, on the disk that holds the path.
unsigned long long free_disk_space(const std::filesystem::path& path);

// Entries of a directory whose names match the pattern ("*" and "?" as
// wildcards, without regard to case), sorted by name.
struct DirectoryEntry {
  std::string name;
  bool is_directory = false;
};
std::vector<DirectoryEntry> list_matching(const std::filesystem::path& dir,
                                          std::string_view pattern);

}  // namespace zyl59::console
