#pragma once

#include "base/CallbackHelper.h"
#include "engine/base/RefCounted.h"

class DialogLayer;

// Completes a dialog (its completion callback runs on the next frame) and removes it from its parent.
void completeAndRemove(DialogLayer* dialog);
// Schedules a held callback for the next frame and lets go of it, so it runs at most once; nothing when none
// is held.
void scheduleOnceAndRelease(engine::Retained<CallbackHelper>& held);
