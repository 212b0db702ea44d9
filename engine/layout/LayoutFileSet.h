#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutReport.h"

namespace engine {

class BuilderRegistry;

// A layout file and every file it includes, read and checked before any node is made, so a file that cannot be
// read leaves no half-bound tree behind.
class LayoutFileSet {
 public:
  struct File {
    std::string name;  // as read, ".ccbi" added
    LayoutDocument doc;
    std::map<const NodeSpec*, const File*> includes;  // null: left out
    int height = 0;                                   // longest chain of includes below
    std::size_t nodes = 0;                            // nodes one build makes, includes counted
  };

  LayoutFileSet(const BuilderRegistry& registry, LayoutReport& report) : _registry(registry), _report(report) {}
  // The file and its includes, or null (logged) when the file, an include cycle or a limit makes it unreadable.
  const File* load(const std::string& path);
  // The name a layout path is read under: ".ccbi" appended when missing.
  static std::string fileName(const std::string& path);

 private:
  const File* loadFile(const std::string& name, const std::string& from, int depth);
  bool readText(const std::string& resolved, std::string& text, std::string& error) const;
  bool classesKnown(const File& file, const std::string& from) const;
  void loadIncludes(File& file, int depth);
  void logIssues(const File& file, const std::string& from) const;

  const BuilderRegistry& _registry;
  LayoutReport& _report;
  std::map<std::string, std::unique_ptr<File>> _files;  // by resolved path
  std::vector<std::string> _stack;                      // resolved paths being loaded
  bool _failed = false;
};

}  // namespace engine
