// Runs the real kv4 executable headless in a temporary folder of its own:
// a copy of kv4, its zyl59.ini and the fixture files; keys on standard
// input; the screen, the files left behind and the exit status come back.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zyl59::test {

struct Kv4Result {
  int status = -1;
  std::vector<std::string> rows;        // screen rows, 80 characters each
  std::vector<std::string> foreground;  // one hex digit per cell
  std::vector<std::string> background;  // one digit per cell
  std::string stderr_text;
  std::filesystem::path folder;

  // Row n (from 1) without its trailing blanks.
  std::string row(int n) const;
  // The screen rows without trailing blanks, joined by newlines, with the
  // empty rows at the bottom removed.
  std::string text() const;
  // The contents of a file left in the folder ("" when it does not exist).
  std::string file(const std::string& name) const;
  bool has_file(const std::string& name) const;
};

class Kv4Folder {
 public:
  Kv4Folder();
  ~Kv4Folder();
  Kv4Folder(const Kv4Folder&) = delete;
  Kv4Folder& operator=(const Kv4Folder&) = delete;

  const std::filesystem::path& path() const { return folder_; }
  // Writes a file into the folder (relative name, subfolders created).
  void write(const std::string& name, const std::string& contents);
  // The default zyl59.ini names the folder itself as the source directory.
  // Runs kv4 with the given arguments; keys are its standard input. After a
  // clean compilation (status 0) every listing in the folder must key as
  // written: each fault that keying_faults finds fails the test.
  Kv4Result run(const std::vector<std::string>& args, const std::string& keys,
                const std::map<std::string, std::string>& env = {});

 private:
  std::filesystem::path folder_;
};

// Source text with CR LF line ends from lines.
std::string crlf_lines(const std::vector<std::string>& lines);
// A text file (a fixture kept with LF line ends) with its line ends made
// CR LF, as the compiler writes them and as a DOS source has them; a
// missing file fails the test and gives "".
std::string read_crlf_file(const std::string& path);

}  // namespace zyl59::test
