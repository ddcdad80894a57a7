/*
 * Provides numbered files and other file-system services over std::filesystem, stdio and POSIX
 * calls. Every name goes through resolve, which also corrects letter case component by component.
 * A file opened for reading is read whole into memory and served line by line from a position. A
 * file opened for writing stays an open FILE handle in writers_ until close. Failures are mapped
 * from errno to RuntimeFailure numbers, and open_failure tells a missing directory from a missing
 * file.
 */
#include "console/files.h"

#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "console/failures.h"

namespace zyl59::console {

namespace fs = std::filesystem;

namespace {

char fold(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

bool same_without_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (fold(a[i]) != fold(b[i])) {
      return false;
    }
  }
  return true;
}

bool wildcard_match(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) {
    return name.empty();
  }
  if (pattern[0] == '*') {
    for (std::size_t k = 0; k <= name.size(); ++k) {
      if (wildcard_match(pattern.substr(1), name.substr(k))) {
        return true;
      }
    }
    return false;
  }
  if (name.empty()) {
    return false;
  }
  if (pattern[0] != '?' && fold(pattern[0]) != fold(name[0])) {
    return false;
  }
  return wildcard_match(pattern.substr(1), name.substr(1));
}

// The failure for a file that could not be opened, found by looking at why.
int open_failure(const fs::path& path, int err, bool reading) {
  // When the parent directory is missing, the path is at fault: failure 76 even for reading. With
  // the parent present, a missing file to read is 53.
  if (err == ENOENT) {
    std::error_code ec;
    const fs::path parent = path.parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec)) {
      return failure::kPathNotFound;
    }
    return reading ? failure::kFileNotFound : failure::kPathNotFound;
  }
  return failure_for_errno(err, reading);
}

}  // namespace

int failure_for_errno(int err, bool reading) {
  switch (err) {
    case ENOENT:
      return reading ? failure::kFileNotFound : failure::kPathNotFound;
    case ENOTDIR:
      return failure::kPathNotFound;
    case EACCES:
    case EPERM:
      return failure::kPermission;
    case EISDIR:
    case EROFS:
    case ELOOP:
    case ETXTBSY:
    case EBUSY:
      return failure::kPathAccess;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      return failure::kBadFileName;
    case ENOSPC:
    case EDQUOT:
      return failure::kDiskFull;
    default:
      return failure::kIoError;
  }
}

Files::Files(fs::path base) : base_(std::move(base)) {}

Files::~Files() { close_all(); }

fs::path Files::resolve(std::string_view name) const {
  std::string text(name);
  std::replace(text.begin(), text.end(), '\\', '/');
  fs::path given(text);
  fs::path full = given.is_absolute() ? given : base_ / given;
  // Walk the components; take a component in the case it exists in when it
  // does not exist as written.
  fs::path out;
  std::error_code ec;
  // A component is kept as written when it exists, when it is a root, ".", ".." or empty, or when
  // the path so far is no directory. Otherwise the directory is scanned and the first name equal
  // without case replaces it. So data/File.TXT becomes data/file.txt when only the latter exists;
  // with no match, the written form is kept.
  for (const fs::path& part : full) {
    const fs::path next = out / part;
    if (part == "/" || part == "." || part == ".." || part.empty() || fs::exists(next, ec) ||
        !fs::is_directory(out.empty() ? fs::path(".") : out, ec)) {
      out = next;
      continue;
    }
    fs::path found;
    for (fs::directory_iterator it(out, ec), end; !ec && it != end; it.increment(ec)) {
      if (same_without_case(it->path().filename().string(), part.string())) {
        found = it->path();
        break;
      }
    }
    out = found.empty() ? next : found;
  }
  return out;
}

std::FILE* Files::open_file(int number, std::string_view name, bool reading) {
  if (name.empty()) {
    throw RuntimeFailure(failure::kBadFileName);
  }
  // Whatever this number had open is closed first, so its pending writes are flushed even when the
  // new open then fails.
  close(number);
  const fs::path path = resolve(name);
  std::error_code ec;
  // A directory is refused before fopen, so a directory name is failure 75 for reading and writing
  // alike.
  if (fs::is_directory(path, ec)) {
    throw RuntimeFailure(failure::kPathAccess);
  }
  std::FILE* f = std::fopen(path.c_str(), reading ? "rb" : "wb");
  if (f == nullptr) {
    throw RuntimeFailure(open_failure(path, errno, reading));
  }
  return f;
}

void Files::open_read(int number, std::string_view name) {
  std::FILE* f = open_file(number, name, true);
  Reader r;
  char buf[65536];
  std::size_t got = 0;
  // The whole file is read into memory in 64 KiB chunks. A read error is failure 57, and the
  // number then stays closed, since open_file already closed it.
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) {
    r.data.append(buf, got);
  }
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) {
    throw RuntimeFailure(failure::kIoError);
  }
  readers_[number] = std::move(r);
}

void Files::open_write(int number, std::string_view name) {
  writers_[number] = open_file(number, name, false);
}

bool Files::is_open(int number) const {
  return readers_.count(number) != 0 || writers_.count(number) != 0;
}

std::string Files::read_line(int number) {
  auto it = readers_.find(number);
  if (it == readers_.end()) {
    throw RuntimeFailure(failure::kIllegalCall);
  }
  Reader& r = it->second;
  // Reading once pos has reached the end is failure 62, so callers consult at_end first.
  if (r.pos >= r.data.size()) {
    throw RuntimeFailure(failure::kPastEnd);
  }
  // A line ends at the first CR or LF, and a CR followed directly by LF is taken as one line end.
  // A last line without a line end runs to the end of the data.
  const std::size_t end = r.data.find_first_of("\r\n", r.pos);
  std::string line;
  if (end == std::string::npos) {
    line = r.data.substr(r.pos);
    r.pos = r.data.size();
  } else {
    line = r.data.substr(r.pos, end - r.pos);
    r.pos = end + 1;
    if (r.data[end] == '\r' && r.pos < r.data.size() && r.data[r.pos] == '\n') {
      ++r.pos;
    }
  }
  return line;
}

bool Files::at_end(int number) const {
  auto it = readers_.find(number);
  if (it == readers_.end()) {
    throw RuntimeFailure(failure::kIllegalCall);
  }
  return it->second.pos >= it->second.data.size();
}

void Files::write(int number, std::string_view text, bool line_end) {
  auto it = writers_.find(number);
  if (it == writers_.end()) {
    throw RuntimeFailure(failure::kIllegalCall);
  }
  std::FILE* f = it->second;
  // Line ends are written as CR LF. A short write maps ENOSPC and EDQUOT to failure 61 and any
  // other error to 57.
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  if (ok && line_end) {
    ok = std::fwrite("\r\n", 1, 2, f) == 2;
  }
  if (!ok) {
    const int err = errno;
    throw RuntimeFailure(err == ENOSPC || err == EDQUOT ? failure::kDiskFull : failure::kIoError);
  }
}

void Files::close(int number) {
  readers_.erase(number);
  auto it = writers_.find(number);
  if (it == writers_.end()) {
    return;
  }
  std::FILE* f = it->second;
  // The entry is erased before flushing, so the number is closed even when this call throws, and
  // close_all's loop always advances.
  writers_.erase(it);
  // errno is cleared before each call so each error belongs to its own step; a flush error takes
  // precedence over a close error.
  errno = 0;
  const bool flushed = std::fflush(f) == 0;
  const int flush_err = errno;
  errno = 0;
  const bool closed = std::fclose(f) == 0;
  const int err = flushed ? errno : flush_err;
  if (!flushed || !closed) {
    throw RuntimeFailure(err == ENOSPC || err == EDQUOT ? failure::kDiskFull : failure::kIoError);
  }
}

// Each failure is caught so that every writer still gets closed; only the overall outcome is
// reported.
bool Files::close_all() noexcept {
  bool ok = true;
  readers_.clear();
  while (!writers_.empty()) {
    try {
      close(writers_.begin()->first);
    } catch (const RuntimeFailure&) {
      ok = false;
    }
  }
  return ok;
}

void Files::remove(std::string_view name) {
  const fs::path path = resolve(name);
  // A failed delete is mapped like a failed open for reading: a missing file is 53, a missing
  // directory 76.
  if (::remove(path.c_str()) != 0) {
    throw RuntimeFailure(open_failure(path, errno, true));
  }
}

void Files::rename(std::string_view from, std::string_view to) {
  const fs::path a = resolve(from);
  const fs::path b = resolve(to);
  // Errors are mapped against the source path, so a missing source is 53.
  if (::rename(a.c_str(), b.c_str()) != 0) {
    throw RuntimeFailure(open_failure(a, errno, true));
  }
}

unsigned long long free_disk_space(const fs::path& path) {
  struct statvfs st {};
  if (::statvfs(path.c_str(), &st) != 0) {
    return 0;
  }
  // f_bavail counts the blocks free to unprivileged users, in units of f_frsize. A failing statvfs
  // reports 0 bytes.
  return static_cast<unsigned long long>(st.f_bavail) * st.f_frsize;
}

std::vector<DirectoryEntry> list_matching(const fs::path& dir, std::string_view pattern) {
  std::vector<DirectoryEntry> out;
  std::error_code ec;
  // A directory error ends the scan quietly, so a missing or unreadable directory yields an empty
  // list.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (wildcard_match(pattern, name)) {
      std::error_code ec2;
      out.push_back({name, it->is_directory(ec2)});
    }
  }
  // Names are compared after folding, so case does not decide the order. Names differing only in
  // case compare equal, and std::sort keeps no particular order among them.
  std::sort(out.begin(), out.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) {
              std::string x = a.name;
              std::string y = b.name;
              std::transform(x.begin(), x.end(), x.begin(), fold);
              std::transform(y.begin(), y.end(), y.begin(), fold);
              return x < y;
            });
  return out;
}

}  // namespace zyl59::console
