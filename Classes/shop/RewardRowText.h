#pragma once

#include <memory>

#include "data/VipTaskPrototype.h"
#include "engine/scene/Node.h"
#include "engine/ui/Sprite.h"

// What the two reward rows draw alike of a VIP task: the localised name, goal and description ("viptaskname",
// "viptaskgoal", "viptaskdescription" followed by the id) and the icon (the row's icon name with ".png", when
// the name is plain). The goal shows in its label tagged 1 while the task is open, in the one tagged 2 once done.
class VipTaskModel;

namespace reward_row_text {

void fill(const VipTaskPrototype& row, bool done, engine::Node* name, engine::Node* goal, engine::Node* desc,
          engine::Sprite* icon);

// Claims the task's reward with the spinner up until the model answers; nothing without a model.
void claim(const std::shared_ptr<VipTaskModel>& model, int taskId);

}  // namespace reward_row_text
