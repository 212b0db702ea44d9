/*
 * Draws the star chest widget of one region and turns its taps into a claim or a detail dialog.
 * The layout hands in its nodes by name through bindMember; updateUI then takes the user model and
 * region, asks getZoneBoxLevelConditionPair for the next unclaimed chest and switches the matching
 * nodes. A tap on the open button sends the claim and raises the activity indicator, which the
 * observers added in onEnter lower again on success or failure. A tap on the closed button opens
 * ZoneBoxConfirm for that same chest.
 */
#include "modes/maps/ZoneBox.h"

#include <algorithm>

#include "base/GameNames.h"
#include "data/DBTableBase.h"
#include "data/StarRewardPrototype.h"
#include "data/User.h"
#include "engine/scene/Stage.h"
#include "engine/services/Notifier.h"
#include "engine/ui/TapItem.h"
#include "modes/maps/ZoneBoxConfirm.h"
#include "runtime/AnimationUtil.h"
#include "runtime/GameManager.h"
#include "runtime/UserModel.h"

namespace {

GameManager* manager() { return GameManager::sharedGameManager(); }

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

engine::TapItem* buttonOf(engine::Node* row, int chest) {
  return row ? dynamic_cast<engine::TapItem*>(row->childByTag(chest)) : nullptr;
}

std::string textOf(engine::RefCounted* payload) {
  auto* text = dynamic_cast<engine::BoxedString*>(payload);
  return text ? text->value() : std::string();
}

}  // namespace

ZoneBox* ZoneBox::create() { return engine::makeAutoreleased<ZoneBox>(); }

ZoneBox::ZoneBox() {
  _members.add("_boxNamesNode", &_boxNamesNode);
  _members.add("_boxButtonsNode", &_boxButtonsNode);
  _members.add("_closedBoxButtonsNode", &_closedBoxButtonsNode);
  _members.add("_userStars", &_userStars);
  _members.add("_maxStars", &_maxStars);
  _members.add("_getRewardHint", &_getRewardHint);
  _members.add("_perfectLabel", &_perfectLabel);
}

// The claimed mark is kept under the region's own id, apart from the stars earned that updateUI
// compares. Chest numbers count the region's rows in table order, so their conditions have to rise
// in that order. With conditions 10, 20 and 30, a mark of 10 gives (2, 20) and a mark of 30 gives
// (-1, 30).
std::pair<int, int> ZoneBox::getZoneBoxLevelConditionPair(int region) {
  const int mark = User::Self()->getLevelStars(region);
  int chest = 0;
  int highest = 0;
  for (const auto& [id, row] : DBTableBase<StarRewardPrototype, int>::getDBTableInstance()) {
    if (row.regionid != region) continue;
    ++chest;
    if (row.condition > mark) return {chest, row.condition};
    highest = std::max(highest, row.condition);
  }
  return {-1, highest};
}

void ZoneBox::updateUI(std::shared_ptr<UserModel> userModel, int region) {
  _userModel = std::move(userModel);
  _region = region;
  const int earned = User::Self()->getLevelStarsForRegion(region);
  const auto [next, condition] = getZoneBoxLevelConditionPair(region);
  setLabelText(_userStars, std::to_string(earned));
  setLabelText(_maxStars, std::to_string(condition));
  for (int chest = 1; chest <= kChests; ++chest) {
    // When next is -1 no chest matches, so the loop hides the names and buttons of all three.
    const bool shown = chest == next;
    if (_boxNamesNode) showNode(_boxNamesNode->childByTag(chest), shown);
    if (engine::TapItem* open = buttonOf(_boxButtonsNode, chest)) {
      open->setVisible(shown);
      // Both buttons of the next chest are visible but just one reacts: with 15 stars and a
      // condition of 20 it is the closed one, from 20 on the open one.
      open->setEnabled(earned >= condition);
      // Undoes the selected look that the branch for claimed chests below leaves behind when the
      // widget is redrawn.
      open->unselected();
    }
    if (engine::TapItem* closed = buttonOf(_closedBoxButtonsNode, chest)) {
      closed->setVisible(shown);
      closed->setEnabled(earned < condition);
    }
  }
  const bool allClaimed = next == -1;
  showNode(_perfectLabel, allClaimed);
  showNode(_getRewardHint, !allClaimed);
  // Has to follow the loop, which has just hidden the last chest; it comes back as an opened,
  // untappable picture.
  if (allClaimed)
    if (engine::TapItem* last = buttonOf(_boxButtonsNode, kChests)) {
      last->setEnabled(false);
      last->selected();
      last->setVisible(true);
    }
}

void ZoneBox::playPerfect() { playCCBAnimation(this, "PerfectComplete"); }

void ZoneBox::boxClicked(engine::Node*) {
  // Before the first updateUI there is no model to send the claim through.
  if (!_userModel) return;
  manager()->showActivityIndicator();
  _userModel->getStarReward(_region);
}

void ZoneBox::closedBoxClicked(engine::Node*) {
  engine::Scene* running = engine::Stage::shared().running();
  if (!running) return;
  // Worked out again at the tap, so the dialog follows the current mark and not the last redraw.
  const auto [chest, condition] = getZoneBoxLevelConditionPair(_region);
  ZoneBoxConfirm* detail = ZoneBoxConfirm::make(_region, chest, condition);
  if (!detail) return;
  running->addChild(detail);
  detail->show();
}

void ZoneBox::onEnter() {
  engine::InputLayer::onEnter();
  engine::Notifier& notifier = engine::Notifier::shared();
  notifier.observe(this, notification::kStarReward, [](engine::RefCounted*) { manager()->hideActivityIndicator(); });
  notifier.observe(this, notification::kStarRewardFailed, [](engine::RefCounted* payload) {
    manager()->hideActivityIndicator();
    manager()->showMessageBox(textOf(payload), nullptr, -1);
  });
}

void ZoneBox::onExit() {
  engine::Notifier::shared().removeAll(this);
  engine::InputLayer::onExit();
}

engine::ActionBinder::TapHandler ZoneBox::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "boxClicked") return [this](engine::Node* sender) { boxClicked(sender); };
  if (name == "closedBoxClicked") return [this](engine::Node* sender) { closedBoxClicked(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler ZoneBox::bindButton(engine::RefCounted* target, const std::string& name) {
  // An empty handler is passed on as empty; wrapping it would make an unknown name look bound.
  TapHandler tap = bindTap(target, name);
  if (!tap) return {};
  return [tap](engine::Node* sender, int) { tap(sender); };
}

bool ZoneBox::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
