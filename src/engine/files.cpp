/*
 * Turns asset names into paths through an ordered list of folders, and reads or writes whole
 * files. The Files methods form a chain: readBytes goes through readText, which goes through
 * fullPath and findPath before the file is opened. The free functions take ready paths and don't
 * consult the search list. Lookup and I/O failures come back as an empty path, nullopt or false,
 * so callers have to test the result.
 */
#include "engine/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/log.h"

namespace engine {
namespace fs = std::filesystem;

Files& Files::get() {
  static Files files;
  return files;
}

void Files::setSearchPaths(std::vector<fs::path> paths) { paths_ = std::move(paths); }

void Files::addSearchPath(fs::path path, bool front) {
  if (front) {
    paths_.insert(paths_.begin(), std::move(path));
  } else {
    paths_.push_back(std::move(path));
  }
}

std::string Files::findPath(std::string_view name) const {
  // Joining an empty name to a folder would name the folder itself, which exists, so an empty name
  // is refused before the search.
  if (name.empty()) return {};
  std::error_code ec;
  const fs::path asked(name);
  if (asked.is_absolute()) return fs::exists(asked, ec) ? asked.string() : std::string();
  for (const fs::path& dir : paths_) {
    fs::path candidate = dir / asked;
    if (fs::exists(candidate, ec)) return candidate.string();
  }
  return {};
}

std::string Files::fullPath(std::string_view name) const {
  std::string found = findPath(name);
  if (found.empty()) reportMissing("file", name);
  return found;
}

std::optional<std::string> Files::readText(std::string_view name) const {
  std::string path = fullPath(name);
  // fullPath has already reported the missing name; a file that is found but can't be opened also
  // gives nullopt, without that report.
  if (path.empty()) return std::nullopt;
  return readWholeFile(path);
}

std::optional<std::vector<std::uint8_t>> Files::readBytes(std::string_view name) const {
  std::optional<std::string> text = readText(name);
  if (!text) return std::nullopt;
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

void Files::setWritableDir(fs::path dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) warn("cannot create the folder {}: {}", dir.string(), ec.message());
  writable_ = std::move(dir);
}

std::optional<std::string> readWholeFile(const fs::path& path) { return readFileStart(path, SIZE_MAX); }

std::optional<std::string> readFileStart(const fs::path& path, std::size_t most) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // The size the file gives is read in one go; it is only a hint (files under /proc say 0), so the reading goes
  // on to the end.
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(path, ec);
  std::size_t want = ec ? 0 : static_cast<std::size_t>(std::min<std::uintmax_t>(size, most));
  constexpr std::size_t kChunk = 1 << 16;
  std::string data;
  std::size_t got = 0;
  // A plain 1000-byte file is read in one pass: want is 1000, got reaches 1000, and peek finds the
  // end without growing the buffer. A file that claims size 0 but holds 300 bytes gets a
  // 65536-byte buffer, stops at the short read and is trimmed to 300. With most at 0 the loop is
  // skipped and the result is an empty string.
  while (got < most) {
    if (want <= got) want = got + std::min(kChunk, most - got);
    data.resize(want);
    in.read(data.data() + got, static_cast<std::streamsize>(want - got));
    got += static_cast<std::size_t>(in.gcount());
    if (!in || (got == want && in.peek() == std::char_traits<char>::eof())) break;
  }
  data.resize(got);
  // Reaching the end sets only the eof and fail bits; bad means a real read error, and the partial
  // data is dropped.
  if (in.bad()) return std::nullopt;
  return data;
}

namespace {

bool writeAll(int fd, std::string_view data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    // write may take only part of the data, so p and left advance by what was accepted; a call
    // interrupted by a signal is repeated.
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Makes a rename durable: the directory entry itself must reach the disk.
void syncDir(const fs::path& dir) {
  // A bare file name has an empty parent path, which stands for the current folder.
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool writeFileAtomic(const fs::path& path, std::string_view data) {
  // The process id keeps two running copies from sharing a temporary.
  const fs::path temp = path.string() + ".tmp-" + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    warn("cannot write {}: {}", path.string(), std::strerror(errno));
    return false;
  }
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete contents.
  bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
  // errno is saved at once because close, the logging and unlink may overwrite it; the first
  // failure is the one reported.
  int err = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    err = errno;
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    err = errno;
    ok = false;
  }
  if (!ok) {
    warn("cannot write {}: {}", path.string(), std::strerror(err));
    ::unlink(temp.c_str());
    return false;
  }
  syncDir(path.parent_path());
  return true;
}

}  // namespace engine
