/*
 * Shows the gem refund event, with its time left and a row of claimable slots. Two windows steer
 * the screen: one for recharging and one in which the refund is given out, and only the second
 * opens slots. draw() derives the whole display from the player, the world parameters and the
 * server time. A claim posts the slot number, and its successful reply leads back to draw(), so no
 * separate claim state is kept here.
 */
#include "shop/ConsumptionRefundScene.h"

#include <cmath>

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/ui/PushButton.h"
#include "net/HttpHost.h"
#include "net/ScreenServlet.h"
#include "runtime/Countdown.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "shop/GemClaim.h"
#include "shop/PaneSeconds.h"
#include "shop/ShopLayout.h"

namespace {

constexpr std::int64_t kDayMs = 86400000;
// White leaves the picture's own colours; the grey darkens a slot that cannot be claimed.
const engine::Rgb kOpenTint{255, 255, 255};
const engine::Rgb kClosedTint{166, 166, 166};

GameManager* manager() { return GameManager::sharedGameManager(); }

}  // namespace

engine::Scene* ConsumptionRefundScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneConsumptionRefund);
  if (engine::Node* root = loadCCB(kLayout, "ConsumptionRefundScene", ConsumptionRefundSceneLoader::loader()))
    scene->addChild(root);
  return scene;
}

ConsumptionRefundScene* ConsumptionRefundScene::create() { return engine::makeAutoreleased<ConsumptionRefundScene>(); }

ConsumptionRefundScene::ConsumptionRefundScene() {
  _members.add("_totalCostCoinLabel", &_totalCostCoinLabel);
  _members.add("_leftRechargeDayLabel", &_leftRechargeDayLabel);
  _members.add("_leftRechargeTitleLabel", &_leftRechargeTitleLabel);
  _members.add("_leftReturnDayLabel", &_leftReturnDayLabel);
  _members.add("_leftReturnTitleLabel", &_leftReturnTitleLabel);
  // Layout names count from 1 and the array from 0: "_returnRewardNodes1" goes to index 0.
  for (int k = 1; k <= kSlots; ++k)
    _members.add("_returnRewardNodes" + std::to_string(k), &_returnRewardNodes[static_cast<std::size_t>(k - 1)]);
}

// Both comparisons are strict, so the exact begin and end moments lie outside the window.
bool ConsumptionRefundScene::inRechargeTime(const DateTime& now) {
  const WorldParPrototype& w = WorldParPrototype::shared();
  return w.refundRechargeBegin < now && now < w.refundRechargeEnd;
}

bool ConsumptionRefundScene::inReturnTime(const DateTime& now) {
  const WorldParPrototype& w = WorldParPrototype::shared();
  return w.refundReturnBegin < now && now < w.refundReturnEnd;
}

// From one full day up, whole days are shown, rounded down: 90000000 ms (25 hours) gives "1天", and
// so does exactly 86400000 ms. Below that it is a countdown from rounded seconds: 3599600 ms
// counts as 3600 s, where integer division would give 3599. draw() calls it only inside the
// window, so the time left is positive there.
std::string ConsumptionRefundScene::leftText(const DateTime& end, const DateTime& now) {
  const std::int64_t leftMs = (end - now).GetTotalMilliseconds();
  if (leftMs < kDayMs) return countdownUpToMinute(clampedSeconds(std::llround(leftMs / 1000.0)));
  return std::to_string(leftMs / kDayMs) + "天";
}

// The slot runs from 1 to kSlots and is not checked here. The parts sit under the slot's child
// tagged 1: tag 1 is the number, 2 the button and 3 the picture. A missing node or holder gives
// null, which callers must test.
engine::Node* ConsumptionRefundScene::slotPart(int slot, int tag) const {
  engine::Node* node = _returnRewardNodes[static_cast<std::size_t>(slot - 1)];
  engine::Node* holder = node ? node->childByTag(1) : nullptr;
  return holder ? holder->childByTag(tag) : nullptr;
}

void ConsumptionRefundScene::onEnter() {
  InputLayer::onEnter();
  for (int k = 1; k <= kSlots; ++k) {
    auto* button = dynamic_cast<engine::PushButton*>(slotPart(k, 2));
    if (!button) continue;
    // The button carries its slot number, so the handler reads it from the sender and needs no
    // capture of k.
    button->setUserObject(engine::BoxedInt::create(k));
    button->addHandler(
        this,
        [this](engine::Node* sender, unsigned) {
          auto* slot = sender ? dynamic_cast<engine::BoxedInt*>(sender->userObject()) : nullptr;
          if (slot) claim(slot->value());
        },
        engine::ButtonEvent::TouchUpInside);
  }
  draw();
}

void ConsumptionRefundScene::onExit() {
  // Takes off what onEnter() added, with the same owner and event; otherwise each return to the
  // screen would add another handler and one touch would claim several times.
  for (int k = 1; k <= kSlots; ++k)
    if (auto* button = dynamic_cast<engine::PushButton*>(slotPart(k, 2)))
      button->removeHandler(this, engine::ButtonEvent::TouchUpInside);
  InputLayer::onExit();
}

void ConsumptionRefundScene::draw() {
  const User* user = User::Self();
  const WorldParPrototype& w = WorldParPrototype::shared();
  // Read once, so that both window tests and the texts refer to the same moment. It is the
  // server's time, so the device clock does not decide what is open.
  const DateTime now = HttpHost::Host()->getServerDateTime();
  if (_totalCostCoinLabel) setLabelText(_totalCostCoinLabel, std::to_string(user->totalCostCoin));
  // All four are hidden first, because a redraw may fall into another window than the last one; at
  // most one pair is shown again below.
  for (engine::Node* label :
       {_leftRechargeDayLabel, _leftRechargeTitleLabel, _leftReturnDayLabel, _leftReturnTitleLabel})
    shop_layout::show(label, false);
  const bool recharge = inRechargeTime(now);
  const bool giving = inReturnTime(now);
  // If the windows overlap, the recharge labels win, but the slots still follow the giving window
  // alone.
  if (recharge) {
    if (_leftRechargeDayLabel) setLabelText(_leftRechargeDayLabel, leftText(w.refundRechargeEnd, now));
    shop_layout::show(_leftRechargeDayLabel, true);
    shop_layout::show(_leftRechargeTitleLabel, true);
  } else if (giving) {
    if (_leftReturnDayLabel) setLabelText(_leftReturnDayLabel, leftText(w.refundReturnEnd, now));
    shop_layout::show(_leftReturnDayLabel, true);
    shop_layout::show(_leftReturnTitleLabel, true);
  }
  for (int k = 1; k <= kSlots; ++k) {
    // The flag index counts from 0 while slots count from 1: slot 3 asks for flag 2. The slot also
    // needs the giving window and some spending, so a player with a total of 0 sees it disabled.
    const bool claimable = user->canRewardCNY(k - 1) && giving && user->totalCostCoin > 0;
    if (engine::Node* number = slotPart(k, 1)) setLabelText(number, std::to_string(k));
    if (auto* button = dynamic_cast<engine::PushButton*>(slotPart(k, 2))) button->setEnabled(claimable);
    if (engine::Node* picture = slotPart(k, 3)) picture->setColor(claimable ? kOpenTint : kClosedTint);
  }
}

// Sends the slot as it is, counted from 1, unlike the flag index in draw(). A number outside the
// slots returns before the indicator is shown.
void ConsumptionRefundScene::claim(int slot) {
  if (slot < 1 || slot > kSlots) return;
  Json::Value request(Json::objectValue);
  request["type"] = 6;
  request["id"] = slot;
  manager()->showActivityIndicator(this);
  screen_servlet::post(
      servlet::kRoleBaseServlet, kTag, screen_servlet::body(request), false, this,
      [this](engine::HttpService* client, const engine::HttpResult& response) { recv(client, response); });
}

void ConsumptionRefundScene::recv(engine::HttpService*, const engine::HttpResult& response) {
  // The merged role turns the slot's flag off.
  if (gem_claim::finish(response, kEventReason)) draw();
}

void ConsumptionRefundScene::closeClicked(engine::Node*) { manager()->popScene(kTransitionFadeBack); }

engine::ActionBinder::TapHandler ConsumptionRefundScene::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "closeClicked") return {};
  return [this](engine::Node* sender) { closeClicked(sender); };
}

// Wraps the tap handler, so the close control works whether the layout binds it as a tap item or
// as a button.
engine::ActionBinder::ButtonHandler ConsumptionRefundScene::bindButton(engine::RefCounted* target,
                                                                       const std::string& name) {
  return shop_layout::buttonOf(bindTap(target, name));
}

bool ConsumptionRefundScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
