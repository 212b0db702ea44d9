/*
 * Shows the team and hero power rankings as two tables in the same place, one visible at a time.
 * Each ranking is requested when first wanted: the reply passes through successData, fills its
 * model, sets its requested flag and calls switchCategory to show the table. From then on a tap on
 * its tab switches at once, from the data already held.
 */
#include "modes/boss/CombatRankScene.h"

#include <json/value.h>

#include "base/LoadCCB.h"
#include "base/TableUtil.h"
#include "engine/ui/TapItem.h"
#include "modes/ModeMessages.h"
#include "net/JsonRequest.h"
#include "net/JsonResponse.h"
#include "net/WebSocketDelegate.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"

namespace {

GameManager* manager() { return GameManager::sharedGameManager(); }

// The holder serves only as a template for size and position: the table becomes its sibling, not
// its child. The holder and its parent must therefore not be null.
engine::CellList* makeTable(engine::CellSource* source, engine::Node* holder) {
  engine::CellList* table = engine::CellList::create(source, holder->contentSize());
  if (!table) return nullptr;
  table->setDirection(engine::ScrollDirection::Vertical);
  table->setFillOrder(engine::FillOrder::TopDown);
  table->setPosition(holder->position());
  table->setTouchEnabled(false);
  holder->parent()->addChild(table);
  table->reloadData();
  return table;
}

}  // namespace

engine::Scene* CombatRankScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneCombatRank);
  if (engine::Node* root = loadCCB(kLayout, "CombatRankScene", CombatRankSceneLoader::loader())) scene->addChild(root);
  return scene;
}

CombatRankScene* CombatRankScene::create() { return engine::makeAutoreleased<CombatRankScene>(); }

CombatRankScene::CombatRankScene() {
  _members.add("_tableViewLayer", &_tableViewLayer);
  _members.add("_categoryMenu", &_categoryMenu);
}

void CombatRankScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // The sources need their models before makeTable, because its reloadData already asks them for
  // rows. At this point both models are still empty.
  _teamSource.setModel(&_teamModel);
  _heroSource.setModel(&_heroModel);
  if (!_tableViewLayer || !_tableViewLayer->parent()) return;
  _teamTable = makeTable(&_teamSource, _tableViewLayer);
  _heroTable = makeTable(&_heroSource, _tableViewLayer);
}

void CombatRankScene::onEnterTransitionFinished() {
  engine::InputLayer::onEnterTransitionFinished();
  // This runs each time the scene comes back into view, so the flag prevents a second request once
  // the team ranking has arrived.
  if (!_teamRequested) requestTeamRank();
}

// Shows the indicator and leaves hiding it to the reply, so each handler passed here has to go
// through successData.
void CombatRankScene::send(const char* type, void (CombatRankScene::*handler)(WebSocketDelegate*, JsonResponse*)) {
  manager()->showActivityIndicator(this);
  JsonRequest* request = JsonRequest::create();
  request->setType(type);
  request->setCodec(1);
  request->setData(Json::Value());
  request->setResponseCallback(this, handler);
  WebSocketDelegate::share()->sendJsonRequest(request);
}

void CombatRankScene::requestTeamRank() { send(mode_message::kRoleTopSync, &CombatRankScene::onTeamRank); }

void CombatRankScene::requestHeroRank() { send(mode_message::kCardTopSync, &CombatRankScene::onHeroRank); }

// Gives the reply's data, or null after a failure. The result is a pointer to data obtained from
// the response, not a copy, so the handlers load it into their model before they return.
const Json::Value* CombatRankScene::successData(JsonResponse* response) {
  manager()->hideActivityIndicator();
  if (!response || !manager()->checkResponseCode(response->getErrCode(), response->getErrMsg(), nullptr))
    return nullptr;
  const Json::Value& data = response->getData();
  // A reply that passes the outer check can still carry an error inside its data. An errorCode
  // object with code 3 and desc "closed" shows "closed" and gives null; a missing or non-integer
  // code counts as 0, meaning success.
  const Json::Value& error = data.isObject() ? data["errorCode"] : Json::Value::nullSingleton();
  const int code = error.isObject() && error["code"].isInt() ? error["code"].asInt() : 0;
  if (code != 0) {
    manager()->showMessageBox(error["desc"].isString() ? error["desc"].asString() : std::string());
    return nullptr;
  }
  return &data;
}

void CombatRankScene::onTeamRank(WebSocketDelegate*, JsonResponse* response) {
  const Json::Value* data = successData(response);
  if (!data) return;  // asked again the next time its tab is wanted
  _teamRequested = true;
  _teamModel.loadFromJson(*data);
  switchCategory(ECombatCategory::Team);
}

void CombatRankScene::onHeroRank(WebSocketDelegate*, JsonResponse* response) {
  const Json::Value* data = successData(response);
  if (!data) return;
  // Set only after a success, so a failed request leaves the flag down and the next tap on the tab
  // asks again.
  _heroRequested = true;
  _heroModel.loadFromJson(*data);
  switchCategory(ECombatCategory::Hero);
}

void CombatRankScene::switchCategory(int category) {
  // Other values are ignored, including the 0 that onClickedButton passes when there is no sender
  // and any tag that is not a category.
  if (category != ECombatCategory::Team && category != ECombatCategory::Hero) return;
  // Both tables are hidden first, since they lie on top of each other.
  for (engine::CellList* table : {_teamTable.get(), _heroTable.get()})
    if (table) table->setVisible(false);
  _currentTable = category == ECombatCategory::Team ? _teamTable.get() : _heroTable.get();
  if (_currentTable) {
    _currentTable->reloadData();
    // The list starts at its first rank, however many rows it had when last laid out.
    tableScrollToTop(_currentTable, false);
    _currentTable->setVisible(true);
  }
  _category = category;
  // Disables the tab of the shown category and enables the others. The button tags must equal the
  // category values for this to work.
  if (_categoryMenu)
    for (engine::Node* child : _categoryMenu->children())
      if (auto* item = dynamic_cast<engine::TapItem*>(child)) item->setEnabled(item->tag() != category);
}

void CombatRankScene::onClickedButton(engine::Node* sender) {
  const int tag = sender ? sender->tag() : 0;
  // The first tap only sends the request; the current table stays until the reply handler
  // switches. Further taps before the reply send further requests, because the flag is set by the
  // reply.
  if (tag == ECombatCategory::Team && !_teamRequested)
    requestTeamRank();
  else if (tag == ECombatCategory::Hero && !_heroRequested)
    requestHeroRank();
  else
    switchCategory(tag);
}

void CombatRankScene::closeClicked(engine::Node*) { manager()->popScene(kTransitionFadeBack); }

engine::ActionBinder::TapHandler CombatRankScene::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  // The layout's name for this tap differs from the method's name, so the string must follow the
  // layout.
  if (name == "onClickedClose") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "onClickedButton") return [this](engine::Node* sender) { onClickedButton(sender); };
  return {};
}

bool CombatRankScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
