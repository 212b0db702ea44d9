/*
 * Parses the text, then walks the node tree to add findings about include paths and properties,
 * all non-fatal, after those of the parser.
 */
#include "engine/layout/LayoutCheck.h"

#include "engine/layout/BuilderRegistry.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/services/Files.h"

namespace engine {

std::vector<LayoutIssue> LayoutCheck::check(const std::string& text, const BuilderRegistry& registry) {
  LayoutDocument doc = LayoutDocument::parse(text);
  std::vector<LayoutIssue> issues = doc.issues();
  // After a fatal finding the tree may be only partly filled, so just the parser's findings are
  // returned.
  if (!doc.ok()) return issues;
  doc.forEachNode([&](const NodeSpec& n) {
    if (!n.include.empty() && !Files::isPlainRelative(n.include))
      issues.push_back({false, n.path, "\"include\" must be a plain relative path; left out"});
    // Include nodes have no class name and so stop here.
    const NodeBuilder* builder = n.className.empty() ? nullptr : registry.find(n.className);
    if (!builder) return;
    for (const auto& [name, value] : n.props) {
      NodeBuilder::Applied result = builder->checkProperty(name, value);
      if (result != NodeBuilder::Applied::Yes)
        issues.push_back({false, n.path, builder->problemText(result, n.className, name)});
    }
  });
  return issues;
}

}  // namespace engine
