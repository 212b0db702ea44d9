/*
 * Lists the VIP tasks and shows the drops of a claimed reward. onEnter subscribes to the model's
 * notifications and starts a query; the answers arrive in onUpdated and onGotReward. The list is
 * created on the first update and reloaded on later ones. init has to make the model before
 * onLayoutLoaded hands it to _source, which feeds the list.
 */
#include "shop/AchievementScene.h"

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "base/TableUtil.h"
#include "engine/services/Notifier.h"
#include "runtime/GameManager.h"
#include "shop/RewardDrops.h"
#include "shop/ShopLayout.h"
#include "shop/ShopReply.h"
#include "shop/VipTaskModel.h"

namespace {

GameManager* manager() { return GameManager::sharedGameManager(); }

}  // namespace

engine::Scene* AchievementScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  // When the layout cannot be loaded, the scene is returned empty.
  if (engine::Node* root = loadCCB(kLayout, "AchievementScene", AchievementSceneBuilderLoader::loader()))
    scene->addChild(root);
  return scene;
}

AchievementScene* AchievementScene::create() { return engine::makeAutoreleased<AchievementScene>(); }

// Ties the name used in the layout to the pointer that bindMember fills; until then the pointer is
// null.
AchievementScene::AchievementScene() { _members.add("_tableViewHolder", &_tableViewHolder); }

AchievementScene::~AchievementScene() {
  // The holder node may keep the list alive longer than this object, while _source is a member and
  // dies with it, so the list must let go of it first.
  if (_table) _table->setSource(nullptr);
}

bool AchievementScene::init() {
  if (!InputLayer::init()) return false;
  _model = VipTaskModel::make();
  _model->showEvaluation = true;
  return true;
}

void AchievementScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) { _source.setModel(_model, false); }

void AchievementScene::onEnter() {
  InputLayer::onEnter();
  engine::Notifier& notifier = engine::Notifier::shared();
  notifier.observe(this, notification::kVipTaskUpdated, [this](engine::RefCounted*) { onUpdated(); });
  notifier.observe(this, notification::kVipTaskUpdateFailed, shop_reply::showFailure);
  notifier.observe(this, notification::kVipTaskGotReward, [this](engine::RefCounted*) { onGotReward(); });
  notifier.observe(this, notification::kVipTaskGetRewardFailed, shop_reply::showFailure);
  // Sent after the observers are in place, so that even an immediate answer is heard.
  _model->query();
  manager()->showActivityIndicator();
}

void AchievementScene::onExit() {
  engine::Notifier& notifier = engine::Notifier::shared();
  // Must name the same four notifications as onEnter. Two of the handlers capture this, so one
  // left registered could be called after the scene is gone.
  for (const char* name : {notification::kVipTaskUpdated, notification::kVipTaskUpdateFailed,
                           notification::kVipTaskGotReward, notification::kVipTaskGetRewardFailed})
    notifier.remove(this, name);
  InputLayer::onExit();
}

void AchievementScene::onUpdated() {
  manager()->hideActivityIndicator();
  // The source is refreshed before the list reloads, otherwise the list would draw the old items.
  _source.updateItems();
  if (_table) {
    _table->reloadData();
    return;
  }
  // Without the holder no list is made. _table stays null, so the next update tries again.
  if (!requireNode<engine::Node>(_tableViewHolder)) return;
  _table = engine::CellList::create(&_source, _tableViewHolder->contentSize());
  _table->setDirection(engine::ScrollDirection::Vertical);
  _table->setAnchor(engine::Point::Zero);
  _table->setPosition(engine::Point::Zero);
  _table->setFillOrder(engine::FillOrder::TopDown);
  _tableViewHolder->addChild(_table.get());
  _table->reloadData();
}

void AchievementScene::onGotReward() {
  manager()->hideActivityIndicator();
  if (_table) {
    reloadTableData(_table.get(), false);
    // The offset is read after the first reload: at -7000 the list is reloaded a second time, at
    // -6000 it is not.
    if (_table->offset().y < kDeepOffset) reloadTableData(_table.get(), false);
  }
  // Runs even when there is no list, so the drops are shown either way.
  reward_drops::show(nullptr, _model->lastReply(), nullptr);
}

void AchievementScene::closeClicked(engine::Node*) { manager()->popScene(kTransitionFadeBack); }

engine::ActionBinder::TapHandler AchievementScene::bindTap(engine::RefCounted* target, const std::string& name) {
  // An empty handler is returned for other targets and names. bindButton wraps this same result,
  // so both kinds of control share one rule.
  if (target != static_cast<engine::RefCounted*>(this) || name != "closeClicked") return {};
  return [this](engine::Node* sender) { closeClicked(sender); };
}

engine::ActionBinder::ButtonHandler AchievementScene::bindButton(engine::RefCounted* target, const std::string& name) {
  return shop_layout::buttonOf(bindTap(target, name));
}

bool AchievementScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  // The target is tested first, so names meant for another object do not reach _members.
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
