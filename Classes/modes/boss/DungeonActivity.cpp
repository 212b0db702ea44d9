/*
 * Switches the pane between a countdown and an enter button. onEnter starts a per-frame timer and
 * onExit cancels it; in between, update compares the server clock with the opening time in the
 * boss table and shows one side or the other. Taps reach the click handlers through bindTap, which
 * matches the names used in the layout.
 */
#include "modes/boss/DungeonActivity.h"

#include "data/BossBasePrototype.h"
#include "data/DBTableBase.h"
#include "engine/scene/Timers.h"
#include "modes/boss/DungeonMapScene.h"
#include "modes/boss/DungeonModel.h"
#include "net/HttpHost.h"
#include "runtime/Countdown.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"

namespace {

// Starting and cancelling must use the same key, or the timer would outlive the pane's stay on
// screen.
const char kUpdateKey[] = "DungeonActivity.update";

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

DungeonActivity* DungeonActivity::create() { return engine::makeAutoreleased<DungeonActivity>(); }

DungeonActivity::DungeonActivity() {
  _members.add("_buttonNode", &_buttonNode);
  _members.add("_countdownLabel", &_countdownLabel);
  _members.add("_countdown", &_countdown);
}

void DungeonActivity::onEnter() {
  AbstractActivityPane::onEnter();
  // The callback holds a plain this, so it depends on onExit cancelling it.
  engine::Timers::shared().everyFrame(this, kUpdateKey, 0, [this](float dt) { update(dt); });
}

void DungeonActivity::onExit() {
  engine::Timers::shared().cancel(this, kUpdateKey);
  AbstractActivityPane::onExit();
}

void DungeonActivity::update(float) {
  const BossBasePrototype* row = DBTableBase<BossBasePrototype, int>::findByID(1);
  // Without a table row the opening time is unknown: the button stays hidden and the countdown
  // reads "?".
  if (!row) {
    showNode(_buttonNode, false);
    showNode(_countdownLabel, true);
    showNode(_countdown, true);
    if (_countdown) setLabelText(_countdown, "?");
    return;
  }
  const long long now = DungeonModel::nowSeconds();
  const long long opening = row->grandOpenTimestamp();
  // The opening second itself counts as open: with an opening at 1000, 999 still counts down by 1
  // and 1000 shows the button.
  const bool opened = now >= opening;
  showNode(_buttonNode, opened);
  showNode(_countdownLabel, !opened);
  showNode(_countdown, !opened);
  if (_countdown) setLabelText(_countdown, countdownUpToSecond(static_cast<int>(opening - now)));
}

void DungeonActivity::enterClicked(engine::Node*) { DungeonMapScene::enterUI(); }

void DungeonActivity::closeClicked(engine::Node*) { GameManager::sharedGameManager()->popScene(kTransitionFadeBack); }

engine::ActionBinder::TapHandler DungeonActivity::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "enterClicked") return [this](engine::Node* sender) { enterClicked(sender); };
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  return {};
}

bool DungeonActivity::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
