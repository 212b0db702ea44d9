/*
 * Shows the quest list and the score panel from one model and redraws both when the model's
 * notifications arrive. Loading the layout binds the nodes, builds the table and draws once from
 * local data; entering the screen then registers the observers and asks the server for the current
 * states. Claims and refills come back through the same observers, which hide the activity
 * indicator, redraw, and show either drops or an error text.
 */
#include "shop/DailyQuestScene.h"

#include "base/AssetNames.h"
#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "base/StringUtil.h"
#include "data/DailyQuestRewardPrototype.h"
#include "data/PvEServerResponse.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/services/Notifier.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/Textures.h"
#include "runtime/DialogLayer.h"
#include "runtime/GameManager.h"
#include "shop/DailyQuestItem.h"
#include "shop/DailyQuestModel.h"
#include "shop/DropsQueue.h"

namespace {

GameManager* manager() { return GameManager::sharedGameManager(); }

void setShown(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

// The height of a quest row, measured once for the life of the process.
float rowHeight() {
  // A failed load is remembered too: the height is then 0 for the rest of the process. The sample
  // row is released as soon as it has been measured.
  static const float height = [] {
    engine::Retained<DailyQuestItem> sample(DailyQuestItem::make());
    return sample ? sample->contentSize().height : 0.0f;
  }();
  return height;
}

}  // namespace

engine::Scene* DailyQuestScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (engine::Node* root = loadCCB(kLayout, "DailyQuestScene", DailyQuestSceneLoader::loader())) scene->addChild(root);
  return scene;
}

DailyQuestScene* DailyQuestScene::create() { return engine::makeAutoreleased<DailyQuestScene>(); }

// Registers the address of each pointer under its layout name, so that bindMember can fill it
// while the layout is being read. A node missing from the layout leaves its pointer null, hence
// the null checks further down.
DailyQuestScene::DailyQuestScene() {
  _members.add("_tableViewHolder", &_tableViewHolder);
  _members.add("_curPoint", &_curPoint);
  _members.add("_maxPoint", &_maxPoint);
  _members.add("_hintOver", &_hintOver);
  _members.add("_infoLayer", &_infoLayer);
  _members.add("_rewardNum", &_rewardNum);
  _members.add("_rewardIcon", &_rewardIcon);
  _members.add("_getRewardMenuItem", &_getRewardMenuItem);
}

bool DailyQuestScene::init() {
  if (!InputLayer::init()) return false;
  // Must come before the layout is loaded, because the first updateUI reads the model without a
  // null check.
  _model = DailyQuestModel::make();
  return true;
}

// Runs once the members are bound, so the table can take its size from the holder. The draw at the
// end shows the quests from the local table before any reply has come.
void DailyQuestScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  if (requireNode<engine::Node>(_tableViewHolder)) {
    _table = engine::CellList::create(this, _tableViewHolder->contentSize());
    _table->setDirection(engine::ScrollDirection::Vertical);
    _table->setPosition(engine::Point::Zero);
    _table->setAnchor(engine::Point::Zero);
    _table->setFillOrder(engine::FillOrder::TopDown);
    _tableViewHolder->addChild(_table.get());
  }
  updateUI();
}

void DailyQuestScene::onEnter() {
  InputLayer::onEnter();
  engine::Notifier& notifier = engine::Notifier::shared();
  notifier.observe(this, DailyQuestModel::kUpdated, [this](engine::RefCounted*) {
    manager()->hideActivityIndicator();
    updateUI();
  });
  // Posted for a quest claim, which starts in a row; the score claim posts no such notification,
  // so getRewardClicked shows the indicator itself.
  notifier.observe(this, notification::kBeginGetQuestReward,
                   [this](engine::RefCounted*) { manager()->showActivityIndicator(this); });
  notifier.observe(this, notification::kGotQuestReward, [this](engine::RefCounted*) { onGotQuestReward(); });
  // A refill may change what the server counts for a quest, so the states are fetched again; the
  // redraw follows with the update notification.
  for (const char* refilled : {notification::kPveEnergyRefilled, notification::kPvpEnergyRefilled})
    notifier.observe(this, refilled, [this](engine::RefCounted*) { _model->updateDailyQuests(); });
  for (const char* failed : {DailyQuestModel::kUpdateFailed, notification::kGetQuestRewardFailed,
                             notification::kPveEnergyRefillFailed, notification::kPvpEnergyRefillFailed})
    notifier.observe(this, failed, [this](engine::RefCounted* text) { onFailed(text); });
  // The observers are in place before the request goes out, so its result can't be missed.
  manager()->showActivityIndicator(this);
  _model->updateDailyQuests();
}

void DailyQuestScene::onExit() {
  // The handlers capture this screen, so they must not outlive its time on display.
  engine::Notifier::shared().removeAll(this);
  InputLayer::onExit();
}

void DailyQuestScene::onFailed(engine::RefCounted* text) {
  manager()->hideActivityIndicator();
  // The notification may carry no text or another type; the message box then opens with an empty
  // string.
  auto* message = dynamic_cast<engine::BoxedString*>(text);
  manager()->showMessageBox(message ? message->value() : std::string());
}

void DailyQuestScene::closeClicked(engine::Node*) {
  manager()->replaceSceneWithID(kSceneMainMenu, kTransitionFadeBack);
}

void DailyQuestScene::getRewardClicked(engine::Node*) {
  manager()->showActivityIndicator(this);
  _model->getScoreReward();
}

void DailyQuestScene::showScorePanel() {
  // The panel follows the role's mark of the rewards taken; the points and the button the day's score.
  const int maxScore = WorldParPrototype::shared().maxdailyscore;
  // Two scores are in play: this one belongs to the player and decides which reward is next, the
  // model's is the day's score. With a maximum of 100, a mark of 100 swaps the panel for the hint,
  // while 80 keeps the panel.
  if (User::Self()->taskScore >= maxScore) {
    setShown(_infoLayer, false);
    setShown(_hintOver, true);
    return;
  }
  setShown(_infoLayer, true);
  setShown(_hintOver, false);
  const DailyQuestRewardPrototype* row = _model->getScoreRewardProto();
  // Without a matching row the panel stays visible with whatever its labels and button showed
  // before.
  if (!row) return;
  const int score = _model->getTaskScore();
  setLabelText(_curPoint, itostr(score));
  setLabelText(_maxPoint, itostr(row->condition));
  const std::string icon = asset_names::fileName("", row->rewardicon, ".png", "DailyQuestRewardPrototype rewardicon");
  if (_rewardIcon && !icon.empty())
    if (engine::Texture* texture = engine::Textures::shared().add(icon)) _rewardIcon->setTexture(texture);
  setLabelText(_rewardNum, itostr(row->reward));
  // With a condition of 40, a day's score of 39 disables the button and 40 enables it.
  if (_getRewardMenuItem) _getRewardMenuItem->setEnabled(score >= row->condition);
}

void DailyQuestScene::updateUI() {
  showScorePanel();
  if (_table) _table->reloadData();
}

// Serves both the quest claim and the score claim. The drops are read from the stored reply, which
// stays valid until the next request clears it.
void DailyQuestScene::onGotQuestReward() {
  manager()->hideActivityIndicator();
  updateUI();
  const Json::Value& reply = _model->lastReply();
  PvEServerResponse::ItemList drops;
  // The object check comes first because isMember may only be asked of an object or null. Without
  // drops the list stays empty and the blocking layer goes at once.
  if (reply.isObject() && reply.isMember("drop"))
    drops = PvEServerResponse(reply).getItemsFromJson(reply["drop"], true);
  // The parent hosts the dialogs, so they are siblings of this screen and not its children.
  _blocker = showDropsOverBlocker(parent(), drops);
}

int DailyQuestScene::cellCount(engine::CellList*) { return static_cast<int>(_model ? _model->quests().size() : 0); }

engine::Size DailyQuestScene::cellSize(engine::CellList*) {
  return engine::Size(_tableViewHolder ? _tableViewHolder->contentSize().width : 0, rowHeight());
}

// Reuses a cell that has scrolled out of view when there is one, otherwise creates one. The row
// inside is built anew each time, so it always reflects the model's present state.
engine::ListCell* DailyQuestScene::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  // A reused cell still holds its former row, which would otherwise show beneath the new one.
  cell->removeAllChildren(true);
  // The sign is tested before the cast, since -1 would turn into a huge unsigned index. A bad
  // index or an unreadable row layout gives an empty cell, not null.
  if (_model && index >= 0 && static_cast<std::size_t>(index) < _model->quests().size())
    if (DailyQuestItem* row = DailyQuestItem::make(_model->quests()[static_cast<std::size_t>(index)], _model))
      cell->addChild(row);
  return cell;
}

engine::Node* DailyQuestScene::boundMember(const std::string& name) const {
  const std::pair<const char*, engine::Node*> members[] = {{"_tableViewHolder", _tableViewHolder},
                                                           {"_curPoint", _curPoint},
                                                           {"_maxPoint", _maxPoint},
                                                           {"_hintOver", _hintOver},
                                                           {"_infoLayer", _infoLayer},
                                                           {"_rewardNum", _rewardNum},
                                                           {"_rewardIcon", _rewardIcon},
                                                           {"_getRewardMenuItem", _getRewardMenuItem}};
  for (const auto& [key, node] : members)
    if (name == key) return node;
  return nullptr;
}

engine::ActionBinder::TapHandler DailyQuestScene::bindTap(engine::RefCounted* target, const std::string& name) {
  // An empty handler tells the caller that this screen doesn't handle the name for that target.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "getRewardClicked") return [this](engine::Node* sender) { getRewardClicked(sender); };
  return {};
}

bool DailyQuestScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
