/*
 * Fills one mailbox row from a notice and turns its taps into a revenge request or a call to the
 * owner's callback. One class serves both layouts, so button pointers are tested before use.
 * updateUI must come before any tap, because the taps act on the item and model it stores. While
 * on screen the row also listens for the outcomes of a revenge, to release its button and the busy
 * indicator.
 */
#include "social/NoticeTableCell.h"

#include <ctime>

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "base/MarkupLabelSwap.h"
#include "engine/services/Notifier.h"
#include "engine/ui/MarkupLabel.h"
#include "engine/ui/TapItem.h"
#include "runtime/GameManager.h"
#include "runtime/UIUtil.h"
#include "social/NoticeModel.h"

namespace {

void show(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

// Time of day in the device's time zone; 3661 gives 01:01:01 where local time is UTC. The eight
// characters and the terminator fit the buffer.
std::string clockTime(long long seconds) {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm local{};
  localtime_r(&t, &local);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &local);
  return text;
}

}  // namespace

NoticeTableCell* NoticeTableCell::create() { return engine::makeAutoreleased<NoticeTableCell>(); }

NoticeTableCell::NoticeTableCell() {
  _members.add("_titleLabel", &_titleLabel);
  _members.add("_messageLabel", &_messageLabel);
  _members.add("_revengeButton", &_revengeButton, true);
  _members.add("_revengeLabel", &_revengeLabel, true);
  _members.add("_time", &_time);
  _members.add("_daysBeforeLabel", &_daysBeforeLabel);
  _members.add("_daysBeforeNum", &_daysBeforeNum);
  _members.add("_observeButton", &_observeButton, true);
  _members.add("_observeLabel", &_observeLabel, true);
}

NoticeTableCell* NoticeTableCell::load(const char* layout) {
  // The cast gives null both for a failed load and for a root node of another class.
  return dynamic_cast<NoticeTableCell*>(loadCCB(layout, "NoticeTableCell", NoticeTableCellLoader::loader()));
}

NoticeTableCell* NoticeTableCell::makeForGame() { return load(kGameLayout); }

NoticeTableCell* NoticeTableCell::makeForSystem() { return load(kSystemLayout); }

void NoticeTableCell::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // The member must take the returned node, as updateUI and setMessage write markup to it.
  _messageLabel = swapForMarkupLabel(_messageLabel);
}

void NoticeTableCell::setTitle(const std::string& text) { setLabelText(_titleLabel, text); }

void NoticeTableCell::setMessage(const std::string& text) {
  setLabelText(_messageLabel, engine::MarkupLabel::escape(text));
}

void NoticeTableCell::updateUI(const NoticeItem& item, std::shared_ptr<NoticeModel> model) {
  _model = std::move(model);
  _item = item;
  setTitle(item.getTitle());
  // Server and player texts are escaped before they go into the colour markup.
  const std::string text = engine::MarkupLabel::escape(item.parm1);
  // The colour tags go round text that is already escaped; escaping afterwards would make the tags
  // themselves show. Reports of kReportType get no colour tag.
  setLabelText(_messageLabel, item.type == kReportType ? text : "[color=dff000000]" + text + "[/color]");
  for (engine::Node* n : {static_cast<engine::Node*>(_revengeButton), _revengeLabel,
                          static_cast<engine::Node*>(_observeButton), _observeLabel})
    show(n, item.canRevenge());
  // Milliseconds are cut to seconds to match createTime.
  const long long now = UIUtil::getSystemMilTime() / 1000;
  const long long age = now - item.createTime;
  // An age of exactly 86400 still shows the clock time. From 86401 on the day count shows, so it
  // starts at 1; an age of 200000 gives 2.
  const bool withinDay = age < kOneDay + 1;
  show(_time, withinDay);
  show(_daysBeforeLabel, !withinDay);
  show(_daysBeforeNum, !withinDay);
  if (withinDay)
    setLabelText(_time, clockTime(item.createTime));
  else
    setLabelText(_daysBeforeNum, std::to_string(age / kOneDay));
}

void NoticeTableCell::revengeClicked(engine::Node*) {
  if (!_item.canRevenge() || !_model) return;
  // Stays disabled until revengeEnded, so one tap cannot start two requests.
  if (_revengeButton) _revengeButton->setEnabled(false);
  GameManager::sharedGameManager()->showActivityIndicator();
  _model->revenge(_item.id);
}

void NoticeTableCell::observeClick(engine::Node*) {
  // The callback gets the opponent's revengeId, not the notice's own id that revenge uses.
  if (_item.canRevenge() && _observe) _observe(_item.revengeId);
}

void NoticeTableCell::checkMsgClicked(engine::Node*) {
  if (_check) _check(_item);
}

// The notifications do not say which row they concern, so each listening row runs this, whether or
// not its button was the one tapped.
void NoticeTableCell::revengeEnded() {
  if (_revengeButton) _revengeButton->setEnabled(true);
  GameManager::sharedGameManager()->hideActivityIndicator();
}

void NoticeTableCell::onEnter() {
  engine::InputLayer::onEnter();
  engine::Notifier& notifier = engine::Notifier::shared();
  // Each of these ends a revenge attempt; leaving one out would keep the button disabled after
  // that outcome.
  for (const char* name : {NoticeModel::kRevenge, NoticeModel::kRevengeFailed, notification::kOutOfPvpEnergy})
    notifier.observe(this, name, [this](engine::RefCounted*) { revengeEnded(); });
}

void NoticeTableCell::onExit() {
  engine::Notifier::shared().removeAll(this);
  engine::InputLayer::onExit();
}

engine::ActionBinder::TapHandler NoticeTableCell::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "revengeClicked") return [this](engine::Node* sender) { revengeClicked(sender); };
  if (name == "observeClick") return [this](engine::Node* sender) { observeClick(sender); };
  if (name == "checkMsgClicked") return [this](engine::Node* sender) { checkMsgClicked(sender); };
  return {};
}

bool NoticeTableCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
