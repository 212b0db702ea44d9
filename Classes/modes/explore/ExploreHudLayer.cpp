/*
 * Feeds numbers into a HUD built from a layout and passes taps on to the explore scene or the game
 * manager. The constructor registers field addresses by name, bindMember fills them while the
 * layout loads, and onLayoutLoaded then builds the bars and leaves the HUD hidden until
 * enableHudButtons. The last level and win/loss counts are remembered, so that an update can
 * animate the difference. Dialogs go through showOver, which switches the buttons off and returns
 * them by callback. adjustForOpenShow has to follow setButtons, which knows nothing of the opening
 * map.
 */
#include "modes/explore/ExploreHudLayer.h"

#include <algorithm>
#include <vector>

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "base/NodeUtil.h"
#include "data/DBTableBase.h"
#include "data/MapPrototype.h"
#include "data/User.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Motion.h"
#include "engine/services/Notifier.h"
#include "heroes/formation/HeroFormationLayer.h"
#include "modes/explore/ExploreHudItemsDialog.h"
#include "modes/explore/ExploreHudQuitDialog.h"
#include "modes/explore/ExploreScene.h"
#include "runtime/ErrorDialog.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"

namespace {

// The map id on which adjustForOpenShow strips the HUD down.
constexpr int kOpeningMap = 100;
const char* const kLockItem = "hud-item";
const char* const kLockQuit = "hud-quit";
const char* const kLockTeam = "hud-team";
const char* const kLockMiniMap = "hud-minimap";

// A maximum of zero counts as full, which also avoids the division. Multiplying by 100.0 moves the
// sum to double before an int could overflow. 30 of 120 gives 25; 150 of 120 gives 125 and is
// capped at 100. Negative values are not raised to zero.
double percentOf(int value, int max) { return max == 0 ? 100.0 : std::min(value * 100.0 / max, 100.0); }

// A layout may lack a label, so null is skipped here rather than at each caller.
void setNumber(engine::TextLabel* label, int value) {
  if (label) label->setText(std::to_string(value));
}

// The grandparent of a node, used to show, hide or reorder a whole group instead of the bare
// button or label. Null when the node or either ancestor is missing.
engine::Node* twoUp(engine::Node* node) { return node && node->parent() ? node->parent()->parent() : nullptr; }

void enable(engine::TapItem* item, bool on) {
  if (item) item->setEnabled(on);
}

bool locked(const char* name) { return GameManager::sharedGameManager()->checkFunctionIsLock(name, false); }

// Notices are locked under their scene id, not under a "hud-" name like the other buttons.
bool noticesLocked() { return GameManager::sharedGameManager()->checkFunctionIsLock(kSceneNotice, false); }

}  // namespace

// Each name has to match the one in the layout exactly. The table keeps the addresses of the
// fields, so a new layout member needs both a field and a line here.
ExploreHudLayer::ExploreHudLayer() {
  _members.add("_top", &_top);
  _members.add("_noticeMenuItem", &_noticeMenuItem);
  _members.add("_noticeNum", &_noticeNum);
  _members.add("_noticeMessage", &_noticeMessage);
  _members.add("_goButton", &_goButton);
  _members.add("_rotateHeroButton", &_rotateHeroButton);
  _members.add("_homeButton", &_homeButton);
  _members.add("_chooseButton", &_chooseButton);
  _members.add("_okButton", &_okButton);
  _members.add("_moreButton", &_moreButton);
  _members.add("_quitButton", &_quitButton);
  _members.add("_teamButton", &_teamButton);
  _members.add("_mapButton", &_mapButton);
  _members.add("_goldText", &_goldText);
  _members.add("_levelText", &_levelText);
  _members.add("_smallBoxText", &_smallBoxText);
  _members.add("_largeBoxText", &_largeBoxText);
  _members.add("_redEnergyBar", &_redEnergyBar);
  _members.add("_greenEnergyBar", &_greenEnergyBar);
  _members.add("_expBar", &_expBar);
  _members.add("_redMax", &_redMax);
  _members.add("_redCur", &_redCur);
  _members.add("_greenMax", &_greenMax);
  _members.add("_greenCur", &_greenCur);
  _members.add("_mapName", &_mapName);
  _members.add("_playerName", &_playerName);
  _members.add("_grassMapWinLoseNode", &_grassMapWinLoseNode);
  // Starting from the user's present level keeps the first updateHudContent from playing a
  // level-up: with level 5 here and 5 passed in, its loop adds no fills.
  _rememberedLevel = User::Self()->level;
}

ExploreHudLayer::~ExploreHudLayer() = default;

ExploreHudLayer* ExploreHudLayer::create() { return engine::makeAutoreleased<ExploreHudLayer>(); }

// Builds the table anew on each call, so it sees the pointers as bound now. Null means either an
// unknown name or a button the layout did not supply.
engine::TapItem* ExploreHudLayer::button(const std::string& member) const {
  const std::pair<const char*, engine::TapItem*> all[] = {{"_noticeMenuItem", _noticeMenuItem},
                                                          {"_goButton", _goButton},
                                                          {"_rotateHeroButton", _rotateHeroButton},
                                                          {"_homeButton", _homeButton},
                                                          {"_chooseButton", _chooseButton},
                                                          {"_okButton", _okButton},
                                                          {"_moreButton", _moreButton},
                                                          {"_quitButton", _quitButton},
                                                          {"_teamButton", _teamButton},
                                                          {"_mapButton", _mapButton}};
  for (const auto& [name, item] : all)
    if (member == name) return item;
  return nullptr;
}

void ExploreHudLayer::goClicked(engine::Node*) {
  if (_exploreLayer) _exploreLayer->goClicked();
}

void ExploreHudLayer::chooseClicked(engine::Node*) {
  if (_exploreLayer) _exploreLayer->chooseClicked();
}

void ExploreHudLayer::mapClicked(engine::Node*) {
  if (_exploreLayer) _exploreLayer->mapClicked();
}

// Replaces the scene, while notices and team push theirs on top and can come back to this one.
void ExploreHudLayer::homeClicked(engine::Node*) {
  GameManager::sharedGameManager()->replaceSceneWithID(kSceneMainMenu, kTransitionFadeBack);
}

void ExploreHudLayer::noticeClicked(engine::Node*) {
  GameManager::sharedGameManager()->pushSceneWithID(kSceneNotice, kTransitionFadeBack);
}

void ExploreHudLayer::teamClicked(engine::Node*) {
  engine::Scene* scene = GameManager::sharedGameManager()->pushSceneWithID(kSceneHeroFormation, kTransitionFadeBack);
  // The formation layer is expected as the scene's first child. The emptiness test must come
  // before the index, and another type of child gives null.
  auto* formation =
      scene && !scene->children().empty() ? dynamic_cast<HeroFormationLayer*>(scene->children()[0]) : nullptr;
  if (!formation) return;
  // The callback holds a reference to the HUD, so it can still be used after the formation scene
  // has been on top.
  engine::Retained<ExploreHudLayer> self(this);
  formation->setOnCompleteCallback(CallbackHelper::create([self] {
    GameManager::sharedGameManager()->popScene(kTransitionFadeBack);
    if (self->_exploreLayer) self->_exploreLayer->updatePlayerSprite();
  }));
}

void ExploreHudLayer::moreClicked(engine::Node*) { popItemsUI(); }

// The button is refreshed after the turn, so it reflects the cards in site at that point.
void ExploreHudLayer::rotateHeroClicked(engine::Node*) {
  if (_exploreLayer) _exploreLayer->rotateHeroClicked();
  updateRotateHeroButton();
}

// Labels jump to the new numbers at once while the bars travel there. Red stands for energy and
// green for pkPoint; note that each current value comes before its maximum in the parameters.
void ExploreHudLayer::updateHudContent(int gold, int level, int smallBoxes, int bigBoxes, int energy, int maxEnergy,
                                       int pkPoint, int maxPkPoint, int exp, int maxExp) {
  setNumber(_goldText, gold);
  setNumber(_levelText, level);
  setNumber(_smallBoxText, smallBoxes);
  setNumber(_largeBoxText, bigBoxes);
  setNumber(_redMax, maxEnergy);
  setNumber(_redCur, energy);
  setNumber(_greenMax, maxPkPoint);
  setNumber(_greenCur, pkPoint);
  // Stops a run still under way so two motions don't fight over one bar, then starts from the
  // percentage now shown, so an interrupted bar moves on without a jump.
  auto run = [](engine::ProgressFill* bar, double to) {
    if (!bar) return;
    bar->stopAllMotions();
    bar->runMotion(engine::motion::progressFromTo(kBarSeconds, bar->percentage(), static_cast<float>(to)));
  };
  run(_redBar, percentOf(energy, maxEnergy));
  run(_greenBar, percentOf(pkPoint, maxPkPoint));
  // One full sweep for each level gained, then the rest. From level 3 to 5 with 30 of 120
  // experience the steps are: to 100, to 0, to 100, to 0, to 25. The three timed ones take 0.4
  // seconds each, 1.2 in all. With no gain, or a lower level, just the last step remains.
  if (_expBarFill) {
    std::vector<engine::Motion*> steps;
    for (int l = _rememberedLevel; l < level; ++l) {
      steps.push_back(engine::motion::progressTo(kBarSeconds, 100));
      // Takes no time: it empties the bar so that the next fill starts from zero.
      steps.push_back(engine::motion::progressFromTo(0, 0, 0));
    }
    steps.push_back(engine::motion::progressTo(kBarSeconds, static_cast<float>(percentOf(exp, maxExp))));
    _expBarFill->stopAllMotions();
    _expBarFill->runMotion(engine::motion::sequence(steps));
  }
  // Stored even without a bar, so a later update doesn't replay levels already passed.
  _rememberedLevel = level;
}

// Compares with the counts of the previous call, so a caller can pass totals without knowing what
// changed. With 7 and 2 stored, a call with 8 and 2 plays "Win" alone. Any difference counts, also
// a lower number. The stored counts move on even when animate is false, which is how
// onLayoutLoaded sets the starting point.
void ExploreHudLayer::updateWinRate(int wins, int losses, bool animate) {
  if (_grassMapWinLoseNode) {
    // The two labels have no member names of their own and are found by tag: 1 for wins, 2 for
    // losses.
    if (auto* w = dynamic_cast<engine::TextLabel*>(_grassMapWinLoseNode->childByTag(1))) setNumber(w, wins);
    if (auto* l = dynamic_cast<engine::TextLabel*>(_grassMapWinLoseNode->childByTag(2))) setNumber(l, losses);
  }
  if (animate) {
    if (wins != _lastWins) playWinLose(true);
    if (losses != _lastLosses) playWinLose(false);
  }
  _lastWins = wins;
  _lastLosses = losses;
}

// The badge counts notices and mails together: 2 and 3 show 5. It is hidden at zero or while
// notices are locked; the lock also hides the group around the button.
void ExploreHudLayer::updateNoticeNum() {
  bool unlocked = !noticesLocked();
  int n = User::Self()->numNewNotice() + User::Self()->numNewEmail();
  if (_noticeNum) {
    _noticeNum->setVisible(n > 0 && unlocked);
    _noticeNum->setNum(n);
  }
  if (engine::Node* holder = twoUp(_noticeMenuItem)) holder->setVisible(unlocked);
}

// Turning needs at least two cards in site; otherwise the button's group is hidden and the button
// disabled.
void ExploreHudLayer::updateRotateHeroButton() {
  bool several = User::Self()->getCardsInSite().size() > 1;
  if (engine::Node* holder = twoUp(_rotateHeroButton)) holder->setVisible(several);
  enable(_rotateHeroButton, several);
}

// Turning on respects the function locks, so a locked button stays disabled; turning off disables
// all ten regardless. The number of cards is not looked at here, which is why enableHudButtons
// corrects the hero button afterwards.
void ExploreHudLayer::setButtons(bool on) {
  for (engine::TapItem* item : {_goButton, _homeButton, _chooseButton, _okButton, _rotateHeroButton}) enable(item, on);
  enable(_moreButton, on && !locked(kLockItem));
  enable(_quitButton, on && !locked(kLockQuit));
  enable(_teamButton, on && !locked(kLockTeam));
  enable(_mapButton, on && !locked(kLockMiniMap));
  enable(_noticeMenuItem, on && !noticesLocked());
}

void ExploreHudLayer::enableHudButtons() {
  setVisible(true);
  if (!_introPlayed) {
    // Set before the timeline is looked up, so the attempt is made once, even if the layout has no
    // such timeline.
    _introPlayed = true;
    if (engine::Timelines* t = engine::Timelines::of(this); t && t->has("HideUI Timeline")) t->run("HideUI Timeline");
  }
  setButtons(true);
  // Takes back what setButtons has just enabled when there is no second hero to turn to.
  if (User::Self()->getCardsInSite().size() <= 1) enable(_rotateHeroButton, false);
  adjustForOpenShow();
}

void ExploreHudLayer::disableHudButtons() {
  setButtons(false);
  adjustForOpenShow();
}

// Does nothing on other maps. It takes things away and restores none, so it can be called
// repeatedly, but it must come after code that enables or shows the same buttons.
void ExploreHudLayer::adjustForOpenShow() {
  if (GameManager::sharedGameManager()->getCurrentMapId() != kOpeningMap) return;
  if (_top) _top->setVisible(false);
  if (engine::Node* holder = twoUp(_noticeMenuItem)) holder->setVisible(false);
  if (_homeButton) {
    _homeButton->setEnabled(false);
    _homeButton->setVisible(false);
  }
  for (engine::TapItem* item : {_moreButton, _quitButton, _teamButton, _mapButton}) enable(item, false);
  if (_grassMapWinLoseNode) _grassMapWinLoseNode->setVisible(false);
}

void ExploreHudLayer::showChooseButton() {
  if (_chooseButton) _chooseButton->setVisible(true);
}

void ExploreHudLayer::hideChooseButton() {
  if (_chooseButton) _chooseButton->setVisible(false);
}

void ExploreHudLayer::showOkButton() {
  if (_okButton) _okButton->setVisible(true);
}

void ExploreHudLayer::hideOkButton() {
  if (_okButton) _okButton->setVisible(false);
}

void ExploreHudLayer::playGoldAnimation() {
  if (engine::Timelines* t = engine::Timelines::of(this)) t->run("PickUpMoney");
}

void ExploreHudLayer::playTreasureBox(const std::string& name, CallbackHelper* callback) {
  // Stored before the timeline starts, so that its completion finds it. A callback still waiting
  // from an earlier box is replaced.
  _boxCallback = callback;
  if (engine::Timelines* t = engine::Timelines::of(this)) t->run(name);
}

void ExploreHudLayer::playWinLose(bool won) {
  if (engine::Timelines* t = engine::Timelines::of(this)) t->run(won ? "Win" : "Lose");
}

// Other timelines, such as "PickUpMoney" or "Win", also end here and must leave a waiting box
// callback alone.
void ExploreHudLayer::onTimelineCompleted(const std::string& name) {
  if (name != "pickupbox1" && name != "pickupbox2") return;
  // Moved out before it runs, so a callback that starts the next box can store a new one without
  // it being lost on return.
  engine::Retained<CallbackHelper> callback = std::move(_boxCallback);
  if (callback) callback->run();
}

void ExploreHudLayer::error(const std::string& message, CallbackHelper* callback) {
  ErrorDialog* dialog = ErrorDialog::make();
  if (!dialog) {
    // Without its box the message cannot wait for a confirmation: the screen goes on as if confirmed.
    if (callback) callback->scheduleOnce();
    return;
  }
  // Message, callback and removal are set before the dialog is added and shown, so it is complete
  // when it appears.
  dialog->setMessage(message);
  dialog->setConfirmCallback(callback);
  dialog->setAutoRemoveFromParentUponConfirm(true);
  addChild(dialog);
  dialog->show();
}

void ExploreHudLayer::onEnter() {
  engine::InputLayer::onEnter();
  engine::Notifier& notifier = engine::Notifier::shared();
  // The observers capture a plain pointer to the HUD and are registered under it, which lets
  // onExit remove them in one call.
  notifier.observe(this, notification::kRoleUpdated, [this](engine::RefCounted*) {
    if (_exploreLayer) _exploreLayer->updatePlayerData();
  });
  notifier.observe(this, notification::kRoleNoticesUpdated, [this](engine::RefCounted*) { updateNoticeNum(); });
  if (engine::Timelines* t = engine::Timelines::of(this)) {
    // Not retained through the manager: the hook is dropped again on exit.
    t->setCompletedCallback(nullptr, [this, t] { onTimelineCompleted(t->lastCompleted()); });
  }
  // Repeated on each entry, since notices may have been read or the team changed while another
  // scene was on top.
  updateNoticeNum();
  updateRotateHeroButton();
}

// Undoes what onEnter hooked up. The observers and the timeline hook don't keep the HUD alive, so
// leaving them in place could call into a destroyed object.
void ExploreHudLayer::onExit() {
  engine::InputLayer::onExit();
  engine::Notifier::shared().removeAll(this);
  if (engine::Timelines* t = engine::Timelines::of(this)) t->setCompletedCallback(nullptr, {});
}

void ExploreHudLayer::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  GameManager* gm = GameManager::sharedGameManager();
  int map = gm->getCurrentMapId();
  // Without a table row for the map the label keeps the text from the layout.
  if (_mapName)
    if (const MapPrototype* row = DBTableBase<MapPrototype, int>::findByID(map))
      _mapName->setText(row->getLocalizedName());
  if (GameManager::isGrassMap(map) || GameManager::isPveMap(map)) {
    // Not animated: these are the user's stored totals, not a fight just finished.
    updateWinRate(User::Self()->pveWin, User::Self()->pveFail, false);
  } else if (_grassMapWinLoseNode) {
    _grassMapWinLoseNode->setVisible(false);
  }
  // Both start hidden and appear through their show methods when the map needs them.
  hideChooseButton();
  hideOkButton();
  // A bar is made only where the layout supplied its sprite; otherwise its pointer stays null, and
  // updateHudContent skips it.
  if (_redEnergyBar) _redBar = createProgressBarFor(_redEnergyBar, true);
  if (_greenEnergyBar) _greenBar = createProgressBarFor(_greenEnergyBar, false);
  if (_expBar) _expBarFill = createProgressBarFor(_expBar, true);
  // Lifts the group holding the numbers one step above the new bar, which could otherwise cover
  // them: a bar at z 3 puts them at 4.
  if (_redBar)
    if (engine::Node* numbers = twoUp(_redMax)) numbers->setZ(_redBar->z() + 1);
  if (_greenBar)
    if (engine::Node* numbers = twoUp(_greenMax)) numbers->setZ(_greenBar->z() + 1);
  if (_playerName) _playerName->setText(User::Self()->roleName);
  // The HUD stays invisible until the first enableHudButtons.
  setVisible(false);
  adjustForOpenShow();
}

// Maps a handler name from the layout to a method. A foreign target or an unknown name gives an
// empty handler.
engine::ActionBinder::TapHandler ExploreHudLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  using Method = void (ExploreHudLayer::*)(engine::Node*);
  const std::pair<const char*, Method> table[] = {
      {"goClicked", &ExploreHudLayer::goClicked},        {"rotateHeroClicked", &ExploreHudLayer::rotateHeroClicked},
      {"homeClicked", &ExploreHudLayer::homeClicked},    {"chooseClicked", &ExploreHudLayer::chooseClicked},
      {"moreClicked", &ExploreHudLayer::moreClicked},    {"quitClicked", &ExploreHudLayer::quitClicked},
      {"teamClicked", &ExploreHudLayer::teamClicked},    {"mapClicked", &ExploreHudLayer::mapClicked},
      {"noticeClicked", &ExploreHudLayer::noticeClicked}};
  for (const auto& entry : table) {
    if (name != entry.first) continue;
    auto method = entry.second;  // a plain variable: structured bindings cannot be captured in C++17
    // Holds the HUD by plain pointer, so the handler must not outlive it.
    return [this, method](engine::Node* sender) { (this->*method)(sender); };
  }
  return {};
}

// The target is tested first, so a name meant for another object is not bound to a field here.
bool ExploreHudLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

template <class Dialog>
void ExploreHudLayer::showOver(Dialog* dialog) {
  // Leaves before the buttons are disabled: without a dialog on screen nothing would call back to
  // enable them again.
  if (!dialog || !parent()) return;
  // Added beside the HUD, not under it, so hiding the HUD would not hide the dialog.
  parent()->addChild(dialog);
  disableHudButtons();
  // The dialog's callback keeps the HUD alive until it is released.
  engine::Retained<ExploreHudLayer> self(this);
  dialog->setCallback(CallbackHelper::create([self] { self->enableHudButtons(); }));
  dialog->show();
}

// A null from make is accepted by showOver, as is a failed cast in quitClicked; the tap then has
// no effect.
void ExploreHudLayer::popItemsUI() { showOver(ExploreHudItemsDialog::make()); }

void ExploreHudLayer::quitClicked(engine::Node*) {
  showOver(dynamic_cast<ExploreHudQuitDialog*>(
      loadCCB(ExploreHudQuitDialog::kLayout, "ExploreHudQuitDialog", ExploreHudQuitDialogBuilderLoader::loader())));
}
