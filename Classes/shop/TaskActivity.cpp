/*
 * Runs the pane of time-limited tasks as a cycle of request, notice and redraw. Entering the scene
 * registers the observers, asks the model for the task states and starts a one-second timer; the
 * model's notices then lead to a reload of _table, which draws its rows from _source. init() must
 * come before the layout is loaded, as onLayoutLoaded() needs the model in _source. Leaving the
 * scene stops the timer and drops the observers.
 */
#include "shop/TaskActivity.h"

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "base/TableUtil.h"
#include "data/User.h"
#include "engine/scene/Timers.h"
#include "engine/services/Notifier.h"
#include "net/HttpHost.h"
#include "runtime/Countdown.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "shop/PaneSeconds.h"
#include "shop/RewardDrops.h"
#include "shop/ShopLayout.h"
#include "shop/ShopReply.h"
#include "shop/VipTaskModel.h"

namespace {

const char kCountdownKey[] = "TaskActivity.countdown";

GameManager* manager() { return GameManager::sharedGameManager(); }

}  // namespace

engine::Scene* TaskActivity::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneTaskActivity);
  if (engine::Node* pane = loadCCB(kLayout, "TaskActivity", TaskActivityLoader::loader())) {
    pane->setTag(kActivityId);
    scene->addChild(pane);
  }
  return scene;
}

TaskActivity* TaskActivity::create() { return engine::makeAutoreleased<TaskActivity>(); }

TaskActivity::TaskActivity() {
  _members.add("_taskTableHolder", &_taskTableHolder);
  _members.add("_countdown", &_countdown);
  _members.add("_countdownLabel", &_countdownLabel);
  _members.add("_timeoverHint", &_timeoverHint);
}

TaskActivity::~TaskActivity() {
  // The list was given the address of _source, a member of this pane, and may outlive the pane if
  // something else retains it, so the link is cut here.
  if (_table) _table->setSource(nullptr);
}

bool TaskActivity::init() {
  if (!AbstractActivityPane::init()) return false;
  setTag(kActivityId);
  _model = VipTaskModel::make();
  _source.setModel(_model, true);
  return true;
}

void TaskActivity::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  _source.updateItems();
  _table = shop_layout::addTopDownList(&_source, _taskTableHolder);
}

void TaskActivity::onEnter() {
  AbstractActivityPane::onEnter();
  engine::Notifier& notifier = engine::Notifier::shared();
  notifier.observe(this, notification::kVipTaskUpdated, [this](engine::RefCounted*) { onUpdated(); });
  notifier.observe(this, notification::kVipTaskUpdateFailed, shop_reply::showFailure);
  notifier.observe(this, notification::kVipTaskGotReward, [this](engine::RefCounted*) { onGotReward(); });
  notifier.observe(this, notification::kVipTaskGetRewardFailed, shop_reply::showFailure);
  // Queried after the observers are in place, so that the answer cannot go unheard.
  activatePane();
  engine::Timers::shared().schedule(this, kCountdownKey, 1.0f, [this](float) { updateCountdown(); });
}

void TaskActivity::onExit() {
  // The timer and several observers hold a bare this, so they must go before the pane can be
  // freed.
  engine::Timers::shared().cancel(this, kCountdownKey);
  engine::Notifier::shared().removeAll(this);
  AbstractActivityPane::onExit();
}

void TaskActivity::activatePane() {
  manager()->showActivityIndicator(this);
  _model->query();
}

void TaskActivity::onUpdated() {
  manager()->hideActivityIndicator();
  _source.updateItems();
  if (_table) reloadTableData(_table.get(), false);
}

void TaskActivity::onGotReward() {
  manager()->hideActivityIndicator();
  // The item list is not rebuilt here, unlike in onUpdated(); the rows are just redrawn before the
  // drops from the model's last reply are shown.
  if (_table) reloadTableData(_table.get(), false);
  reward_drops::show(nullptr, _model->lastReply(), nullptr);
}

void TaskActivity::updateCountdown() {
  // Positive while the deadline lies ahead by the server's clock: limitTime 1000 at server time
  // 940 leaves 60 and shows the countdown, while at 1000 the remainder is 0 and the hint takes its
  // place.
  const std::int64_t left = User::Self()->limitTime - HttpHost::Host()->getServerTimeSec();
  shop_layout::show(_countdownLabel, left > 0);
  shop_layout::show(_countdown, left > 0);
  shop_layout::show(_timeoverHint, left <= 0);
  if (_countdown) setLabelText(_countdown, countdownUpToMinute(clampedSeconds(left)));
}

void TaskActivity::closeClicked(engine::Node*) { manager()->popScene(kTransitionFadeBack); }

engine::ActionBinder::TapHandler TaskActivity::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  // Claims are the rows' own.
  if (name == "getRewardClicked") return [](engine::Node*) {};
  return {};
}

engine::ActionBinder::ButtonHandler TaskActivity::bindButton(engine::RefCounted* target, const std::string& name) {
  return shop_layout::buttonOf(bindTap(target, name));
}

bool TaskActivity::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
