#pragma once

#include <functional>

namespace engine {
class Node;
}

// The sweep success animation: loaded onto the parent, it plays its "event" timeline, removes itself and then
// runs the callback. Nothing happens without a parent or the layout; the callback then runs at once.
void playSweepSuccess(engine::Node* parent, std::function<void()> then);
