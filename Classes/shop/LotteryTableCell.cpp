/*
 * Fills one gacha cell from its JSON configuration and keeps its countdown labels moving. The
 * layout hands over the labels by name through bindMember. From then on reload writes the two
 * prices and picks the countdown's state, and a per-frame timer lets GachaCountdown advance that
 * state on the same labels while the cell is on stage.
 */
#include "shop/LotteryTableCell.h"

#include "base/LoadCCB.h"
#include "shop/ShopLayout.h"

namespace {

constexpr const char* kEveryFrame = "countdown";

}  // namespace

// Also null when the root of the layout is of another class, as the cast then fails.
LotteryTableCell* LotteryTableCell::make(int gachaId) {
  return dynamic_cast<LotteryTableCell*>(loadCCB("CCBPublish/CCB/LotteryCell_" + std::to_string(gachaId) + ".ccbi"));
}

LotteryTableCell* LotteryTableCell::create() { return engine::makeAutoreleased<LotteryTableCell>(); }

LotteryTableCell::LotteryTableCell() {
  _members.add("countTitleLabel", &countTitleLabel);
  _members.add("countLabel", &countLabel);
  _members.add("leftTimeTitleLabel", &leftTimeTitleLabel);
  _members.add("leftTimeLabel", &leftTimeLabel);
  _members.add("goldLabel", &goldLabel);
  _members.add("itemLabel", &itemLabel);
  _members.add("controllerBT", &controllerBT, true);
}

GachaCountdown::Labels LotteryTableCell::labels() const {
  return {countTitleLabel, countLabel, leftTimeTitleLabel, leftTimeLabel};
}

void LotteryTableCell::reload(const Json::Value& gacha) {
  int curCount = GachaCountdown::value(gacha, "curCount");
  _freeCount = GachaCountdown::value(gacha, "freeCount");
  int coolTimes = GachaCountdown::value(gacha, "coolTimes");
  if (goldLabel) setLabelText(goldLabel, std::to_string(GachaCountdown::value(gacha, "price")));
  if (itemLabel) setLabelText(itemLabel, std::to_string(GachaCountdown::value(gacha, "itemNum")));
  shop_layout::show(goldLabel, true);
  shop_layout::show(itemLabel, true);
  // The old countdown hides its labels before it is replaced, so nothing stale stays visible when
  // neither branch below applies.
  _countdown.hideAll(labels());
  _countdown = GachaCountdown();
  // Kept for when a cool-down turns into the count display.
  _countdown.setShownCount(curCount);
  // A running cool-down wins over free draws: coolTimes 30 with freeCount 2 starts the cool-down.
  if (coolTimes > 0) {
    _countdown.startCooldown(labels(), coolTimes);
  } else if (_freeCount > 0) {
    _countdown.showCount(labels(), curCount);
  }
}

void LotteryTableCell::onEnter() {
  InputLayer::onEnter();
  everyFrame(kEveryFrame, [this](float) { update(); });
}

void LotteryTableCell::onExit() {
  // The timer's lambda holds a plain this, so it must not outlive the cell's time on stage;
  // onEnter starts it again.
  cancelTimer(kEveryFrame);
  InputLayer::onExit();
}

void LotteryTableCell::update() { _countdown.update(labels()); }

engine::ActionBinder::ButtonHandler LotteryTableCell::bindButton(engine::RefCounted*, const std::string&) { return {}; }

bool LotteryTableCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
