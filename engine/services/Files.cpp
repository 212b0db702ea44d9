/*
 * Maps resource names to paths and does whole-file reads, replacing writes and folder creation on
 * them. Reads go through resolve(), which tries the search folders in order and falls back to the
 * root; writes, removal and folder creation take the path exactly as given. The mutex guards the
 * root, search entries and writable path, and is held just long enough to copy or change them.
 */
#include "engine/services/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/base/Log.h"
#include "engine/services/TempFiles.h"

namespace engine {
namespace {

bool isAbsolute(const std::string& name) { return !name.empty() && name[0] == '/'; }

std::string withSlash(std::string path) {
  // An empty path stays empty, so an unset root doesn't turn into "/".
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

bool isRegularFile(const std::string& path) {
  struct stat st;
  // stat follows symbolic links, so a link to a regular file passes and a folder doesn't.
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeFully(int fd, const void* data, std::size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    // write may take just part of the data, so p and size move on by what it took. An interrupted
    // call is retried, while a result of 0 counts as failure to keep the loop from spinning.
    ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

Files& Files::shared() {
  static Files* files = new Files();  // kept until exit: workers may still read it while statics go
  return *files;
}

void Files::setResourceRoot(const std::string& root) {
  std::lock_guard<std::mutex> lock(_mutex);
  _root = withSlash(root);
}

std::string Files::resourceRoot() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _root;
}

void Files::setSearchPaths(const std::vector<std::string>& paths) {
  std::lock_guard<std::mutex> lock(_mutex);
  _searchPaths = paths;
}

void Files::addSearchPath(const std::string& path, bool front) {
  std::lock_guard<std::mutex> lock(_mutex);
  if (front)
    _searchPaths.insert(_searchPaths.begin(), path);
  else
    _searchPaths.push_back(path);
}

std::string Files::folderOf(const std::string& entry) const {
  // Takes no lock, because a std::mutex can't be locked twice by one thread. With root "/app/",
  // "res" gives "/app/res/".
  return collapseSlashes(withSlash(isAbsolute(entry) ? entry : _root + entry));
}

std::vector<std::string> Files::searchPaths() const {
  std::lock_guard<std::mutex> lock(_mutex);
  std::vector<std::string> out;
  // Joined with the root at each call, so changing the root later also moves the relative entries.
  for (auto& entry : _searchPaths) out.push_back(folderOf(entry));
  return out;
}

void Files::setWritablePath(const std::string& path) {
  std::lock_guard<std::mutex> lock(_mutex);
  _writable = withSlash(path);
}

std::string Files::writablePath() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _writable;
}

std::string Files::resolve(const std::string& name) const {
  if (isAbsolute(name)) return collapseSlashes(name);
  std::vector<std::string> folders;
  std::string root;
  {
    std::lock_guard<std::mutex> lock(_mutex);
    // Copied under the lock so that the disk checks below run without it and don't hold up other
    // threads.
    for (auto& entry : _searchPaths) folders.push_back(folderOf(entry));
    root = _root;
  }
  for (auto& folder : folders) {
    std::string candidate = collapseSlashes(folder + name);
    if (isRegularFile(candidate)) return candidate;
  }
  // A name found nowhere still gets a path, so a result is no proof that the file exists.
  return collapseSlashes(root + name);
}

bool Files::exists(const std::string& name) const { return !name.empty() && isRegularFile(resolve(name)); }

bool Files::readAll(const std::string& name, std::vector<std::uint8_t>& out, std::size_t maxBytes) const {
  out.clear();
  if (name.empty()) return false;
  std::string path = resolve(name);
  if (!isRegularFile(path)) return false;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  // Room for the whole file at once: a data file of megabytes would otherwise be copied as the buffer grows.
  struct stat st;
  // The size is just a hint for reserving; the loop applies maxBytes to what is really read, so a
  // file that grows meanwhile is still refused.
  if (::fstat(::fileno(f), &st) == 0 && st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) <= maxBytes)
    out.reserve(static_cast<std::size_t>(st.st_size));
  std::uint8_t chunk[64 * 1024];
  bool ok = true;
  while (ok) {
    std::size_t n = std::fread(chunk, 1, sizeof chunk, f);
    if (n == 0) {
      // A count of 0 means either the end or an error, and ferror tells them apart.
      ok = !std::ferror(f);
      break;
    }
    // A file of exactly maxBytes passes; one byte more fails.
    if (out.size() + n > maxBytes) {
      Log::logf(LogLevel::Warn, "engine", "files: %s is larger than %zu bytes", path.c_str(), maxBytes);
      ok = false;
    } else {
      out.insert(out.end(), chunk, chunk + n);
    }
  }
  std::fclose(f);
  if (!ok) out.clear();
  return ok;
}

bool Files::readText(const std::string& name, std::string& out, std::size_t maxBytes) const {
  std::vector<std::uint8_t> bytes;
  bool ok = readAll(name, bytes, maxBytes);
  out.assign(bytes.begin(), bytes.end());
  return ok;
}

bool Files::writeAtomic(const std::string& path, const void* data, std::size_t size) const {
  if (path.empty() || path.back() == '/') return false;
  // A run killed mid-write leaves its temporary beside the file; the first write here in this run clears them.
  std::size_t slash = path.rfind('/');
  // "save/a.dat" sweeps "save/"; a bare name lies in the current folder.
  TempFiles::sweepOnce(slash == std::string::npos ? "." : path.substr(0, slash + 1));
  std::string temp;
  int fd = TempFiles::create(path, &temp);
  if (fd < 0) {
    Log::logf(LogLevel::Warn, "engine", "files: cannot create %s", temp.c_str());
    return false;
  }
  // The data must reach the disk before the rename, or a power cut could leave the final name on
  // an incomplete file.
  bool ok = writeFully(fd, data, size) && ::fsync(fd) == 0;
  // close stands on the left so that it runs even after a failed write, and its own error still
  // counts.
  ok = (::close(fd) == 0) && ok;
  ok = ok && std::rename(temp.c_str(), path.c_str()) == 0;
  // A failure up to here leaves any earlier file at path as it was.
  if (!ok) {
    ::unlink(temp.c_str());
    Log::logf(LogLevel::Warn, "engine", "files: cannot write %s", path.c_str());
  }
  return ok;
}

bool Files::writeAtomic(const std::string& path, const std::string& bytes) const {
  return writeAtomic(path, bytes.data(), bytes.size());
}

bool Files::writeAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes) const {
  return writeAtomic(path, bytes.data(), bytes.size());
}

bool Files::remove(const std::string& path) const { return !path.empty() && ::unlink(path.c_str()) == 0; }

bool Files::makeDirs(const std::string& path) const {
  if (path.empty()) return false;
  std::string partial;
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    // Walks the growing prefixes: "/a/b" gives "/a", then "/a/b". Starting at pos + 1 steps past
    // the leading slash and past each slash already handled.
    std::size_t slash = path.find('/', pos + 1);
    partial = path.substr(0, slash);
    pos = slash;
    if (partial.empty() || partial.back() == '/' || isDirectory(partial)) continue;
    // Another thread or process may create the folder after the check above, so EEXIST is
    // accepted; the final test catches a plain file in its place.
    if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return isDirectory(path);
}

bool Files::isPlainRelative(const std::string& name) {
  if (name.empty() || name[0] == '/') return false;
  if (name.find('\\') != std::string::npos || name.find('\0') != std::string::npos) return false;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    // Whole components are compared, so "a/../b" is refused while "a..b" passes.
    if (name.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

std::string Files::collapseSlashes(const std::string& path) {
  std::string out;
  out.reserve(path.size());
  for (char c : path) {
    // "//a///b" becomes "/a/b".
    if (c == '/' && !out.empty() && out.back() == '/') continue;
    out += c;
  }
  return out;
}

}  // namespace engine
