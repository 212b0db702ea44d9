/*
 * Shows the login calendar in one of two layouts. make picks the layout from the login count and
 * notes the choice in a static flag, which onEnter reads to decide which days to fill. fillDay
 * joins a table row to its cell and returns the row's login target, from which onEnter works out
 * the days to the next reward. Names and buttons this layer doesn't know go on to ConfirmDialog.
 */
#include "shop/ContinueRewardLayer.h"

#include "base/LoadCCB.h"
#include "data/ContinueRewardPrototype.h"
#include "data/DBTableBase.h"
#include "data/User.h"
#include "engine/layout/Timelines.h"
#include "runtime/DialogClosing.h"
#include "shop/ContinueRewardCell.h"

ContinueRewardLayer* ContinueRewardLayer::create() { return engine::makeAutoreleased<ContinueRewardLayer>(); }

ContinueRewardLayer::ContinueRewardLayer() {
  // Days count from 1 and the array from 0: "_rewardCell1" is stored at index 0, "_rewardCell10"
  // at index 9.
  for (int day = 1; day <= kCells; ++day)
    _ownMembers.add("_rewardCell" + std::to_string(day), &_rewardCells[static_cast<std::size_t>(day - 1)]);
  _ownMembers.add("_lastLoginCountLabel", &_lastLoginCountLabel);
  _ownMembers.add("_nextRewardCountLabel", &_nextRewardCountLabel);
  _ownMembers.add("_nextRewardTipsLabel", &_nextRewardTipsLabel);
}

ContinueRewardLayer* ContinueRewardLayer::make() {
  // 7 logins still give the first-week layout, 8 the default one. The flag is shared by all
  // instances, so a layer should enter before the next one is made, or it would fill the other
  // variant's days.
  s_firstWeek = User::Self()->getLastLoginCount() <= kFirstWeekDays;
  return dynamic_cast<ContinueRewardLayer*>(loadCCB(s_firstWeek ? kFirstWeekLayout : kDefaultLayout));
}

ContinueRewardCell* ContinueRewardLayer::cell(int day) const {
  return day >= 1 && day <= kCells ? _rewardCells[static_cast<std::size_t>(day - 1)] : nullptr;
}

int ContinueRewardLayer::fillDay(int day, int logins) {
  const ContinueRewardPrototype* row = DBTableBase<ContinueRewardPrototype, int>::findByID(day);
  ContinueRewardCell* shown = cell(day);
  // A row whose cell the layout lacks still returns its target, so the countdown stays right. The
  // 0 for a missing row is never above the login count and so is never taken as the next reward.
  if (!row || !shown) return row ? row->addup : 0;
  shown->fill(row->addup, row->rewardtype, row->rewardID, row->number);
  // Every day reached is ticked, but the timeline plays only on the one whose target equals the
  // login count exactly.
  if (logins >= row->addup) shown->setChecked(true);
  if (logins == row->addup)
    if (engine::Timelines* timelines = engine::Timelines::of(shown)) timelines->run(ContinueRewardCell::kTimeline);
  return row->addup;
}

void ContinueRewardLayer::onEnter() {
  ConfirmDialog::onEnter();
  const int logins = User::Self()->getLastLoginCount();
  if (s_firstWeek) {
    for (int day = 1; day <= kFirstWeekDays; ++day) fillDay(day, logins);
    return;
  }
  // Keeps the first target above the login count, which is the nearest only while targets rise
  // with the day. With targets 8, 10 and 15 and 9 logins it ends as 1.
  int remaining = 0;
  for (int day = kFirstWeekDays + 1; day <= kCells; ++day) {
    const int addup = fillDay(day, logins);
    if (remaining == 0 && addup > logins) remaining = addup - logins;
  }
  setLabelText(_lastLoginCountLabel, std::to_string(logins));
  // Still 0 means that no filled day lies ahead, so the count and its caption are hidden together.
  if (remaining == 0) {
    for (engine::Node* label : {_nextRewardCountLabel, _nextRewardTipsLabel})
      if (label) label->setVisible(false);
  } else {
    setLabelText(_nextRewardCountLabel, std::to_string(remaining));
  }
}

void ContinueRewardLayer::confirmClicked(engine::Node*, int) { scheduleOnceAndRelease(_completed); }

engine::Node* ContinueRewardLayer::boundMember(const std::string& name) const {
  // The day cells are not listed here; cell gives those.
  const std::pair<const char*, engine::Node*> members[] = {{"_lastLoginCountLabel", _lastLoginCountLabel},
                                                           {"_nextRewardCountLabel", _nextRewardCountLabel},
                                                           {"_nextRewardTipsLabel", _nextRewardTipsLabel}};
  for (const auto& [key, node] : members)
    if (name == key) return node;
  return nullptr;
}

engine::ActionBinder::ButtonHandler ContinueRewardLayer::bindButton(engine::RefCounted* target,
                                                                    const std::string& name) {
  if (target == static_cast<engine::RefCounted*>(this) && name == "confirmClicked")
    return [this](engine::Node* sender, int events) { confirmClicked(sender, events); };
  return ConfirmDialog::bindButton(target, name);
}

bool ContinueRewardLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  // This layer's own names are tried first; the base gets whatever they don't take.
  if (target == static_cast<engine::RefCounted*>(this) && _ownMembers.bind(name, node)) return true;
  return ConfirmDialog::bindMember(target, name, node);
}
