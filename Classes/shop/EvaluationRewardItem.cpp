/*
 * Shows one evaluation task in one of two states, decided by whether the model counts it as done:
 * a claim button with its label, or a button that leads to the store page. The factory loads the
 * layout, which binds the nodes, then hands over the row and model and draws. Taps go back to the
 * model with the row's id.
 */
#include "shop/EvaluationRewardItem.h"

#include "base/LoadCCB.h"
#include "engine/services/AppConfig.h"
#include "engine/services/OpenUrl.h"
#include "runtime/GameManager.h"
#include "shop/RewardRowText.h"
#include "shop/ShopLayout.h"
#include "shop/VipTaskModel.h"

EvaluationRewardItem* EvaluationRewardItem::create() { return engine::makeAutoreleased<EvaluationRewardItem>(); }

EvaluationRewardItem::EvaluationRewardItem() {
  _members.add("_name", &_name);
  _members.add("_desc", &_desc);
  _members.add("_icon", &_icon);
  _members.add("_goal", &_goal);
  _members.add("_jumpLabel", &_jumpLabel);
  _members.add("_getLabel", &_getLabel);
  _members.add("_getButton", &_getButton);
  _members.add("_evaluationButton", &_evaluationButton);
}

EvaluationRewardItem* EvaluationRewardItem::make(const VipTaskPrototype& row, std::shared_ptr<VipTaskModel> model) {
  auto* item =
      dynamic_cast<EvaluationRewardItem*>(loadCCB(kLayout, kClassName, EvaluationRewardItemBuilderLoader::loader()));
  // Null when the layout can't be loaded or its root is of another type, so callers must check.
  if (!item) return nullptr;
  item->_row = row;
  item->_model = std::move(model);
  // Drawn only now, since the texts and the done state depend on the row and model set just above.
  item->updateUI();
  return item;
}

void EvaluationRewardItem::updateUI() {
  // Without a model the task counts as not done. The two pairs below are exact opposites, so one
  // button at most is visible.
  bool done = _model && _model->hasDone(_row.id);
  reward_row_text::fill(_row, done, _name, _goal, _desc, _icon);
  shop_layout::show(_getLabel, done);
  shop_layout::show(_getButton, done);
  shop_layout::show(_jumpLabel, !done);
  shop_layout::show(_evaluationButton, !done);
}

void EvaluationRewardItem::getClicked(engine::Node*, int) { reward_row_text::claim(_model, _row.id); }

void EvaluationRewardItem::evaluationClicked(engine::Node*, int) {
  if (!_model) return;
  GameManager::sharedGameManager()->showActivityIndicator();
  // The request goes out before the page is opened, and it goes out even when no page is
  // configured; in that case nothing opens.
  _model->getEvaluation(_row.id);
  std::string page = engine::AppConfig::shared().getString(kStorePageKey);
  if (!page.empty()) engine::openUrl(page);
}

bool EvaluationRewardItem::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::ButtonHandler EvaluationRewardItem::bindButton(engine::RefCounted* target,
                                                                     const std::string& name) {
  // An empty handler is returned for a foreign target or an unknown name.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "getClicked") return [this](engine::Node* sender, int events) { getClicked(sender, events); };
  if (name == "evaluationClicked")
    return [this](engine::Node* sender, int events) { evaluationClicked(sender, events); };
  return {};
}
