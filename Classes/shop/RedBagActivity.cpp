/*
 * Shows one envelope and keeps its look and countdown current from a one-second timer that reads
 * the role and the server clock. A touch tests the claim condition again, posts the request and
 * leaves the reply to `gem_claim`; no claimed state is kept in the pane. The layout connects its
 * nodes and buttons by name through the bind methods, and a node it lacks stays null. The other
 * handlers only change the scene.
 */
#include "shop/RedBagActivity.h"

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "data/L10NPrototype.h"
#include "data/User.h"
#include "engine/scene/Stage.h"
#include "engine/scene/Timers.h"
#include "net/HttpHost.h"
#include "net/ScreenServlet.h"
#include "runtime/Countdown.h"
#include "runtime/GameManager.h"
#include "runtime/HintDialog.h"
#include "runtime/SceneIds.h"
#include "shop/GemClaim.h"
#include "shop/PaneSeconds.h"
#include "shop/ShopLayout.h"
#include "shop/StoreScene.h"

namespace {

const char kCountdownKey[] = "RedBagActivity.countdown";
const engine::Rgb kOpenTint{255, 255, 255};
const engine::Rgb kClosedTint{166, 166, 166};

GameManager* manager() { return GameManager::sharedGameManager(); }

}  // namespace

engine::Scene* RedBagActivity::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneRedBag);
  // Without a node from the layout, the scene comes back tagged but empty.
  if (engine::Node* pane = loadCCB(kLayout, "RedBagActivity", RedBagActivityLoader::loader())) {
    pane->setTag(kActivityId);
    scene->addChild(pane);
  }
  return scene;
}

RedBagActivity* RedBagActivity::create() { return engine::makeAutoreleased<RedBagActivity>(); }

RedBagActivity::RedBagActivity() {
  // Each name is matched with the one the layout passes to bindMember(), and the address tells
  // where to store the node. Renaming one here without the layout leaves its pointer null.
  _members.add("_redEnvelopeIcon", &_redEnvelopeIcon);
  _members.add("_redEnvelopeButton", &_redEnvelopeButton);
  _members.add("_countdown", &_countdown);
  _members.add("_countdownLabel", &_countdownLabel);
  _members.add("_timeoverHint", &_timeoverHint);
}

bool RedBagActivity::init() {
  if (!AbstractActivityPane::init()) return false;
  setTag(kActivityId);
  // Ticks from creation on (paused while the pane is off the stage): the pane fetches nothing and draws from the role
  // and the clock alone.
  engine::Timers::shared().schedule(this, kCountdownKey, 1.0f, [this](float) { updateCountdown(); });
  return true;
}

void RedBagActivity::onEnter() {
  AbstractActivityPane::onEnter();
  activatePane();
}

// Claiming ends with the reward window, while the countdown runs to the activity end. With begin
// 100, activity end 200 and reward end 300, at 250 the time-over hint shows but the envelope can
// still be opened; at exactly 100 or 300 it cannot.
bool RedBagActivity::inActivityTime() const {
  const std::int64_t now = HttpHost::Host()->getServerTimeSec();
  return activityBeginTimestamp() < now && now < rewardEndTimestamp();
}

// Both must hold: the role still has this reward open, and the clock is inside the claim window.
bool RedBagActivity::claimable() const { return User::Self()->canRewardCNY(kRewardFlag) && inActivityTime(); }

void RedBagActivity::updateCountdown() {
  const std::int64_t left = activityEndTimestamp() - HttpHost::Host()->getServerTimeSec();
  shop_layout::show(_countdownLabel, left > 0);
  shop_layout::show(_countdown, left > 0);
  shop_layout::show(_timeoverHint, left <= 0);
  // The text is also written when `left` is zero or negative, but the label is hidden by then.
  if (_countdown) setLabelText(_countdown, countdownUpToMinute(clampedSeconds(left)));
  if (_redEnvelopeIcon) _redEnvelopeIcon->setColor(claimable() ? kOpenTint : kClosedTint);
}

void RedBagActivity::redEnvelopeClicked(engine::Node*, int) {
  // Tested again at the touch, because the tint can be up to a second old and the window may have
  // closed since the last tick.
  if (!claimable()) {
    engine::Scene* running = engine::Stage::shared().running();
    // The hint is added to the running scene, not to this pane. With no running scene nothing is
    // shown, but the touch still ends here without a request.
    if (HintDialog* hint = running ? HintDialog::make(localizedString("error28")) : nullptr) {
      running->addChild(hint);
      hint->show();
    }
    return;
  }
  Json::Value request(Json::objectValue);
  // The same number as `kRewardFlag`, so the request asks for the reward claimable() has just
  // tested. Change both together.
  request["type"] = 7;
  manager()->showActivityIndicator(this);
  screen_servlet::post(
      servlet::kRoleBaseServlet, kTag, screen_servlet::body(request), false, this,
      [this](engine::HttpService* client, const engine::HttpResult& response) { recv(client, response); });
}

void RedBagActivity::recv(engine::HttpService*, const engine::HttpResult& response) {
  // The envelope greys at the next tick: the merged role sets the flag.
  gem_claim::finish(response, kEventReason);
}

void RedBagActivity::closeClicked(engine::Node*) { manager()->popScene(kTransitionFadeBack); }

void RedBagActivity::payClicked(engine::Node*) { manager()->pushSceneWithID(kScenePay, kTransitionFadeBack); }

void RedBagActivity::giftClicked(engine::Node*) {
  // Set before the push, because the pane to open is a static of the store and not an argument of
  // the push.
  StoreScene::defaultPane = StoreScene::kGifts;
  manager()->pushSceneWithID(kSceneStore, kTransitionFadeBack);
}

// A foreign target or an unknown name gets an empty handler. The names are those used in the
// layout, so a renamed method needs its string kept or the layout changed too.
engine::ActionBinder::TapHandler RedBagActivity::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "payClicked") return [this](engine::Node* sender) { payClicked(sender); };
  if (name == "giftClicked") return [this](engine::Node* sender) { giftClicked(sender); };
  return {};
}

// Only the envelope has a handler of its own that takes the button events. Every other name falls
// back to the tap handlers, so a new plain button needs an entry in bindTap() alone.
engine::ActionBinder::ButtonHandler RedBagActivity::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "redEnvelopeClicked")
    return [this](engine::Node* sender, int events) { redEnvelopeClicked(sender, events); };
  return shop_layout::buttonOf(bindTap(target, name));
}

// The target is compared first, so a name meant for another object never reaches this pane's
// members.
bool RedBagActivity::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
