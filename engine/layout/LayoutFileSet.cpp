/*
 * Loads a layout and, depth first, the files it includes, logging what goes wrong. Each resolved
 * path is parsed once and cached in `_files`, where null marks a file that could not be used. A
 * missing or broken include is only left out and reported, whereas a cycle or too deep nesting
 * sets `_failed`, which unwinds the recursion and makes the load return null.
 */
#include "engine/layout/LayoutFileSet.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/layout/BuilderRegistry.h"
#include "engine/services/Files.h"

namespace engine {
namespace {

const std::string kExtension = ".ccbi";

std::string where(const std::string& from) { return from.empty() ? std::string() : " (" + from + ")"; }

void logLine(LogLevel level, const std::string& file, const std::string& nodePath, const std::string& text,
             const std::string& from) {
  std::string line = "layout " + file + ": " + (nodePath.empty() ? "" : nodePath + ": ") + text + where(from);
  Log::write(level, "engine", line);
}

}  // namespace

std::string LayoutFileSet::fileName(const std::string& path) {
  // "menu" becomes "menu.ccbi", and "menu.ccbi" stays. The length test keeps the subtraction from
  // wrapping on short paths.
  bool has = path.size() >= kExtension.size() &&
             path.compare(path.size() - kExtension.size(), kExtension.size(), kExtension) == 0;
  return has ? path : path + kExtension;
}

const LayoutFileSet::File* LayoutFileSet::load(const std::string& path) {
  const File* top = loadFile(fileName(path), "", 0);
  if (_failed || !top) return nullptr;
  if (top->nodes > LayoutDocument::kMaxNodes) {
    logLine(LogLevel::Error, top->name, "", "over 10000 nodes with its includes; not read", "");
    return nullptr;
  }
  return top;
}

bool LayoutFileSet::readText(const std::string& resolved, std::string& text, std::string& error) const {
  if (!Files::shared().exists(resolved)) {
    error = "not found";
    return false;
  }
  if (!Files::shared().readText(resolved, text, LayoutDocument::kMaxBytes)) {
    error = "over 4 MiB or unreadable; not read";
    return false;
  }
  return true;
}

const LayoutFileSet::File* LayoutFileSet::loadFile(const std::string& name, const std::string& from, int depth) {
  const std::string resolved = Files::shared().resolve(name);
  // Checked before the cache, because a file still being loaded has no entry there and would be
  // parsed again without end.
  if (std::find(_stack.begin(), _stack.end(), resolved) != _stack.end()) {
    logLine(LogLevel::Error, name, "", "includes itself; not read", from);
    _failed = true;
    return nullptr;
  }
  auto cached = _files.find(resolved);
  // A cached file may now be reached at a greater depth than before, so its own include height is
  // added: height 3 passes at depth 5 (8) but fails at depth 6 (9).
  int height = cached != _files.end() && cached->second ? cached->second->height : 0;
  if (depth + height > LayoutDocument::kMaxIncludeDepth) {
    logLine(LogLevel::Error, name, "", "includes nested deeper than 8; not read", from);
    _failed = true;
    return nullptr;
  }
  // May be null for a file that failed earlier; its error is not logged again.
  if (cached != _files.end()) return cached->second.get();
  std::string text, error;
  if (!readText(resolved, text, error)) {
    logLine(depth == 0 ? LogLevel::Error : LogLevel::Warn, name, "", error, from);
    _files[resolved] = nullptr;
    return nullptr;
  }

  auto file = std::make_unique<File>();
  file->name = name;
  file->doc = LayoutDocument::parse(text);
  logIssues(*file, from);
  if (!file->doc.ok() || !classesKnown(*file, from)) {
    _files[resolved] = nullptr;
    return nullptr;
  }
  _stack.push_back(resolved);
  loadIncludes(*file, depth);
  _stack.pop_back();
  if (_failed) return nullptr;
  if (depth + file->height > LayoutDocument::kMaxIncludeDepth) {
    logLine(LogLevel::Error, name, "", "includes nested deeper than 8; not read", from);
    _failed = true;
    return nullptr;
  }
  // Taken before the move empties `file`. The object stays on the heap, so the pointer remains
  // valid while the cache holds it.
  File* raw = file.get();
  _files[resolved] = std::move(file);
  return raw;
}

// Visits every node even after a miss, so all unknown classes are logged in one go.
bool LayoutFileSet::classesKnown(const File& file, const std::string& from) const {
  bool known = true;
  file.doc.forEachNode([&](const NodeSpec& n) {
    if (n.className.empty() || _registry.find(n.className)) return;
    logLine(LogLevel::Error, file.name, n.path, "class \"" + n.className + "\" has no builder; not read", from);
    known = false;
  });
  return known;
}

void LayoutFileSet::loadIncludes(File& file, int depth) {
  file.nodes = file.doc.nodeCount();
  file.doc.forEachNode([&](const NodeSpec& n) {
    if (_failed || n.include.empty()) return;
    const File* child = nullptr;
    std::string from = "included from " + file.name + " at " + n.path;
    if (!Files::isPlainRelative(n.include))
      logLine(LogLevel::Warn, n.include, "", "not a plain relative path; left out", from);
    else
      child = loadFile(fileName(n.include), from, depth + 1);
    if (_failed) return;
    // Keyed by the node's address inside `file.doc`, which must not be moved or changed
    // afterwards. Null records an include that was left out.
    file.includes[&n] = child;
    if (!child) {
      _report.includes.push_back({file.name, n.path, n.include, ""});
      return;
    }
    file.height = std::max(file.height, child->height + 1);
    // Capped at 10001, enough for `load` to see the limit passed while repeated includes cannot
    // overflow the sum: 6000 + 6000 gives 10001. A file included twice counts twice.
    file.nodes = std::min(LayoutDocument::kMaxNodes + 1, file.nodes + child->nodes);
  });
}

void LayoutFileSet::logIssues(const File& file, const std::string& from) const {
  for (const auto& issue : file.doc.issues())
    logLine(issue.fatal ? LogLevel::Error : LogLevel::Warn, file.name, issue.nodePath, issue.text, from);
}

}  // namespace engine
