/*
 * Creates input layers and registers their touch switch in the constructor, so builders derived
 * from this one register it too.
 */
#include "engine/layout/LayerBuilder.h"

#include "engine/scene/Node.h"

namespace engine {

LayerBuilder::LayerBuilder() {
  addPropertyOf<InputLayer>("touchEnabled", {ValueKind::Bool, {}},
                            [](InputLayer* l, const Json::Value& v) { l->setTouchEnabled(v.asBool()); });
}

Node* LayerBuilder::createNode() { return InputLayer::create(); }

}  // namespace engine
