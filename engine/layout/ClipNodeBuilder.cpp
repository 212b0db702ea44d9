#include "engine/layout/ClipNodeBuilder.h"

#include "engine/layout/LayoutImages.h"
#include "engine/ui/ClipNode.h"
#include "engine/ui/Sprite.h"

namespace engine {

ClipNodeBuilder::ClipNodeBuilder() {
  addPropertyOf<ClipNode>("stencil", {ValueKind::Image, {}}, [](ClipNode* c, const Json::Value& v) {
    if (Sprite* s = LayoutImages::sprite(LayoutValues::toImage(v))) c->setStencil(s);
  });
  addPropertyOf<ClipNode>("inverted", {ValueKind::Bool, {}},
                          [](ClipNode* c, const Json::Value& v) { c->setInverted(v.asBool()); });
  addPropertyOf<ClipNode>("alphaThreshold", {ValueKind::Number, {}},
                          [](ClipNode* c, const Json::Value& v) { c->setAlphaThreshold(LayoutValues::toFloat(v)); });
}

Node* ClipNodeBuilder::createNode() { return ClipNode::create(); }

// Properties are applied before the children are read, so a clip node still without a stencil here takes
// its first child.
void ClipNodeBuilder::addChild(Node* parent, Node* child) {
  auto* clip = dynamic_cast<ClipNode*>(parent);
  if (clip && !clip->stencil())
    clip->setStencil(child);
  else
    NodeBuilder::addChild(parent, child);
}

}  // namespace engine
