#pragma once

#include <json/value.h>

#include "engine/scene/Node.h"

class CallbackHelper;

// The items a reply's "drop" brought, currencies included, shown as one dropped-item dialog after another.
namespace reward_drops {

// Queues the dialogs on the host (the running scene when null) and shows them; `done` (may be null) runs after
// the last. False, with nothing queued and `done` not run, when the drop holds nothing.
bool show(engine::Node* host, const Json::Value& reply, CallbackHelper* done);

}  // namespace reward_drops
