/*
 * Keeps JSON values as files below one folder, so that a crash leaves either a file's old content
 * or its new one. A write fills a sibling ".tmp" file, syncs it and renames it over the target; a
 * read that does not yield a JSON object renames the file away and reports it. The sole state is
 * the folder path, and when it is empty reads find nothing and writes count as done.
 */
#include "devserver/src/world/StateStore.h"

#include "devserver/src/net/JsonText.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace devserver::world {

namespace {

constexpr int kStoredDepth = 64;
constexpr const char* kJson = ".json";

// One write call may take only part of the text, so the loop goes on from `done`; a call broken
// off by a signal is repeated.
bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += std::size_t(n);
  }
  return true;
}

// A rename changes the folder, not the file, so the folder is synced too for the new name to
// survive a power loss.
void syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::optional<Json::Value> StateStore::read(const std::string& relative, std::string* problem) {
  if (!enabled()) return std::nullopt;
  std::filesystem::path file = _dir / relative;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  static const net::JsonText reader(kStoredDepth, SIZE_MAX);
  auto parsed = in.bad() ? std::nullopt : reader.parse(text);
  // Valid JSON of another kind, such as an array, counts as corrupt too, so callers can index the
  // result by key.
  if (!parsed || !parsed->isObject()) {
    if (problem) *problem = relative + " does not parse; moved aside";
    moveAside(relative);
    return std::nullopt;
  }
  return parsed;
}

void StateStore::moveAside(const std::string& relative) {
  std::filesystem::path file = _dir / relative;
  std::error_code ec;
  // Takes the first free number, so earlier copies stay: with ".corrupt-1" present the file
  // becomes ".corrupt-2".
  for (int n = 1;; ++n) {
    std::filesystem::path aside = file;
    aside += ".corrupt-" + std::to_string(n);
    if (std::filesystem::exists(aside, ec)) continue;
    std::filesystem::rename(file, aside, ec);
    return;
  }
}

bool StateStore::write(const std::string& relative, const Json::Value& value, std::string* error) {
  if (!enabled()) return true;
  std::filesystem::path file = _dir / relative;
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  std::string text = net::JsonText::write(value) + "\n";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0 && writeAll(fd, text) && ::fsync(fd) == 0;
  // Kept at once, since the close and remove below may overwrite errno.
  int saved = errno;
  // The file is closed even after a failed write, and a failing close counts as failure, as some
  // file systems report lost writes only there.
  if (fd >= 0) ok = ::close(fd) == 0 && ok;
  if (ok) {
    std::filesystem::rename(temporary, file, ec);
    ok = !ec;
    if (ok) syncFolder(file.parent_path());
  }
  if (!ok) {
    if (error) *error = relative + ": " + (ec ? ec.message() : std::string(std::strerror(saved)));
    std::filesystem::remove(temporary, ec);
  }
  return ok;
}

std::vector<std::string> StateStore::list(const std::string& folder) const {
  std::vector<std::string> names;
  if (!enabled()) return names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(_dir / folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    // "12.json" gives "12". A bare ".json" is too short, and leftovers ending in ".tmp" or
    // ".corrupt-1" do not match.
    if (it->is_regular_file(ec) && name.size() > 5 && name.compare(name.size() - 5, 5, kJson) == 0) {
      names.push_back(name.substr(0, name.size() - 5));
    }
  }
  return names;
}

}  // namespace devserver::world
