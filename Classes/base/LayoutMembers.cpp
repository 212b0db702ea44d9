/*
 * Stores layout nodes in class members through a table of setter closures, and logs what does not
 * fit with the caller's location. A class fills the table with add(), bind() then passes a node to
 * the closure of its name, and unbound() afterwards tells which required members are still null.
 * The free functions do the same checks for nodes reached by tag or by cast.
 */
#include "base/LayoutMembers.h"

#include "engine/base/Log.h"
#include "engine/ui/TextHolder.h"

void logBindingFailure(const char* file, const char* function, int line) {
  engine::Log::logf(engine::LogLevel::Error, "assert", "%s function:%s line:%d", file, function, line);
}

bool LayoutMembers::bind(const std::string& name, engine::Node* node, const char* file, const char* function,
                         int line) const {
  for (const Entry& e : _entries) {
    if (e.name != name) continue;
    // The setter has already written null for a node of the wrong kind, so a second bind under a
    // name can undo an earlier good one.
    if (!e.set(node)) logBindingFailure(file, function, line);
    return true;
  }
  // An unknown name is not logged; the false lets the caller decide what to do with it.
  return false;
}

std::vector<std::string> LayoutMembers::unbound() const {
  std::vector<std::string> out;
  for (const Entry& e : _entries)
    if (!e.optional && !e.isSet()) out.push_back(e.name);
  return out;
}

engine::Node* nodeByTagPath(engine::Node* root, std::initializer_list<int> tags, const char* file, const char* function,
                            int line) {
  engine::Node* node = root;
  // With no tags the loop does not run and root itself is returned.
  for (int tag : tags) {
    node = node ? node->childByTag(tag) : nullptr;
    if (!node) break;
  }
  if (!node) logBindingFailure(file, function, line);
  return node;
}

void setLabelText(engine::Node* node, const std::string& text, const char* file, const char* function, int line) {
  if (auto* label = requireNode<engine::TextHolder>(node, file, function, line)) label->setText(text);
}
