/*
 * Makes scroll areas, registers their view size, content size and direction, and sends children to
 * the area's container instead of the area itself. The area is created with zero size, so its view
 * size is expected from the properties.
 */
#include "engine/layout/ScrollAreaBuilder.h"

#include "engine/ui/ScrollArea.h"

namespace engine {

ScrollAreaBuilder::ScrollAreaBuilder() {
  addPropertyOf<ScrollArea>("viewSize", {ValueKind::Pair, {}},
                            [](ScrollArea* a, const Json::Value& v) { a->setViewSize(LayoutValues::toSize(v)); });
  addPropertyOf<ScrollArea>("contentSize", {ValueKind::Pair, {}},
                            [](ScrollArea* a, const Json::Value& v) { a->setContentSize(LayoutValues::toSize(v)); });
  addPropertyOf<ScrollArea>("direction", {ValueKind::Word, {"vertical", "horizontal", "both"}},
                            [](ScrollArea* a, const Json::Value& v) {
                              const std::string& d = v.asString();
                              // Both is the fallback of the chain, reached by the one remaining
                              // word of the rule.
                              a->setDirection(d == "vertical"     ? ScrollDirection::Vertical
                                              : d == "horizontal" ? ScrollDirection::Horizontal
                                                                  : ScrollDirection::Both);
                            });
}

Node* ScrollAreaBuilder::createNode() { return ScrollArea::create(Size::Zero); }

// A parent that isn't a ScrollArea, or an area without a container, takes the child directly
// through the base, so the child isn't lost.
void ScrollAreaBuilder::addChild(Node* parent, Node* child) {
  auto* area = dynamic_cast<ScrollArea*>(parent);
  if (area && area->container())
    area->container()->addChild(child);
  else
    NodeBuilder::addChild(parent, child);
}

}  // namespace engine
