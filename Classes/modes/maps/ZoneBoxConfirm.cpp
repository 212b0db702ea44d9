/*
 * Fills the detail dialog of a closed star chest. ZoneBoxConfirm::make loads the layout, stores
 * region, chest and condition, and calls updateUI, which needs all three; the caller adds the
 * dialog to a scene and shows it.
 */
#include "modes/maps/ZoneBoxConfirm.h"

#include "base/LoadCCB.h"
#include "data/StarRewardPrototype.h"
#include "data/User.h"
#include "modes/maps/ZoneBox.h"
#include "runtime/GenericItemWithText.h"

ZoneBoxConfirm* ZoneBoxConfirm::create() { return engine::makeAutoreleased<ZoneBoxConfirm>(); }

ZoneBoxConfirm::ZoneBoxConfirm() {
  _ownMembers.add("_boxNamesNode", &_boxNamesNode);
  _ownMembers.add("_userStars", &_userStars);
  _ownMembers.add("_maxStars", &_maxStars);
  _ownMembers.add("_rewardsNode", &_rewardsNode);
}

ZoneBoxConfirm* ZoneBoxConfirm::make(int region, int chest, int condition) {
  auto* dialog = dynamic_cast<ZoneBoxConfirm*>(loadCCB(kLayout, kClassName, ZoneBoxConfirmLoader::loader()));
  if (!dialog) return nullptr;
  dialog->_region = region;
  dialog->_chest = chest;
  dialog->_condition = condition;
  dialog->updateUI();
  return dialog;
}

void ZoneBoxConfirm::updateUI() {
  setLabelText(_userStars, std::to_string(User::Self()->getLevelStarsForRegion(_region)));
  setLabelText(_maxStars, std::to_string(_condition));
  if (_boxNamesNode)
    for (int i = 1; i <= ZoneBox::kChests; ++i)
      if (engine::Node* name = _boxNamesNode->childByTag(i)) name->setVisible(i == _chest);
  if (!_rewardsNode) return;
  // The reward row is looked up by region and star condition, not by chest number. Without a row
  // the reward cells below are hidden.
  const StarRewardPrototype* row = StarRewardPrototype::findStarReward(_region, _condition);
  std::size_t next = 0;
  for (engine::Node* child : _rewardsNode->children()) {
    auto* cell = dynamic_cast<GenericItemWithText*>(child);
    // Other children do not use up a reward: next counts reward cells alone. With two rewards and
    // three cells the third is hidden.
    if (!cell) continue;
    const bool filled = row && next < row->rewards.size();
    cell->setVisible(filled);
    if (filled) cell->updateUI(row->rewards[next].first, row->rewards[next].second);
    ++next;
  }
}

bool ZoneBoxConfirm::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  if (target != static_cast<engine::RefCounted*>(this)) return false;
  // Names not registered here fall through to the base dialog, which binds its own.
  return _ownMembers.bind(name, node) || ConfirmDialog::bindMember(target, name, node);
}
