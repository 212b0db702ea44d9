#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// The file system as the game sees it: the packaged resources under a root, the search path that finds a
// name among them, and the writable folder. resolve() and the reads may run on any thread; the setters
// belong to the main thread.
class Files {
 public:
  // Whole-file reads stop here unless the caller asks for less.
  static constexpr std::size_t kDefaultReadCap = 256u << 20;

  static Files& shared();

  // Ends in "/" once set.
  void setResourceRoot(const std::string& root);
  std::string resourceRoot() const;

  // Relative entries lie under the resource root; absolute ones (the writable folder) stand as they are.
  // Earlier entries win.
  void setSearchPaths(const std::vector<std::string>& paths);
  void addSearchPath(const std::string& path, bool front = false);
  // The folders searched, in order, each ending in "/".
  std::vector<std::string> searchPaths() const;

  // Ends in "/" once set; empty before.
  void setWritablePath(const std::string& path);
  std::string writablePath() const;

  // An absolute name as it is; else the first search folder holding it; else the resource root + name.
  // Repeated "/" collapse. Nothing is cached: a file written a moment ago is found at once.
  std::string resolve(const std::string& name) const;
  // A regular file under the resolved name.
  bool exists(const std::string& name) const;

  // The whole file under the resolved name; false (and out empty) when it is missing, unreadable or larger
  // than maxBytes.
  bool readAll(const std::string& name, std::vector<std::uint8_t>& out, std::size_t maxBytes = kDefaultReadCap) const;
  bool readText(const std::string& name, std::string& out, std::size_t maxBytes = kDefaultReadCap) const;

  // Writes a temporary file beside path, then renames it over path, so a reader never sees half a file.
  bool writeAtomic(const std::string& path, const void* data, std::size_t size) const;
  bool writeAtomic(const std::string& path, const std::string& bytes) const;
  bool writeAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes) const;
  // Removes one file; false when there was none or it could not go.
  bool remove(const std::string& path) const;
  // Creates the folder and its missing parents with mode 0755; true when it exists afterwards.
  bool makeDirs(const std::string& path) const;

  // A name safe to append to a folder: not empty, not absolute, no ".." component, no "\" and no NUL.
  static bool isPlainRelative(const std::string& name);
  static std::string collapseSlashes(const std::string& path);

 private:
  Files() = default;
  std::string folderOf(const std::string& entry) const;  // caller holds _mutex

  mutable std::mutex _mutex;
  std::string _root;
  std::vector<std::string> _searchPaths;  // as given
  std::string _writable;
};

}  // namespace engine
