#pragma once

#include "engine/ui/TextField.h"

// The edit boxes of the account and rename dialogs: each takes the place of a scale-9 placeholder of the
// layout.
namespace editbox_util {

constexpr float kFontSize = 32;

// A box at the placeholder's position with its anchor and size: text size 32, white, return key Done, the
// given touch priority and listener (not retained). The placeholder leaves its parent and becomes the box's
// background; the box joins `parent`, or the placeholder's former parent when that is null. Null (with the
// binding failure logged) when there is no placeholder or nowhere to put the box.
engine::TextField* replacePlaceholder(engine::Node* placeholder, engine::Node* parent, int priority,
                                      engine::TextFieldListener* listener);

}  // namespace editbox_util
