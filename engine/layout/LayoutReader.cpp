/*
 * Builds a node tree from the files `LayoutFileSet` has loaded, depth first, one `Document` at a
 * time. `read` loads the whole set, then `buildDocument` makes the nodes, fills the timelines from
 * the ids gathered on the way, runs the root's hook and starts autoplay. An include goes through
 * `buildDocument` again with a `Document` of its own, so its ids, timelines and "root" target are
 * separate, while the owner is shared. A binding that nobody takes is logged and reported, and the
 * build goes on.
 */
#include "engine/layout/LayoutReader.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/LayoutNames.h"
#include "engine/layout/MemberBinder.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

const char* targetName(BindTarget t) { return t == BindTarget::Owner ? "owner" : "root"; }

}  // namespace

Node* LayoutReader::read(const std::string& path, RefCounted* owner) {
  _report = LayoutReport();
  // A hook may read another file with this reader; the outer read keeps its owner.
  RefCounted* outerOwner = _owner;
  _owner = owner;
  // The set owns the parsed files that each `Document` and its specs point into, so it has to live
  // until the build is done.
  LayoutFileSet files(_registry, _report);
  const LayoutFileSet::File* top = files.load(path);
  Node* root = top ? buildDocument(*top) : nullptr;
  _owner = outerOwner;
  return root;
}

// The order matters: tracks look up nodes by id, so the tree comes first; the root's hook then
// finds its timelines filled, and autoplay starts only after that hook has finished the root's
// setup.
Node* LayoutReader::buildDocument(const LayoutFileSet::File& file) {
  Document doc;
  doc.file = &file;
  Node* root = buildNode(file.doc.root(), doc);
  if (!root) return nullptr;
  Retained<Node> keep(root);
  fillTimelines(doc);
  Retained<NodeBuilder> builder(_registry.find(file.doc.root().className));
  if (auto* hook = dynamic_cast<LayoutLoaded*>(root)) hook->onLayoutLoaded(root, builder.get());
  if (!file.doc.autoplay().empty()) doc.timelines->run(file.doc.autoplay());
  return root;
}

// Fields, properties and custom values are applied before the children exist; member and selectors
// are bound after them. A child's hook has therefore run before its parent is bound, and a binder
// on the root hears of the inner nodes first and of the root last.
Node* LayoutReader::buildNode(const NodeSpec& def, Document& doc) {
  if (!def.include.empty()) return buildInclude(def, doc);
  // Held while the node is built: a hook could change the registry.
  Retained<NodeBuilder> builder(_registry.find(def.className));
  Node* node = builder ? builder->createNode() : nullptr;
  if (!node) {
    Log::write(LogLevel::Error, "engine",
               "layout " + doc.file->name + ": " + def.path + ": the builder of \"" + def.className +
                   "\" made no node; left out");
    return nullptr;
  }
  Retained<Node> keep(node);
  // Parents are made before their children, so the first node made is the document's root. It is
  // set here, ahead of any binding, because "root" targets further down resolve to it.
  if (!doc.root) {
    doc.root = node;
    doc.timelines = Timelines::attach(node);
  }
  nameById(def, node, doc);
  builder->applyFields(node, def.fields);
  applyProps(def, *builder, node, doc);
  offerCustom(def, node, doc);
  // A child that could not be made is skipped and its siblings are still built.
  for (const auto& childSpec : def.children)
    if (Node* child = buildNode(childSpec, doc)) builder->addChild(node, child);
  bindMember(def, node, doc);
  bindSelectors(def, *builder, node, doc);
  // The root's own hook waits for its timelines (buildDocument).
  if (node != doc.root)
    if (auto* hook = dynamic_cast<LayoutLoaded*>(node)) hook->onLayoutLoaded(node, builder.get());
  return node;
}

// The sub-layout is finished, hooks and autoplay included, before the including node's values are
// put on its root. Fields set on the include thus win over those in the sub-layout's own file, and
// absent ones leave them alone.
Node* LayoutReader::buildInclude(const NodeSpec& def, Document& doc) {
  auto it = doc.file->includes.find(&def);
  if (it == doc.file->includes.end() || !it->second) return nullptr;  // left out and logged while loading
  Node* sub = buildDocument(*it->second);
  if (!sub) return nullptr;
  Retained<Node> keep(sub);
  if (Retained<NodeBuilder> builder = _registry.find(it->second->doc.root().className))
    builder->applyFields(sub, def.fields);
  // The id and member belong to the outer document. If the sub-layout calls its root "b" and the
  // include says "a", the node's record ends with "a" and outer tracks use "a", while the inner
  // timelines were already resolved through "b".
  nameById(def, sub, doc);
  bindMember(def, sub, doc);
  return sub;
}

void LayoutReader::nameById(const NodeSpec& def, Node* node, Document& doc) {
  if (def.id.empty()) return;
  // If an id occurs twice in a document, the node built later takes it over for the tracks.
  doc.ids[def.id] = node;
  LayoutNames::attach(node)->setId(def.id);
}

void LayoutReader::applyProps(const NodeSpec& def, NodeBuilder& builder, Node* node, const Document& doc) {
  for (const auto& [name, value] : def.props) {
    // A property that is not applied is only logged; it gets no entry in the report.
    NodeBuilder::Applied result = builder.applyProperty(node, name, value);
    if (result != NodeBuilder::Applied::Yes) warn(doc, def.path, builder.problemText(result, def.className, name));
  }
}

void LayoutReader::offerCustom(const NodeSpec& def, Node* node, const Document& doc) {
  // Custom values are offered to the node itself, not to the root or the owner.
  auto* binder = dynamic_cast<MemberBinder*>(node);
  for (const auto& [name, value] : def.custom) {
    if (binder && binder->bindCustom(node, name, value)) continue;
    warn(doc, def.path, "custom property \"" + name + "\" not handled by " + node->className());
    _report.customs.push_back({doc.file->name, def.path, name, ""});
  }
}

void LayoutReader::bindMember(const NodeSpec& def, Node* node, const Document& doc) {
  if (!def.member) return;
  // The name is recorded before the binding is tried, so `findShown` can find the node by it even
  // when no target takes the member.
  LayoutNames::attach(node)->setMember(def.member->name);
  RefCounted* target = targetOf(def.member->target, doc);
  // With no owner given, the target is null and the cast gives null too, so the member is reported
  // as not handled.
  auto* binder = dynamic_cast<MemberBinder*>(target);
  if (binder && binder->bindMember(target, def.member->name, node)) return;
  const char* t = targetName(def.member->target);
  warn(doc, def.path, "member \"" + def.member->name + "\" (target " + t + ") not handled");
  _report.members.push_back({doc.file->name, def.path, def.member->name, t});
}

// Two failures are kept apart: a selector without a handler is logged and reported, while a
// handler the node's builder does not accept is only logged.
void LayoutReader::bindSelectors(const NodeSpec& def, NodeBuilder& builder, Node* node, const Document& doc) {
  auto unresolved = [&](const SelectorSpec& s) {
    const char* t = targetName(s.target);
    warn(doc, def.path, "selector \"" + s.selector + "\" (target " + t + ") not resolved");
    _report.selectors.push_back({doc.file->name, def.path, s.selector, t});
  };
  if (def.tap) {
    LayoutNames::attach(node)->addSelector(def.tap->selector);
    RefCounted* target = targetOf(def.tap->target, doc);
    auto* binder = dynamic_cast<ActionBinder*>(target);
    ActionBinder::TapHandler handler = binder ? binder->bindTap(target, def.tap->selector) : nullptr;
    if (!handler)
      unresolved(*def.tap);
    else if (!builder.bindTap(node, target, std::move(handler)))
      warn(doc, def.path, "\"tap\" on a " + node->className() + ", which takes no taps; ignored");
  }
  // Each entry asks for its own handler and passes its own mask, so one button can send different
  // events to different targets.
  for (const auto& e : def.events) {
    LayoutNames::attach(node)->addSelector(e.selector);
    RefCounted* target = targetOf(e.target, doc);
    auto* binder = dynamic_cast<ActionBinder*>(target);
    ActionBinder::ButtonHandler handler = binder ? binder->bindButton(target, e.selector) : nullptr;
    if (!handler)
      unresolved(e);
    else if (!builder.bindEvents(node, target, std::move(handler), e.mask))
      warn(doc, def.path, "\"events\" on a " + node->className() + ", which takes no events; ignored");
  }
}

void LayoutReader::fillTimelines(Document& doc) {
  const auto& specs = doc.file->doc.timelines();
  for (const TimelineSpec& def : specs) {
    Timelines::Timeline t;
    t.name = def.name;
    t.duration = def.duration;
    t.next = def.next;
    for (const auto& track : def.tracks) {
      // Only this document's ids are searched, so a track cannot reach into a sub-layout; it can
      // move the sub-layout's root if the include has an id.
      auto node = doc.ids.find(track.nodeId);
      if (node == doc.ids.end()) continue;  // its node was left out
      t.tracks.push_back({node->second, track.property, track.keys.front(), track.keys.back()});
    }
    for (const CallSpec& call : def.calls) {
      RefCounted* target = targetOf(call.target, doc);
      auto* binder = dynamic_cast<ActionBinder*>(target);
      // The selector is resolved once, here, and the timeline stores the handler.
      ActionBinder::CallHandler fn = binder ? binder->bindTimelineCall(target, call.selector) : nullptr;
      if (!fn) {
        const char* tn = targetName(call.target);
        warn(doc, call.path, "timeline call \"" + call.selector + "\" (target " + tn + ") not resolved");
        _report.calls.push_back({doc.file->name, call.path, call.selector, tn});
        continue;
      }
      t.calls.push_back({call.at, std::move(fn)});
    }
    // Calls at the same time keep their file order: A at 1.0, B at 0.5 and C at 1.0 become B, A,
    // C.
    std::stable_sort(t.calls.begin(), t.calls.end(),
                     [](const Timelines::Call& a, const Timelines::Call& b) { return a.at < b.at; });
    doc.timelines->add(std::move(t));
  }
  doc.timelines->setAutoplay(doc.file->doc.autoplay());
}

RefCounted* LayoutReader::targetOf(BindTarget target, const Document& doc) const {
  return target == BindTarget::Owner ? _owner : doc.root;
}

void LayoutReader::warn(const Document& doc, const std::string& nodePath, const std::string& text) const {
  Log::write(LogLevel::Warn, "engine", "layout " + doc.file->name + ": " + nodePath + ": " + text);
}

}  // namespace engine
