/*
 * Shows the prices and free-draw state of one gacha and passes the player's choice to callbacks.
 * setLotteryInfo stores the data and reload writes it to the labels, so the two are called in that
 * order. While the layer is on stage, a timer for every frame moves the cool-down on. The two draw
 * buttons run their callbacks from a timer, not from inside the tap.
 */
#include "shop/LotteryConfirmLayer.h"

#include "base/LoadCCB.h"
#include "data/WorldParPrototype.h"
#include "engine/scene/Timers.h"
#include "net/HttpHost.h"
#include "shop/ShopLayout.h"

namespace {

constexpr const char* kEveryFrame = "countdown";

}  // namespace

// The result is null when the layout's root is not a LotteryConfirmLayer.
LotteryConfirmLayer* LotteryConfirmLayer::make() { return dynamic_cast<LotteryConfirmLayer*>(loadCCB(kLayout)); }

LotteryConfirmLayer* LotteryConfirmLayer::create() { return engine::makeAutoreleased<LotteryConfirmLayer>(); }

LotteryConfirmLayer::LotteryConfirmLayer() {
  _own.add("_descriptionLabel", &_descriptionLabel, true);
  _own.add("_gachaOnceCoin", &_gachaOnceCoin);
  _own.add("_gachaOnceItem", &_gachaOnceItem);
  _own.add("_gachaTenItem", &_gachaTenItem);
  _own.add("_gachaTenTimesCoin", &_gachaTenTimesCoin);
  _own.add("countTitleLabel", &countTitleLabel);
  _own.add("countLabel", &countLabel);
  _own.add("leftTimeTitleLabel", &leftTimeTitleLabel);
  _own.add("leftTimeLabel", &leftTimeLabel);
  for (int k = 0; k < kGachaIds; ++k) {
    // The layout numbers its nodes from 1 and the arrays count from 0, so "_gachaTips1" lands in
    // _tips[0].
    std::string n = std::to_string(k + 1);
    // The layouts spell the single-draw icons so.
    _own.add("_gachaOnceTtemIcon" + n, &_onceIcons[k], true);
    _own.add("_gachaTenItemIcon" + n, &_tenIcons[k], true);
    _own.add("_gachaTips" + n, &_tips[k], true);
    _own.add("_gachaRarity" + n, &_rarities[k], true);
  }
}

GachaCountdown::Labels LotteryConfirmLayer::labels() const {
  // The order follows the fields of Labels, with each title before its value.
  return {countTitleLabel, countLabel, leftTimeTitleLabel, leftTimeLabel};
}

void LotteryConfirmLayer::setLotteryInfo(int id, const Json::Value& gacha) {
  _id = id;
  _gacha = gacha;
}

int LotteryConfirmLayer::tenDrawPrice(int discount, int price) {
  // The discount is a percentage of the full price: 90 with a price of 280 gives 90 * 280 * 10 /
  // 100 = 2520. The product is formed in long long so that it cannot overflow an int, and a
  // fraction is cut off: 95 with a price of 13 gives 123.
  return static_cast<int>(static_cast<long long>(discount) * price * 10 / 100);
}

void LotteryConfirmLayer::reload() {
  int curCount = GachaCountdown::value(_gacha, "curCount");
  int freeCount = GachaCountdown::value(_gacha, "freeCount");
  int price = GachaCountdown::value(_gacha, "price");
  int coolTimes = GachaCountdown::value(_gacha, "coolTimes");
  int itemNum = GachaCountdown::value(_gacha, "itemNum");
  // The shared null value gives the reference something lasting to bind to when there is no gacha
  // object.
  const Json::Value& stamp = _gacha.isObject() ? _gacha["cdTimestamp"] : Json::Value::nullSingleton();
  // The stamp is read as 64 bits, unlike the other numbers, so one beyond the int range is not
  // lost. A missing stamp counts as 0, which is long past.
  long long cdTimestamp = stamp.isIntegral() ? stamp.asInt64() : 0;
  int discount = WorldParPrototype::shared().gachadiscount;

  for (int k = 0; k < kGachaIds; ++k) {
    // Id 2 shows the nodes at index 1 and hides the rest; an id outside 1 to kGachaIds hides them
    // all.
    bool own = k + 1 == _id;
    shop_layout::show(_onceIcons[k], own);
    shop_layout::show(_tenIcons[k], own);
    shop_layout::show(_tips[k], own);
    shop_layout::show(_rarities[k], own);
  }
  if (_gachaOnceCoin) setLabelText(_gachaOnceCoin, std::to_string(price));
  if (_gachaOnceItem) setLabelText(_gachaOnceItem, std::to_string(itemNum));
  if (_gachaTenTimesCoin) setLabelText(_gachaTenTimesCoin, std::to_string(tenDrawPrice(discount, price)));
  if (_gachaTenItem) setLabelText(_gachaTenItem, std::to_string(itemNum * 10));

  // Everything is hidden first, so a second reload cannot leave labels of the former state beside
  // the new ones.
  _countdown.hideAll(labels());
  // Both conditions are needed: the stamp must have passed on the server clock and free draws must
  // remain. freeCount only decides the case; the number shown is curCount.
  if (cdTimestamp < HttpHost::Host()->getServerTimeSec() && freeCount > 0) {
    _countdown.showCount(labels(), curCount);
    return;
  }
  // The count is kept for the end of the cool-down, when update shows it, or 1 if it is 0. With no
  // cool-down time all four labels stay hidden.
  _countdown.setShownCount(curCount);
  if (coolTimes > 0) _countdown.startCooldown(labels(), coolTimes);
}

void LotteryConfirmLayer::setDescription(const std::string& text) {
  if (_descriptionLabel) setLabelText(_descriptionLabel, text);
}

void LotteryConfirmLayer::onEnter() {
  ConfirmDialog::onEnter();
  everyFrame(kEveryFrame, [this](float) { update(); });
}

void LotteryConfirmLayer::onExit() {
  // The timer's handler captures a bare this, so it must not outlive the layer's time on stage.
  cancelTimer(kEveryFrame);
  ConfirmDialog::onExit();
}

void LotteryConfirmLayer::update() { _countdown.update(labels()); }

void LotteryConfirmLayer::backClicked(engine::Node*) {
  // onComplete may drop the last other reference, and removeFromParent still needs the object.
  engine::Retained<LotteryConfirmLayer> keep(this);
  onComplete();
  removeFromParent(true);
}

void LotteryConfirmLayer::runOnce(const engine::Retained<CallbackHelper>& callback) {
  if (!callback) return;
  // The lambda holds its own reference, so the callback stays alive until the timer fires even if
  // the layer's member is replaced.
  engine::Retained<CallbackHelper> held = callback;
  engine::Timers::shared().once(this, "draw", 0, [held](float) { held->run(); });
}

void LotteryConfirmLayer::gachaOnceClicked(engine::Node*) { runOnce(_once); }

void LotteryConfirmLayer::gachaTenTimesClicked(engine::Node*) { runOnce(_ten); }

engine::ActionBinder::TapHandler LotteryConfirmLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target == static_cast<engine::RefCounted*>(this)) {
    if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
    if (name == "gachaOnceClicked") return [this](engine::Node* sender) { gachaOnceClicked(sender); };
    if (name == "gachaTenTimesClicked") return [this](engine::Node* sender) { gachaTenTimesClicked(sender); };
  }
  return ConfirmDialog::bindTap(target, name);
}

engine::ActionBinder::ButtonHandler LotteryConfirmLayer::bindButton(engine::RefCounted* target,
                                                                    const std::string& name) {
  // Buttons share the tap handlers: bindTap is asked first and its result wrapped, which also
  // covers tap names that ConfirmDialog knows. If there is none, ConfirmDialog's button binding
  // decides.
  if (TapHandler tap = target == static_cast<engine::RefCounted*>(this) ? bindTap(target, name) : TapHandler())
    return shop_layout::buttonOf(tap);
  return ConfirmDialog::bindButton(target, name);
}

bool LotteryConfirmLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  if (target == static_cast<engine::RefCounted*>(this) && _own.bind(name, node)) return true;
  return ConfirmDialog::bindMember(target, name, node);
}
