/*
 * Runs the kv4 executable as a child process in a private temporary folder and turns what it
 * leaves there into a Kv4Result. Kv4Folder creates the folder holding a copy of kv4 and a
 * zyl59.ini. Run writes keys.txt, builds the child's environment and arguments, spawns kv4 with
 * keys.txt as standard input and stderr.txt as standard error, waits for it, and parses the screen
 * dump. The result's file accessors read from the folder, so they only work while the Kv4Folder
 * lives.
 */
#include "tests/support/kv4_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "pass3/keying.h"

// The process environment, walked in run to copy the parent's variables to the child.
extern char** environ;

namespace zyl59::test {

namespace fs = std::filesystem;

std::string Kv4Result::row(int n) const {
  // Rows count from 1; any out-of-range row, including 0, gives an empty string.
  if (n < 1 || n > static_cast<int>(rows.size())) {
    return "";
  }
  std::string s = rows[static_cast<size_t>(n - 1)];
  while (!s.empty() && s.back() == ' ') {
    s.pop_back();
  }
  return s;
}

std::string Kv4Result::text() const {
  std::vector<std::string> out;
  for (int n = 1; n <= static_cast<int>(rows.size()); ++n) {
    out.push_back(row(n));
  }
  // Only the empty rows at the bottom are dropped; empty rows between rows of text stay as empty
  // lines.
  while (!out.empty() && out.back().empty()) {
    out.pop_back();
  }
  std::string s;
  for (const auto& r : out) {
    s += r + "\n";
  }
  return s;
}

std::string Kv4Result::file(const std::string& name) const {
  std::ifstream in(folder / name, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool Kv4Result::has_file(const std::string& name) const { return fs::exists(folder / name); }

Kv4Folder::Kv4Folder() {
  std::string templ = (fs::temp_directory_path() / "kv4-test-XXXXXX").string();
  // mkdtemp replaces the six X characters in place, so templ then names the created folder.
  if (::mkdtemp(templ.data()) == nullptr) {
    throw std::runtime_error("mkdtemp failed");
  }
  folder_ = templ;
  // Run spawns this copy, not the original.
  fs::copy_file(KV4_PATH, folder_ / "kv4");
  write("zyl59.ini", "SRC=" + folder_.string() + "/\r\n");
}

Kv4Folder::~Kv4Folder() {
  // Setting ZYL59_KEEP_TEST_FOLDERS to any value leaves the folder on disk; removal errors go into
  // ec, so the destructor never throws.
  if (std::getenv("ZYL59_KEEP_TEST_FOLDERS") == nullptr) {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
}

void Kv4Folder::write(const std::string& name, const std::string& contents) {
  const fs::path p = folder_ / name;
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << contents;
}

namespace {

// A clean compilation leaves a listing that a person keys word by word:
// every listing in the folder must key as written.
void expect_keyable_listings(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    // The comparison is case-sensitive: only files ending exactly in ".SOA" are checked.
    if (entry.path().extension() != ".SOA") {
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string listing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& fault : keying_faults(listing)) {
      ADD_FAILURE() << entry.path().filename() << " cannot be keyed as written: " << fault;
    }
  }
}

}  // namespace

Kv4Result Kv4Folder::run(const std::vector<std::string>& args, const std::string& keys,
                         const std::map<std::string, std::string>& env) {
  Kv4Result result;
  result.folder = folder_;
  write("keys.txt", keys);
  const fs::path screen = folder_ / "screen.txt";
  const fs::path err = folder_ / "stderr.txt";
  // The old screen file is removed so that a run writing none cannot leave an earlier run's screen
  // to be parsed.
  fs::remove(screen);

  std::map<std::string, std::string> vars;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string kv(*e);
    const auto eq = kv.find('=');
    if (eq != std::string::npos) {
      vars[kv.substr(0, eq)] = kv.substr(eq + 1);
    }
  }
  // Parent variables come first, then the headless console settings, then the caller's map, so the
  // caller's entries win over both.
  vars["ZYL59_CONSOLE"] = "headless";
  vars["ZYL59_SCREEN"] = screen.string();
  // Sound goes to OpenAL Soft's null driver unless the environment already picks a driver or a
  // config.
  if (vars.count("ALSOFT_DRIVERS") == 0 && vars.count("ALSOFT_CONF") == 0) {
    vars["ALSOFT_DRIVERS"] = "null";
  }
  // Dropped from the inherited set; a caller's env entry can still set it again below.
  vars.erase("SYSTEMROOT");
  for (const auto& [k, v] : env) {
    // "<unset>" removes a variable rather than setting it, so {"ZYL59_CONSOLE", "<unset>"} drops
    // the headless setting.
    if (v == "<unset>") {
      vars.erase(k);
    } else {
      vars[k] = v;
    }
  }
  std::vector<std::string> env_text;
  for (const auto& [k, v] : vars) {
    env_text.push_back(k + "=" + v);
  }
  // envp points into env_text's strings, which must stay alive until posix_spawn has copied them.
  std::vector<char*> envp;
  for (auto& s : env_text) {
    envp.push_back(s.data());
  }
  envp.push_back(nullptr);

  // argv[0] is the full path of the copy, which posix_spawn also takes as the file to run;
  // posix_spawn does not search PATH.
  std::vector<std::string> argv_text = {(folder_ / "kv4").string()};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& s : argv_text) {
    argv.push_back(s.data());
  }
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, descriptor 0 becomes keys.txt and descriptor 2 becomes stderr.txt; standard
  // output is inherited.
  posix_spawn_file_actions_addopen(&actions, 0, (folder_ / "keys.txt").c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // Only a failed spawn throws; a kv4 that starts and then fails shows up in the status.
  if (rc != 0) {
    throw std::runtime_error("posix_spawn failed");
  }
  int wstatus = 0;
  ::waitpid(pid, &wstatus, 0);
  // A child ended by a signal gets status -1.
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  result.stderr_text = result.file("stderr.txt");
  // Each keying fault adds a non-fatal test failure, and the run's result is still returned.
  if (result.status == 0) {
    expect_keyable_listings(folder_);
  }

  std::ifstream in(screen, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  // The dump holds three equal blocks. With 75 lines, n is 25, and row i pairs lines i, 25+i and
  // 50+i. Lines left over after dividing by three are ignored, and a missing file gives no rows.
  const size_t n = lines.size() / 3;
  for (size_t i = 0; i < n; ++i) {
    result.rows.push_back(lines[i]);
    result.foreground.push_back(lines[n + i]);
    result.background.push_back(lines[2 * n + i]);
  }
  return result;
}

std::string crlf_lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) {
    s += l + "\r\n";
  }
  return s;
}

std::string read_crlf_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file records a non-fatal failure and reads as "".
  EXPECT_TRUE(in.good()) << path;
  std::ostringstream text;
  text << in.rdbuf();
  std::string crlf;
  for (char c : text.str()) {
    // A CR goes before every LF, so "a\nb" becomes "a\r\nb"; a final line without an LF gets no
    // line end.
    if (c == '\n') {
      crlf += '\r';
    }
    crlf += c;
  }
  return crlf;
}

}  // namespace zyl59::test
