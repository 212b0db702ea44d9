/*
 * Runs a paged screen of map rows in which one number, _area, decides what is shown and what the
 * buttons act on. make loads the layout, takes the page from GameManager and hooks up the enter
 * buttons; updateUI then redraws the page from User and SweepModel, and runs again after paging
 * and on notices. Rows store no map id: drawing and clicking both derive it through mapOf from
 * _area and the row's tag. A sweep starts in a confirmation that shares _model, and its outcome
 * comes back as a notice between onEnter and onExit.
 */
#include "modes/maps/ChallengeAreaScene.h"

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "data/L10NPrototype.h"
#include "data/ReadJsonValue.h"
#include "data/User.h"
#include "engine/services/Notifier.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/Textures.h"
#include "modes/ModeHint.h"
#include "modes/maps/SweepConfirm.h"
#include "modes/maps/SweepModel.h"
#include "modes/maps/SweepReward.h"
#include "modes/maps/SweepSuccessAnimation.h"
#include "runtime/GameManager.h"
#include "runtime/HeroRarity.h"
#include "runtime/SceneIds.h"

namespace {

GameManager* manager() { return GameManager::sharedGameManager(); }

// Accepts null, so a row whose layout lacks one of the tagged children is still drawn with the
// rest.
void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

engine::Scene* ChallengeAreaScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneChallengeArea);
  if (ChallengeAreaScene* screen = make()) scene->addChild(screen);
  return scene;
}

ChallengeAreaScene* ChallengeAreaScene::make() {
  auto* screen =
      dynamic_cast<ChallengeAreaScene*>(loadCCB(kLayout, "ChallengeAreaScene", ChallengeAreaSceneLoader::loader()));
  if (!screen) return nullptr;
  // The page must be set before updateUI below, which clamps it to the areas that exist and draws
  // from it.
  screen->_area = manager()->getChallengeAreaPage();
  if (screen->_levels) {
    for (engine::Node* row : screen->_levels->children())
      if (auto* enter = dynamic_cast<engine::PushButton*>(row->childByTag(kEnter))) {
        // The button holds this handler, so it captures a weak reference: a click that comes after
        // the screen is gone finds null and does nothing.
        engine::WeakRef<ChallengeAreaScene> weak(screen);
        enter->addHandler(
            screen,
            [weak](engine::Node* sender, unsigned) {
              if (ChallengeAreaScene* s = weak.get()) s->challengeClicked(sender);
            },
            engine::ButtonEvent::TouchUpInside);
      }
  }
  screen->updateUI();
  return screen;
}

ChallengeAreaScene* ChallengeAreaScene::create() { return engine::makeAutoreleased<ChallengeAreaScene>(); }

// Registers the address of each field under its layout name; bindMember later fills the field
// through this table. A field whose name is not bound stays null, which is why updateUI tests each
// one before use.
ChallengeAreaScene::ChallengeAreaScene() {
  _members.add("_areaIcon", &_areaIcon);
  _members.add("_areaName", &_areaName);
  _members.add("_energy", &_energy);
  _members.add("_prevMenuItem", &_prevMenuItem);
  _members.add("_nextMenuItem", &_nextMenuItem);
  _members.add("_levels", &_levels);
}

bool ChallengeAreaScene::init() {
  if (!engine::InputLayer::init()) return false;
  _model = SweepModel::make();
  return true;
}

// Area 1 starts at 2091 and each further row adds 100, so area 3, row 2 gives 4000 + 91 + 100 =
// 4191. Rows must stay within 1 to 10: row 11 of area 1 would give 3091, which is row 1 of area 2.
int ChallengeAreaScene::mapOf(int area, int row) { return (area + 1) * 1000 + 91 + 100 * (row - 1); }

// The upper page limit comes from a localized text, so every language's text must carry the same
// number.
int ChallengeAreaScene::areaCount() { return decimalValue(localizedString("challengezone100")); }

// The handlers capture a bare this, so they must not outlive the screen's time in the scene;
// onExit removes them all by the same owner.
void ChallengeAreaScene::onEnter() {
  engine::InputLayer::onEnter();
  engine::Notifier& notifier = engine::Notifier::shared();
  notifier.observe(this, notification::kAreaSwept, [this](engine::RefCounted*) { onSwept(); });
  notifier.observe(this, notification::kAreaSweepFailed, [this](engine::RefCounted* payload) {
    updateUI();
    // The failure text is shown when the payload is a boxed string; any other payload, or null,
    // gives an empty message.
    auto* text = dynamic_cast<engine::BoxedString*>(payload);
    manager()->showMessageBox(text ? text->value() : std::string(), nullptr, -1);
  });
  notifier.observe(this, notification::kRoleUpdated, [this](engine::RefCounted*) { updateUI(); });
  notifier.observe(this, notification::kPveEnergyRefilled, [this](engine::RefCounted*) { updateUI(); });
}

void ChallengeAreaScene::onExit() {
  // After a successful change to the explore screen nothing else in this class takes down the
  // indicator that challengeClicked put up.
  manager()->hideActivityIndicator();
  engine::Notifier::shared().removeAll(this);
  engine::InputLayer::onExit();
}

void ChallengeAreaScene::updateUI() {
  const User* user = User::Self();
  if (_energy) setLabelText(_energy, std::to_string(user->energy));
  const int count = areaCount();
  // The upper bound is applied first, so a count of 0 still ends at area 1. Both arrows are then
  // disabled, since 1 < 0 and 1 > 1 are false.
  if (_area > count) _area = count;
  if (_area < 1) _area = 1;
  if (_nextMenuItem) _nextMenuItem->setEnabled(_area < count);
  if (_prevMenuItem) _prevMenuItem->setEnabled(_area > 1);
  if (_areaName) {
    // The names are children tagged by area number: all are hidden first, so the one of the
    // previous page does not stay visible.
    for (engine::Node* child : _areaName->children()) child->setVisible(false);
    showNode(_areaName->childByTag(_area), true);
  }
  if (_areaIcon)
    if (engine::Texture* texture =
            engine::Textures::shared().add("Textures/ZoneMapBonusBackGround_" + std::to_string(_area) + ".png"))
      _areaIcon->setTexture(texture);
  if (!_levels) return;
  // Rows are found by tag, not by position, and the tags are expected to run from 1 up to the
  // number of children; a gap is skipped.
  for (int i = 1; i <= static_cast<int>(_levels->children().size()); ++i) {
    engine::Node* row = _levels->childByTag(i);
    if (!row) continue;
    const int map = mapOf(_area, i);
    // Everything is shown first because the same rows serve every area. The branches below then
    // only hide what does not apply, and nothing hidden for the last page carries over.
    for (int tag : {kName, kSeen, kPortrait, kUnseen, kRarity, kDailyLimit, kLock})
      showNode(row->childByTag(tag), true);
    const bool seen = SweepModel::userCanSeeChallengeMap(map);
    const bool access = user->hasAccessToMap(map);
    // The daily limit does not disable the button here; it shows its own mark below, and
    // challengeClicked turns the tap away.
    if (auto* enter = dynamic_cast<engine::PushButton*>(row->childByTag(kEnter))) enter->setEnabled(seen && access);
    auto* rarity = dynamic_cast<HeroRarity*>(row->childByTag(kRarity));
    if (seen) {
      setLabelText(row->childByTag(kName), SweepModel::getNameForMap(map));
      if (auto* portrait = dynamic_cast<engine::Sprite*>(row->childByTag(kPortrait)))
        if (engine::Texture* texture = SweepModel::getIconTextureForMap(map)) portrait->setTexture(texture);
      showNode(row->childByTag(kUnseen), false);
      if (rarity) rarity->setRatity(static_cast<ERarity::Enum>(SweepModel::getIconRarityForMap(map)));
      showNode(row->childByTag(kDailyLimit), user->hasReachedDailyLimit(map));
      showNode(row->childByTag(kLock), !access);
    } else {
      // An unseen map gives away neither name, portrait nor rarity; the lock and limit marks are
      // hidden too, so the unseen mark stands alone.
      for (int tag : {kName, kSeen, kPortrait, kDailyLimit, kLock}) showNode(row->childByTag(tag), false);
      showNode(row->childByTag(kUnseen), true);
      if (rarity) rarity->setRatity(ERarity::None);
    }
  }
}

void ChallengeAreaScene::challengeClicked(engine::Node* sender) {
  engine::Node* row = sender ? sender->parent() : nullptr;
  if (!row) return;
  const int map = mapOf(_area, row->tag());
  const User* user = User::Self();
  // The conditions are checked again at the click, since the user's state may have changed after
  // the row was last drawn.
  if (!SweepModel::userCanSeeChallengeMap(map) || !user->hasAccessToMap(map) || user->hasReachedDailyLimit(map)) return;
  auto* button = dynamic_cast<engine::PushButton*>(sender);
  manager()->showActivityIndicator(this);
  // Disabled while the scene change is under way, so a second tap cannot start another one.
  if (button) button->setEnabled(false);
  manager()->selectMap(map);
  if (!manager()->replaceSceneWithID(kSceneExplore, kTransitionFadeBack)) {
    // A locked explore screen: the screen stays usable.
    manager()->hideActivityIndicator();
    if (button) button->setEnabled(true);
  }
}

void ChallengeAreaScene::closeClicked(engine::Node*) {
  manager()->replaceSceneWithID(kSceneWorldMap, kTransitionFadeBack);
}

void ChallengeAreaScene::sweepClicked(engine::Node*) {
  // Dialogs are added to the parent, beside this screen and not inside it. Without a parent there
  // is nowhere to show them, so the tap is ignored.
  engine::Node* host = parent();
  if (!host) return;
  if (SweepModel::getSweepableMapsForArea(_area).empty()) {
    showModeHint(host, localizedString("error25"));
    return;
  }
  if (SweepConfirm* confirm = SweepConfirm::make(_model, _area)) {
    host->addChild(confirm);
    confirm->show();
  }
}

void ChallengeAreaScene::prevClicked(engine::Node*) {
  // Steps the page and saves it in GameManager, from where make reads it when the screen is built
  // again. The lower bound rests on updateUI, which disables this item at area 1.
  manager()->setChallengeAreaPage(--_area);
  updateUI();
}

void ChallengeAreaScene::nextClicked(engine::Node*) {
  manager()->setChallengeAreaPage(++_area);
  updateUI();
}

void ChallengeAreaScene::onSwept() {
  updateUI();
  engine::Node* host = parent();
  if (!host) return;
  // The callback captures the model by shared pointer and the host weakly, and does not touch
  // this. The reward list can therefore still open if this screen has gone by then, but not if the
  // host has.
  std::shared_ptr<SweepModel> model = _model;
  engine::WeakRef<engine::Node> weakHost(host);
  playSweepSuccess(host, [model, weakHost] {
    engine::Node* parent = weakHost.get();
    if (!parent) return;
    if (SweepReward* reward = SweepReward::make(model)) {
      parent->addChild(reward);
      reward->show();
    }
  });
}

// Answers only for this object as target; another target or an unknown name gets an empty handler.
engine::ActionBinder::TapHandler ChallengeAreaScene::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "sweepClicked") return [this](engine::Node* sender) { sweepClicked(sender); };
  if (name == "prevClicked") return [this](engine::Node* sender) { prevClicked(sender); };
  if (name == "nextClicked") return [this](engine::Node* sender) { nextClicked(sender); };
  return {};
}

bool ChallengeAreaScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
