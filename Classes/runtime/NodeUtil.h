#pragma once

#include "engine/scene/Node.h"

// The number of ancestors of a node (0 without a parent).
int getNodeDepth(const engine::Node* node);
