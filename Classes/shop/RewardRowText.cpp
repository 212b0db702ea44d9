/*
 * Draws the parts that the reward rows have in common and starts a claim. Any node passed as null
 * is skipped, so a row whose layout lacks a part can still use fill.
 */
#include "shop/RewardRowText.h"

#include <string>

#include "base/AssetNames.h"
#include "base/LayoutMembers.h"
#include "data/L10NPrototype.h"
#include "engine/ui/Textures.h"
#include "runtime/GameManager.h"
#include "shop/VipTaskModel.h"

namespace reward_row_text {

namespace {

constexpr int kOpenGoalTag = 1;
constexpr int kDoneGoalTag = 2;

}  // namespace

void fill(const VipTaskPrototype& row, bool done, engine::Node* name, engine::Node* goal, engine::Node* desc,
          engine::Sprite* icon) {
  std::string id = std::to_string(row.id);
  if (name) setLabelText(name, localizedString("viptaskname" + id));
  if (goal) {
    std::string text = localizedString("viptaskgoal" + id);
    // Both labels receive the same text and the state decides which is visible: with done true,
    // tag 2 shows and tag 1 hides.
    for (int tag : {kOpenGoalTag, kDoneGoalTag}) {
      engine::Node* label = goal->childByTag(tag);
      if (!label) continue;
      label->setVisible((tag == kDoneGoalTag) == done);
      setLabelText(label, text);
    }
  }
  if (desc) setLabelText(desc, localizedString("viptaskdescription" + id));
  if (icon) {
    std::string file = asset_names::fileName("", row.taskicon, ".png", "VipTaskPrototype taskicon");
    // With an empty file name or a texture that fails to load, the icon keeps the picture it had.
    if (!file.empty())
      if (engine::Texture* texture = engine::Textures::shared().add(file)) icon->setTexture(texture);
  }
}

void claim(const std::shared_ptr<VipTaskModel>& model, int taskId) {
  if (!model) return;
  // Raised before the request, so that an answer arriving at once still finds the spinner to take
  // down.
  GameManager::sharedGameManager()->showActivityIndicator();
  model->getReward(taskId);
}

}  // namespace reward_row_text
