/*
 * Makes TextLabel nodes; property handling is inherited from FontLabelBuilder.
 */
#include "engine/layout/TextLabelBuilder.h"

#include "engine/ui/TextLabel.h"

namespace engine {

Node* TextLabelBuilder::createNode() { return TextLabel::create(); }

}  // namespace engine
