/*
 * Runs the store screen, whose three panes share one holder. The item and gift tables are built
 * inside selectPane on first showing; the rewards pane first sends a query through VipTaskModel,
 * and its table is built when kVipTaskUpdated arrives. Built tables stay in _tables and are hidden
 * while another pane is selected. Purchases and claims come back as notifications observed between
 * onEnter and onExit, which reload tables and refresh the counts.
 */
#include "shop/StoreScene.h"

#include "base/CallbackHelper.h"
#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "base/TableUtil.h"
#include "data/User.h"
#include "engine/services/Notifier.h"
#include "runtime/GameManager.h"
#include "shop/RewardDrops.h"
#include "shop/ShopLayout.h"
#include "shop/ShopReply.h"
#include "shop/StoreBuy.h"
#include "shop/VipTaskModel.h"

namespace {

GameManager* manager() { return GameManager::sharedGameManager(); }

}  // namespace

engine::Scene* StoreScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (engine::Node* root = loadCCB(kLayout, "StoreScene", StoreSceneBuilderLoader::loader())) scene->addChild(root);
  return scene;
}

StoreScene* StoreScene::create() { return engine::makeAutoreleased<StoreScene>(); }

StoreScene::StoreScene() : _items(this), _gifts(this) {
  _members.add("_tableViewHolder", &_tableViewHolder);
  _members.add("_curGem", &_curGem);
  _members.add("_token1Num", &_token1Num);
  _members.add("_token2Num", &_token2Num);
  _members.add("_rewardButton", &_rewardButton);
  _members.add("_itemButton", &_itemButton);
  _members.add("_giftButton", &_giftButton);
}

StoreScene::~StoreScene() {
  // The sources are members of this screen, while the node tree can keep a table alive after they
  // are gone, so each table is cut off from its source first.
  for (auto& [pane, table] : _tables)
    if (table) table->setSource(nullptr);
}

void StoreScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // The button map must be filled before selectPane, which highlights the chosen button through
  // it.
  _buttons = {{kRewards, _rewardButton}, {kItems, _itemButton}, {kGifts, _giftButton}};
  selectPane(defaultPane);
}

void StoreScene::onEnter() {
  InputLayer::onEnter();
  engine::Notifier& notifier = engine::Notifier::shared();
  notifier.observe(this, notification::kItemBought, [this](engine::RefCounted*) { onItemBought(); });
  notifier.observe(this, notification::kVipTaskUpdated, [this](engine::RefCounted*) { onTasksUpdated(); });
  notifier.observe(this, notification::kVipTaskUpdateFailed, shop_reply::showFailure);
  notifier.observe(this, notification::kVipTaskGotReward, [this](engine::RefCounted*) { onGotReward(); });
  notifier.observe(this, notification::kVipTaskGetRewardFailed, shop_reply::showFailure);
  updateLowerPart();
}

void StoreScene::onExit() {
  engine::Notifier& notifier = engine::Notifier::shared();
  // These names must match the ones observed in onEnter. One left out would keep a handler with a
  // bare this pointer registered after the screen has left.
  for (const char* name : {notification::kItemBought, notification::kVipTaskUpdated, notification::kVipTaskUpdateFailed,
                           notification::kVipTaskGotReward, notification::kVipTaskGetRewardFailed})
    notifier.remove(this, name);
  InputLayer::onExit();
}

void StoreScene::updateLowerPart() {
  const User* user = User::Self();
  if (_curGem) setLabelText(_curGem, std::to_string(user->coin));
  for (engine::Node* token : {_token1Num, _token2Num})
    if (token) setLabelText(token, std::to_string(user->getItemByProtoID(token->tag()).itemNum));
}

engine::CellList* StoreScene::paneTable(Pane pane) const {
  auto it = _tables.find(pane);
  return it == _tables.end() ? nullptr : it->second.get();
}

engine::CellList* StoreScene::makeTable(engine::CellSource* source) {
  engine::CellList* table = engine::CellList::create(source, _tableViewHolder->contentSize());
  table->setDirection(engine::ScrollDirection::Vertical);
  table->setAnchor(engine::Point::Zero);
  table->setPosition(engine::Point::Zero);
  table->setFillOrder(engine::FillOrder::TopDown);
  table->reloadData();
  return table;
}

engine::CellList* StoreScene::createPaneTable(Pane pane) {
  // The table takes its size from the holder, so none can be built without it.
  if (!requireNode<engine::Node>(_tableViewHolder)) return nullptr;
  if (pane == kItems) {
    _items.refill();
    return makeTable(&_items);
  }
  if (pane == kGifts) {
    _gifts.refill();
    return makeTable(&_gifts);
  }
  // The rewards come with the tasks' states.
  _model = VipTaskModel::make();
  // The source gets the model before the query goes out, so both sides already share it when the
  // answer arrives. The spinner raised below comes down in onTasksUpdated.
  _rewards.setModel(_model, false);
  _model->query();
  manager()->showActivityIndicator();
  return nullptr;
}

void StoreScene::selectPane(Pane pane) {
  for (auto& [p, button] : _buttons)
    if (button) button->unselected();
  // A pane without a button yields null here, so a layout lacking one can still switch panes.
  if (engine::TapItem* button = _buttons[pane]) button->selected();
  // Hiding instead of removing lets a later selection find the table in _tables and skip
  // createPaneTable.
  for (auto& [p, table] : _tables)
    if (table) table->setVisible(false);
  if (!paneTable(pane)) {
    // Null for the rewards pane on its first showing: its button is lit, but the holder stays
    // empty until onTasksUpdated selects the pane again.
    if (engine::CellList* table = createPaneTable(pane)) {
      _tableViewHolder->addChild(table);
      _tables[pane] = table;
    }
  }
  if (engine::CellList* table = paneTable(pane)) table->setVisible(true);
  defaultPane = pane;
}

void StoreScene::buyClicked(StorePrototype row) {
  StoreBuy* dialog = StoreBuy::make(row);
  if (!dialog) return;
  // The dialog's completion may come after the screen is gone, so the callback holds a weak
  // reference and does nothing once that is empty.
  engine::WeakRef<StoreScene> self(this);
  dialog->setOnCompleteCallback(CallbackHelper::create([self] {
    if (StoreScene* s = self.get()) s->updateLowerPart();
  }));
  addChild(dialog);
  dialog->show();
}

void StoreScene::onItemBought() {
  // Reloads the pane on show. The gem and token counts are left to the dialog's completion
  // callback.
  for (auto& [pane, table] : _tables)
    if (table && table->isVisible()) reloadTableData(table.get(), false);
}

void StoreScene::onTasksUpdated() {
  manager()->hideActivityIndicator();
  // The source's rows are renewed before a table reads them, whether that table is reloaded or
  // newly made below.
  _rewards.updateItems();
  if (engine::CellList* table = paneTable(kRewards)) {
    table->reloadData();
    return;
  }
  if (!_model || !_tableViewHolder) return;  // not this screen's query
  engine::CellList* table = makeTable(&_rewards);
  _tableViewHolder->addChild(table);
  // The table must be stored before selectPane runs. Otherwise selectPane would find none, call
  // createPaneTable and send another query instead of showing it. The selection also brings the
  // rewards forward if another pane was picked while waiting.
  _tables[kRewards] = table;
  selectPane(kRewards);
}

void StoreScene::onGotReward() {
  manager()->hideActivityIndicator();
  // The counts are read again from the user, as a claimed reward may have changed them.
  updateLowerPart();
  if (engine::CellList* table = paneTable(kRewards)) reloadTableData(table, false);
  if (_model) reward_drops::show(nullptr, _model->lastReply(), nullptr);
}

void StoreScene::closeClicked(engine::Node*) { manager()->popScene(kTransitionFadeBack); }

void StoreScene::payClicked(engine::Node*) { manager()->pushSceneWithID(kScenePay, kTransitionFadeBack); }

engine::ActionBinder::TapHandler StoreScene::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "payClicked") return [this](engine::Node* sender) { payClicked(sender); };
  const std::pair<const char*, Pane> panes[] = {
      {"rewardClicked", kRewards}, {"itemClicked", kItems}, {"giftClicked", kGifts}};
  // The pane is copied into the handler by an init-capture, because C++17 does not let a lambda
  // capture a structured binding by its plain name. The handler thus outlives the loop.
  for (const auto& [selector, pane] : panes)
    if (name == selector) return [this, pane = pane](engine::Node*) { selectPane(pane); };
  return {};
}

engine::ActionBinder::ButtonHandler StoreScene::bindButton(engine::RefCounted* target, const std::string& name) {
  // Push buttons reuse the tap handlers, so a new selector needs adding only in bindTap.
  return shop_layout::buttonOf(bindTap(target, name));
}

bool StoreScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
