#pragma once

#include "base/CallbackHelper.h"
#include "engine/scene/Node.h"
#include "runtime/CCBAnimationDelegate.h"

// Plays a timeline of the layout document rooted at node. When the node's timeline manager has one of
// that name, the node is made visible and the timeline run; returns whether it ran.
bool playCCBAnimation(engine::Node* node, const char* name);
// As above; done (retained by the manager) then runs on completion. Without such a timeline done is
// scheduled for the next frame, so it always runs.
bool playCCBAnimation(engine::Node* node, const char* name, CallbackHelper* done);
// As above with the delegate (retained by the manager) as the manager's listener. Without such a timeline the
// delegate's execute() runs at once.
bool playCCBAnimation(engine::Node* node, const char* name, CCBAnimationDelegate* delegate);
