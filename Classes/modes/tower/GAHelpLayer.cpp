/*
 * Shows the tower's help text in a scroll view and removes itself on confirm. The text row is
 * built and measured once the layout is loaded.
 */
#include "modes/tower/GAHelpLayer.h"

#include "base/LoadCCB.h"
#include "modes/tower/GAHelpText.h"

namespace {

constexpr float kRowWidth = 480;

}  // namespace

GAHelpLayer* GAHelpLayer::make() {
  return dynamic_cast<GAHelpLayer*>(loadCCB(kLayout, "GAHelpLayer", GAHelpLayerLoader::loader()));
}

GAHelpLayer* GAHelpLayer::create() { return engine::makeAutoreleased<GAHelpLayer>(); }

GAHelpLayer::GAHelpLayer() { _members.add("_scrollViewNode", &_scrollViewNode); }

void GAHelpLayer::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  GAHelpText* row = GAHelpText::make();
  if (!row || !_scrollViewNode) return;
  // Setting the text yields its height, which sizes both the row and the scrolled content, so it
  // has to come first.
  const float height = row->setString();
  row->setContentSize(engine::Size(kRowWidth, height));
  engine::Node* container = _scrollViewNode->container();
  if (container) {
    // Clears whatever the layout put in the container before the text goes in.
    container->removeAllChildren();
    container->addChild(row);
  }
  _scrollViewNode->setContentSize(engine::Size(kRowWidth, height));
  // Comes last so that the minimum offset is asked for with the new content size in place.
  _scrollViewNode->setOffset(_scrollViewNode->minOffset(), false);
}

void GAHelpLayer::confirmClicked(engine::Node*) { removeFromParent(true); }

bool GAHelpLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler GAHelpLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "confirmClicked") return {};
  return [this](engine::Node* sender) { confirmClicked(sender); };
}
