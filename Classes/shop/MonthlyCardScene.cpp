/*
 * Shows the monthly card's offer, its remaining days and whether today's bonus is taken, and lets
 * the player take that bonus. The offer row is copied once in init(), while the expiry and the
 * bonus count are read from the shared User at each updateUI(). A tap on the take button goes to
 * the UserModel made in onEnter(), and the outcome comes back as one of two notifications. Success
 * shows the rewards and then redraws; failure shows the text it carries.
 */
#include "shop/MonthlyCardScene.h"

#include "base/CallbackHelper.h"
#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "data/User.h"
#include "engine/services/Notifier.h"
#include "net/HttpHost.h"
#include "runtime/GameManager.h"
#include "runtime/UserModel.h"
#include "shop/PayItem.h"
#include "shop/PayScene.h"
#include "shop/RewardDrops.h"
#include "shop/ShopLayout.h"

namespace {

constexpr long long kDaySeconds = 86400;

GameManager* manager() { return GameManager::sharedGameManager(); }

}  // namespace

engine::Scene* MonthlyCardScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  // A layout that fails to load leaves the scene empty instead of making it null.
  if (engine::Node* root = loadCCB(kLayout, "MonthlyCardScene", MonthlyCardSceneLoader::loader()))
    scene->addChild(root);
  return scene;
}

MonthlyCardScene* MonthlyCardScene::create() { return engine::makeAutoreleased<MonthlyCardScene>(); }

MonthlyCardScene::MonthlyCardScene() {
  _members.add("_payItem", &_payItem);
  _members.add("_leftDaysNum", &_leftDaysNum);
  _members.add("_alreadyTakenToday", &_alreadyTakenToday);
  _members.add("_getButton", &_getButton);
  _members.add("_getFollowHelp", &_getFollowHelp);
}

bool MonthlyCardScene::init() {
  if (!InputLayer::init()) return false;
  // Without a row of the card type, _offer keeps its default values and is still drawn.
  if (const PayPrototype* card = PayPrototype::findByType(PayScene::kMonthlyCardType)) _offer = *card;
  return true;
}

void MonthlyCardScene::onEnter() {
  InputLayer::onEnter();
  engine::Notifier& notifier = engine::Notifier::shared();
  // Both observers capture this, so onExit() has to remove them under the same names.
  notifier.observe(this, notification::kGotMonthlyCardBonus, [this](engine::RefCounted*) { onGotBonus(); });
  notifier.observe(this, notification::kGetMonthlyCardBonusFailed, [this](engine::RefCounted* payload) {
    auto* text = dynamic_cast<engine::BoxedString*>(payload);
    // A payload of another type, or none, becomes an empty message.
    onBonusFailed(text ? text->value() : std::string());
  });
  _model = UserModel::make();
  updateUI();
}

void MonthlyCardScene::onExit() {
  engine::Notifier& notifier = engine::Notifier::shared();
  notifier.remove(this, notification::kGotMonthlyCardBonus);
  notifier.remove(this, notification::kGetMonthlyCardBonusFailed);
  InputLayer::onExit();
}

int MonthlyCardScene::daysLeft(long long expiry, long long now) {
  // Integer division drops the started day: 172799 seconds left give 1, and 3600 seconds give 0
  // although the card still runs.
  long long days = (expiry - now) / kDaySeconds;
  return days > 0 ? static_cast<int>(days) : 0;
}

void MonthlyCardScene::updateUI() {
  if (_payItem) _payItem->updateUI(_offer);
  const User* user = User::Self();
  if (_leftDaysNum)
    setLabelText(_leftDaysNum, std::to_string(daysLeft(user->monthVipTime, HttpHost::Host()->getServerTimeSec())));
  // One counted bonus is enough to disable the button and swap the hint for the taken mark.
  bool taken = user->getLimits(kBonusLimit) > 0;
  shop_layout::show(_alreadyTakenToday, taken);
  if (_getButton) _getButton->setEnabled(!taken);
  shop_layout::show(_getFollowHelp, !taken);
}

void MonthlyCardScene::closeClicked(engine::Node*) { manager()->popScene(kTransitionFadeBack); }

void MonthlyCardScene::buyClicked(engine::Node*) { manager()->pushSceneWithID(kScenePay, kTransitionFadeBack); }

void MonthlyCardScene::getClicked(engine::Node*, int) {
  // The model exists only from the first onEnter(), so an earlier tap does nothing.
  if (!_model) return;
  // The indicator stays up until onGotBonus() or onBonusFailed() hides it.
  manager()->showActivityIndicator();
  _model->getMonthlyCardBonus();
}

void MonthlyCardScene::onGotBonus() {
  manager()->hideActivityIndicator();
  // The callback may run after the screen is gone, so it holds a weak reference and then skips the
  // redraw.
  engine::WeakRef<MonthlyCardScene> self(this);
  CallbackHelper* refresh = CallbackHelper::create([self] {
    if (MonthlyCardScene* s = self.get()) s->updateUI();
  });
  // When show() returns false the redraw happens here at once; otherwise it is left to the
  // callback.
  if (!reward_drops::show(parent() ? parent() : this, _model ? _model->lastReply() : Json::Value(), refresh))
    updateUI();
}

void MonthlyCardScene::onBonusFailed(const std::string& text) {
  manager()->hideActivityIndicator();
  manager()->showMessageBox(text);
}

engine::ActionBinder::TapHandler MonthlyCardScene::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "buyClicked") return [this](engine::Node* sender) { buyClicked(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler MonthlyCardScene::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  // This name is bound as a button handler because getClicked() also takes the event mask; the two
  // plain taps go through bindTap().
  if (name == "getClicked") return [this](engine::Node* sender, int events) { getClicked(sender, events); };
  return {};
}

bool MonthlyCardScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
