#include "engine/layout/LayerBuilder.h"

#include "engine/scene/Node.h"

namespace engine {

Node* LayerBuilder::createNode() { return InputLayer::create(); }

}  // namespace engine
