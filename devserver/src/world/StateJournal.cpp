/*
 * Keeps a log of changed state files, one JSON record to a line. append adds the new content of
 * each file at the end, read plays the lines back so that the latest content of a file wins, and
 * clear drops the log. With an empty path all three do nothing.
 */
#include "devserver/src/world/StateJournal.h"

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

// Dots and slashes are refused, so a part can be neither ".." nor a path of its own.
bool plainPart(const std::string& part) {
  if (part.empty() || part.size() > 64) return false;
  for (char c : part)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

}  // namespace

StateJournal::~StateJournal() {
  if (_fd >= 0) ::close(_fd);
}

// Accepts a name with at most one directory: "a/b.json" passes, while "a/b/c.json" fails because
// the second part still holds a slash.
bool StateJournal::validName(const std::string& relative) {
  const std::string suffix = ".json";
  if (relative.size() <= suffix.size() || relative.compare(relative.size() - suffix.size(), suffix.size(), suffix) != 0)
    return false;
  std::string stem = relative.substr(0, relative.size() - suffix.size());
  std::size_t slash = stem.find('/');
  if (slash == std::string::npos) return plainPart(stem);
  return plainPart(stem.substr(0, slash)) && plainPart(stem.substr(slash + 1));
}

// Names have to pass validName and contents have to be objects, or read will stop at their line.
bool StateJournal::append(const std::vector<std::pair<std::string, Json::Value>>& files, std::string* error) {
  if (_file.empty() || files.empty()) return true;
  std::string text;
  for (const auto& [name, content] : files) {
    Json::Value record(Json::objectValue);
    record["file"] = name;
    record["content"] = content;
    text += net::JsonText::write(record) + "\n";
  }
  // Opened on first use and again after clear(). A directory that cannot be created shows up as a
  // failed open, which leaves done at 0 and returns false below.
  if (_fd < 0) {
    std::error_code ec;
    std::filesystem::create_directories(_file.parent_path(), ec);
    _fd = ::open(_file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  }
  std::size_t done = 0;
  // write may take only part of the text or be interrupted by a signal, so the loop goes on from
  // what is done.
  while (_fd >= 0 && done < text.size()) {
    ssize_t n = ::write(_fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += std::size_t(n);
  }
  if (done == text.size()) return true;
  if (error) *error = _file.filename().string() + ": " + std::strerror(errno);
  return false;
}

std::map<std::string, Json::Value> StateJournal::read(std::string* problem) const {
  std::map<std::string, Json::Value> files;
  std::error_code ec;
  if (_file.empty() || !std::filesystem::is_regular_file(_file, ec)) return files;
  std::ifstream in(_file, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  static const net::JsonText reader(kStoredDepth, SIZE_MAX);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) break;  // cut short by the end of the process
    auto record = reader.parse(text.substr(start, end - start));
    start = end + 1;
    const bool valid = record && record->isObject() && (*record)["file"].isString() &&
                       validName((*record)["file"].asString()) && (*record)["content"].isObject();
    // Records before a bad line are kept and those after it are not applied, so the result is the
    // state up to that point.
    if (!valid) {
      if (problem) *problem = _file.filename().string() + " holds a line that is not a record; read up to it";
      break;
    }
    files[(*record)["file"].asString()] = (*record)["content"];
  }
  return files;
}

void StateJournal::clear() {
  if (_file.empty()) return;
  // Closed before the removal: an open descriptor would go on writing to the deleted file. The -1
  // makes the next append create a new one.
  if (_fd >= 0) {
    ::close(_fd);
    _fd = -1;
  }
  std::error_code ec;
  std::filesystem::remove(_file, ec);
}

}  // namespace devserver::world
