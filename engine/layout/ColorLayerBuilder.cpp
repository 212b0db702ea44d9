#include "engine/layout/ColorLayerBuilder.h"

#include "engine/scene/Node.h"

namespace engine {

Node* ColorLayerBuilder::createNode() { return ColorLayer::create(); }

void ColorLayerBuilder::applyFields(Node* node, const NodeFields& fields) {
  LayerBuilder::applyFields(node, fields);
  auto* layer = dynamic_cast<ColorLayer*>(node);
  if (!layer || (!fields.color && !fields.opacity)) return;
  // A colour alone fills opaquely; the node's colour and opacity default to white and 255.
  const Rgb& c = layer->color();
  layer->setFill(Rgba{c.r, c.g, c.b, layer->opacity()});
}

}  // namespace engine
