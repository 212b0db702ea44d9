/*
 * Makes MarkupLabel nodes; property handling is inherited from FontLabelBuilder.
 */
#include "engine/layout/MarkupLabelBuilder.h"

#include "engine/ui/MarkupLabel.h"

namespace engine {

Node* MarkupLabelBuilder::createNode() { return MarkupLabel::create(); }

}  // namespace engine
