#pragma once

#include "data/PvEServerResponse.h"

namespace engine {
class Node;
}
class DialogLayer;

// Shows one dropped-item dialog per pair on the parent, one after another, over an empty dialog layer that
// blocks the screen beneath; the layer completes and goes when the queue is done (at once without pairs).
// Returns the layer, owned by the parent; null without a parent.
DialogLayer* showDropsOverBlocker(engine::Node* parent, const PvEServerResponse::ItemList& items);
