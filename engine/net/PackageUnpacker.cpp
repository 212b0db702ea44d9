/*
 * Extracts a zip archive into a root folder in two passes over its directory. The first writes
 * nothing and turns the whole archive away for one bad name, encrypted entry or declared total
 * past the cap; the second makes the folders and writes the files. Each file is filled under a
 * temporary name and renamed into place, so a failure midway leaves the files finished before it
 * in their new state. The stop flag is polled between entries and between chunks, and the reason
 * for a failure is kept for the caller's log.
 */
#include "engine/net/PackageUnpacker.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unzip.h>

#include <cerrno>
#include <cstdio>

#include "engine/services/Files.h"
#include "engine/services/TempFiles.h"

namespace engine {
namespace {

constexpr std::size_t kChunkBytes = 8192;

// The name as the file system reads it under the root: without empty and "." components, so that
// "./settings.json" and "a//b" are seen for what they are.
std::string resolvedName(const std::string& name) {
  std::string out;
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    // "./a//b/" comes out as "a/b": the "." and the empty pieces around extra slashes add nothing.
    if (end > start && name.compare(start, end - start, ".") != 0) {
      if (!out.empty()) out += '/';
      out.append(name, start, end - start);
    }
    start = end + 1;
  }
  return out;
}

bool protectedName(const std::string& entry, const std::vector<std::string>& names) {
  const std::string name = resolvedName(entry);
  for (const auto& p : names) {
    if (p.empty() || name.compare(0, p.size(), p) != 0) continue;
    // The name itself and names derived from it ("settings.json.bad", "quenrill.db-journal", "x.db/").
    if (name.size() == p.size()) return true;
    // A longer name that merely starts alike is allowed: with "x.db" protected, "x.dbase" passes
    // while "x.db-wal" is refused.
    char next = name[p.size()];
    if (next == '.' || next == '-' || next == '/') return true;
  }
  return false;
}

// write() may take fewer bytes than asked, so the loop moves on by what was taken. An interrupted
// call is repeated; a result of 0 counts as failure, which keeps the loop from spinning.
bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Reads the current entry's name; false when it does not fit or the archive is unreadable.
bool currentName(unzFile zip, std::string* name, unz_file_info64* info) {
  char buffer[PackageUnpacker::kMaxNameBytes + 1] = {};
  if (unzGetCurrentFileInfo64(zip, info, buffer, sizeof buffer, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
  // The archive states the full length even when the name did not fit the buffer, so the copy is
  // clamped here and checkNames() judges the length by info, not by the shortened string.
  // Assigning by length also keeps an embedded NUL visible to the name check.
  std::size_t size = info->size_filename;
  name->assign(buffer, size > PackageUnpacker::kMaxNameBytes ? PackageUnpacker::kMaxNameBytes : size);
  return true;
}

}  // namespace

PackageUnpacker::PackageUnpacker(std::string root, std::vector<std::string> protectedNames)
    : _root(std::move(root)), _protected(std::move(protectedNames)) {
  if (!_root.empty() && _root.back() != '/') _root += '/';
}

bool PackageUnpacker::acceptableName(const std::string& name, const std::vector<std::string>& protectedNames) {
  if (name.size() > kMaxNameBytes || !Files::isPlainRelative(name)) return false;
  return !protectedName(name, protectedNames);
}

PackageUnpacker::Result PackageUnpacker::fail(Result result, const std::string& why) {
  _failure = why;
  return result;
}

PackageUnpacker::Result PackageUnpacker::unpack(const std::string& zipPath, const std::atomic<bool>& stop) {
  _failure.clear();
  unzFile zip = unzOpen64(zipPath.c_str());
  if (!zip) return fail(Result::Broken, "not a zip archive");
  Result result = checkNames(zip);
  if (result == Result::Done) result = writeEntries(zip, stop);
  unzClose(zip);
  return result;
}

// The handle is passed as void* so that the header needs no minizip include.
PackageUnpacker::Result PackageUnpacker::checkNames(void* handle) {
  unzFile zip = handle;
  unz_global_info64 global;
  if (unzGetGlobalInfo64(zip, &global) != UNZ_OK) return fail(Result::Broken, "unreadable archive directory");
  if (global.number_entry == 0) return Result::Done;
  std::uint64_t declared = 0;
  int step = unzGoToFirstFile(zip);
  while (step == UNZ_OK) {
    unz_file_info64 info;
    std::string name;
    if (!currentName(zip, &name, &info)) return fail(Result::Broken, "unreadable entry");
    if (info.size_filename > kMaxNameBytes) return fail(Result::Refused, "entry name too long");
    if (!acceptableName(name, _protected)) return fail(Result::Refused, "entry refused: " + name);
    if (info.flag & 1) return fail(Result::Broken, "encrypted entry: " + name);
    declared += info.uncompressed_size;
    // Three entries declared at 400 MiB each fail at the third, as 1200 MiB is past the 1024 MiB
    // cap. These sizes are only what the archive states; writeFile() counts the real bytes against
    // the same cap.
    if (declared > kMaxUnpackedBytes) return fail(Result::Broken, "archive unpacks past the size cap");
    step = unzGoToNextFile(zip);
  }
  // The loop also ends on a read error. Only the end-of-list code shows that each entry was looked
  // at.
  if (step != UNZ_END_OF_LIST_OF_FILE) return fail(Result::Broken, "unreadable entry");
  return Result::Done;
}

PackageUnpacker::Result PackageUnpacker::writeEntries(void* handle, const std::atomic<bool>& stop) {
  unzFile zip = handle;
  // An empty path makes just the root, which files without a folder part need, since writeFile()
  // calls makeFolders() only for names with a slash.
  if (!makeFolders("")) return fail(Result::WriteFailed, "storage folder cannot be made");
  // One running total for all files, so the cap holds for the archive and not for each entry.
  std::uint64_t total = 0;
  int step = unzGoToFirstFile(zip);
  while (step == UNZ_OK) {
    if (stop.load()) return fail(Result::Stopped, "stopped");
    unz_file_info64 info;
    std::string name;
    if (!currentName(zip, &name, &info)) return fail(Result::Broken, "unreadable entry");
    // A trailing slash marks a folder entry in a zip.
    if (name.back() == '/') {
      if (!makeFolders(name)) return fail(Result::WriteFailed, "folder cannot be made: " + name);
    } else {
      Result r = writeFile(zip, name, &total, stop);
      if (r != Result::Done) return r;
    }
    step = unzGoToNextFile(zip);
  }
  if (step != UNZ_END_OF_LIST_OF_FILE && step != UNZ_OK) return fail(Result::Broken, "unreadable entry");
  return Result::Done;
}

PackageUnpacker::Result PackageUnpacker::writeFile(void* handle, const std::string& name, std::uint64_t* total,
                                                   const std::atomic<bool>& stop) {
  unzFile zip = handle;
  // An archive need not list a folder before the files in it, or at all, so the parents are made
  // here: "a/b/c.txt" asks for "a/b/".
  std::size_t slash = name.rfind('/');
  if (slash != std::string::npos && !makeFolders(name.substr(0, slash + 1))) {
    return fail(Result::WriteFailed, "folder cannot be made for " + name);
  }
  if (unzOpenCurrentFile(zip) != UNZ_OK) return fail(Result::Broken, "entry cannot be opened: " + name);
  std::string target = _root + name;
  std::string temp;
  int fd = TempFiles::create(target, &temp);
  if (fd < 0) {
    unzCloseCurrentFile(zip);
    return fail(Result::WriteFailed, "file cannot be created: " + name);
  }
  // From here on a failure breaks out of the loop instead of returning, because the entry, the
  // descriptor and the temporary file are all settled below.
  Result result = Result::Done;
  char chunk[kChunkBytes];
  for (;;) {
    if (stop.load()) {
      result = fail(Result::Stopped, "stopped");
      break;
    }
    int n = unzReadCurrentFile(zip, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      result = fail(Result::Broken, "entry cannot be read: " + name);
      break;
    }
    *total += static_cast<std::uint64_t>(n);
    // Checked before the chunk is written, so an entry that unpacks to more than it declared stops
    // here.
    if (*total > kMaxUnpackedBytes) {
      result = fail(Result::Broken, "archive unpacks past the size cap");
      break;
    }
    if (!writeAll(fd, chunk, static_cast<std::size_t>(n))) {
      result = fail(Result::WriteFailed, "file cannot be written: " + name);
      break;
    }
  }
  // Closing a fully read entry compares its CRC, so damaged data is found before the rename. A
  // failure from the loop keeps its own reason.
  if (unzCloseCurrentFile(zip) != UNZ_OK && result == Result::Done) {
    result = fail(Result::Broken, "entry fails its check: " + name);
  }
  bool closed = ::fchmod(fd, 0644) == 0;
  // close() stands on the left so that it runs even when fchmod() failed. It can also report a
  // write error that came late.
  closed = ::close(fd) == 0 && closed;
  if (result == Result::Done && !closed) result = fail(Result::WriteFailed, "file cannot be written: " + name);
  struct stat st;
  // lstat() does not follow links, and rename() replaces a link itself, so a link at the target is
  // not written through. A folder there gets its own message.
  if (result == Result::Done && ::lstat(target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    result = fail(Result::WriteFailed, "a folder is in the way of " + name);
  }
  if (result == Result::Done && std::rename(temp.c_str(), target.c_str()) != 0) {
    result = fail(Result::WriteFailed, "file cannot be written: " + name);
  }
  if (result != Result::Done) ::unlink(temp.c_str());
  return result;
}

bool PackageUnpacker::makeFolders(const std::string& relative) {
  // Walks the root, then each component; a symbolic link or a file in the way is refused, so nothing escapes.
  std::string path = _root.size() > 1 ? _root.substr(0, _root.size() - 1) : _root;
  std::size_t start = 0;
  bool isRoot = true;
  for (;;) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0) {
      // The root itself may be a link to the real folder; nothing beneath it may.
      bool folder = S_ISDIR(st.st_mode) || (isRoot && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
      if (!folder) return false;
    } else {
      // Only a missing component is created; another error, such as a denied search, ends the
      // walk.
      if (errno != ENOENT) return false;
      if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
      // The process's file-creation mask is left alone; the folder gets its mode here.
      if (::chmod(path.c_str(), 0755) != 0) return false;
    }
    isRoot = false;
    while (start < relative.size() && relative[start] == '/') ++start;
    if (start >= relative.size()) return true;
    std::size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    // With root "/data/" and "a/b/" the rounds look at "/data", "/data/a" and "/data/a/b" in turn,
    // so each parent is settled before its child.
    path += "/" + relative.substr(start, end - start);
    start = end;
  }
}

}  // namespace engine
