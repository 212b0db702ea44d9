#pragma once

#include <json/value.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace devserver::world {

// The state folder's write-ahead journal: every change is appended (one line per file, {"file", "content"})
// before its reply goes out, so a server that is killed loses nothing it answered; the files themselves are
// written at most once a second. Once they are, the journal is removed; at start what it still holds is laid
// over the files. An empty path keeps no journal.
class StateJournal {
 public:
  explicit StateJournal(std::filesystem::path file) : _file(std::move(file)) {}
  ~StateJournal();
  StateJournal(const StateJournal&) = delete;
  StateJournal& operator=(const StateJournal&) = delete;

  // Appends the files' new contents in one write; false with the reason when that fails.
  bool append(const std::vector<std::pair<std::string, Json::Value>>& files, std::string* error);
  // What the journal holds: the last content of each file. A last line cut short (the process ended inside
  // its write) is left out; a line that is not a record, or names a file outside the state folder's own
  // names, ends the reading there and is told in `problem`.
  std::map<std::string, Json::Value> read(std::string* problem) const;
  // The files are written: the journal goes.
  void clear();

  // The names the state folder writes: "<name>.json" or "<folder>/<name>.json" of letters, digits and "_".
  static bool validName(const std::string& relative);

 private:
  std::filesystem::path _file;
  int _fd = -1;
};

}  // namespace devserver::world
