/*
 * Shows one VIP task as a row and lets the player claim its reward. make loads the layout, stores
 * the task and the shared model, and updateUI asks that model for the task's state. A claim goes
 * out through reward_row_text, and its outcome appears on the row when updateUI runs again.
 */
#include "shop/StoreRewardItem.h"

#include "base/LoadCCB.h"
#include "shop/RewardRowText.h"
#include "shop/ShopLayout.h"
#include "shop/VipTaskModel.h"

StoreRewardItem* StoreRewardItem::create() { return engine::makeAutoreleased<StoreRewardItem>(); }

StoreRewardItem::StoreRewardItem() {
  _members.add("_name", &_name);
  _members.add("_desc", &_desc);
  _members.add("_icon", &_icon);
  _members.add("_goal", &_goal);
  _members.add("_gotLabel", &_gotLabel);
  _members.add("_getLabel", &_getLabel);
  _members.add("_getButton", &_getButton);
}

StoreRewardItem* StoreRewardItem::make(const VipTaskPrototype& row, std::shared_ptr<VipTaskModel> model) {
  auto* item =
      dynamic_cast<StoreRewardItem*>(loadCCB(kLayout, "StoreRewardItem", StoreRewardItemBuilderLoader::loader()));
  if (!item) return nullptr;
  item->_row = row;
  item->_model = std::move(model);
  item->updateUI();
  return item;
}

void StoreRewardItem::updateUI() {
  // Without a model both flags are false, so the row shows its claim button disabled.
  bool done = _model && _model->hasDone(_row.id);
  bool taken = _model && _model->hasTakenReward(_row.id);
  reward_row_text::fill(_row, done, _name, _goal, _desc, _icon);
  // The taken mark and the icon, claim label and button exclude each other. A task done but not
  // taken therefore shows an enabled button, and a taken one shows only the mark in their place.
  shop_layout::show(_gotLabel, taken);
  shop_layout::show(_icon, !taken);
  shop_layout::show(_getLabel, !taken);
  shop_layout::show(_getButton, !taken);
  if (_getButton) _getButton->setEnabled(done);
}

void StoreRewardItem::getClicked(engine::Node*, int) { reward_row_text::claim(_model, _row.id); }

bool StoreRewardItem::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::ButtonHandler StoreRewardItem::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "getClicked") return {};
  return [this](engine::Node* sender, int events) { getClicked(sender, events); };
}
