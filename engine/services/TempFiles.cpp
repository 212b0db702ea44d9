/*
 * Names and creates temporary files that carry their process id, and deletes those whose process
 * is gone. nameFor writes the name format and isStale parses it, so the two must change together.
 * create tries names from nameFor until one is unused; sweep walks a folder and removes the
 * regular files isStale accepts; sweepOnce limits that to one sweep per folder string.
 */
#include "engine/services/TempFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <set>

#include "engine/base/Log.h"

namespace engine {
namespace {

const char kMark[] = ".tmp.";

bool allDigits(const std::string& text, std::size_t begin, std::size_t end) {
  // Eighteen digits always fit a 64-bit long, whose largest value has nineteen, so std::stol in
  // isStale stays in range there.
  if (begin >= end || end - begin > 18) return false;
  for (std::size_t i = begin; i < end; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

// Where the counter ends: at the end of the name or before an extension of letters and digits.
std::size_t counterEnd(const std::string& name, std::size_t begin) {
  std::size_t dot = name.find('.', begin);
  if (dot == std::string::npos) return name.size();
  if (dot + 1 >= name.size()) return std::string::npos;
  for (std::size_t i = dot + 1; i < name.size(); ++i)
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return std::string::npos;
  return dot;
}

bool processRuns(long pid) {
  if (pid <= 0) return true;  // no process of ours: not ours to remove
  if (pid == static_cast<long>(::getpid())) return true;
  // Signal 0 delivers nothing and only probes. Only ESRCH means the process is gone; EPERM, for
  // example, means it runs under another user.
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

}  // namespace

std::string TempFiles::nameFor(const std::string& target, const std::string& extension) {
  static std::atomic<unsigned> counter{0};
  return target + kMark + std::to_string(static_cast<long>(::getpid())) + "." + std::to_string(counter++) + extension;
}

int TempFiles::create(const std::string& target, std::string* temp, const std::string& extension) {
  // Another process of the same id may have left one of this name: try the next.
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temp = nameFor(target, extension);
    // O_EXCL makes an existing name fail with EEXIST, the one error that leads to another attempt;
    // other errors return -1 at once.
    int fd = ::open(temp->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool TempFiles::isStale(const std::string& fileName) {
  // The last mark is used, since the target's own name may contain one. In "a.zip.tmp.123.4.zip"
  // the mark is at 5, the process id spans 10 to 12, the dot is at 13 and the counter 4 ends at
  // 15.
  std::size_t mark = fileName.rfind(kMark);
  if (mark == std::string::npos || mark == 0) return false;
  std::size_t pidBegin = mark + sizeof kMark - 1;
  std::size_t dot = fileName.find('.', pidBegin);
  if (dot == std::string::npos || !allDigits(fileName, pidBegin, dot)) return false;
  std::size_t end = counterEnd(fileName, dot + 1);
  if (end == std::string::npos || !allDigits(fileName, dot + 1, end)) return false;
  return !processRuns(std::stol(fileName.substr(pidBegin, dot - pidBegin)));
}

std::size_t TempFiles::sweep(const std::string& folder, bool recursive) {
  namespace fs = std::filesystem;
  std::size_t removed = 0;
  std::error_code error;
  auto visit = [&](const fs::directory_entry& entry) {
    // A separate error code, so that a file that cannot be examined or removed does not end the
    // walk, which stops on error.
    std::error_code e;
    if (!entry.is_regular_file(e) || entry.is_symlink(e)) return;
    if (!isStale(entry.path().filename().string())) return;
    if (fs::remove(entry.path(), e)) ++removed;
  };
  if (recursive) {
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) visit(*it);
  } else {
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) visit(*it);
  }
  if (removed > 0) Log::logf(LogLevel::Info, "engine", "files: %zu stale temporary files removed", removed);
  return removed;
}

void TempFiles::sweepOnce(const std::string& folder) {
  static std::mutex mutex;
  static auto* swept = new std::set<std::string>();  // kept until exit
  {
    std::lock_guard<std::mutex> lock(mutex);
    // The lock covers only the set, not the sweep, so a second caller may return while the first
    // is still sweeping.
    if (!swept->insert(folder).second) return;
  }
  sweep(folder, false);
}

}  // namespace engine
