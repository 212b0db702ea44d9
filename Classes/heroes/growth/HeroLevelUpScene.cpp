/*
 * Runs the screen where a hero is chosen and other cards are fed to it for experience. The choices
 * live in _selection; taps change it, and reloadGrid and updateUI then redraw the list and the
 * panel from it. A level-up goes from the confirm dialog to the server request, then to loading
 * the reply into User, and on to a chain of timelines that ends in effectEnded. The target is
 * copied before the reply is loaded, so that the result dialog can compare old and new levels.
 */
#include "heroes/growth/HeroLevelUpScene.h"

#include <climits>

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "data/L10NPrototype.h"
#include "data/User.h"
#include "engine/layout/Timelines.h"
#include "engine/net/HttpResult.h"
#include "engine/scene/Stage.h"
#include "engine/services/Notifier.h"
#include "heroes/ScreenPost.h"
#include "heroes/growth/HeroLevelUpConfirmLayer.h"
#include "heroes/growth/HeroLevelUpResultLayer.h"
#include "heroes/growth/HeroLvUpCell.h"
#include "runtime/DialogLayer.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/HintDialog.h"
#include "runtime/SceneIds.h"

namespace {

const char kReason[] = "英雄升级";
// Timeline names in the layout: this one opens the effect, "Ball1", "Ball2" and so on follow per
// food, and Hero_End closes it.
const char kStart[] = "Hero_Start";
const char kEnd[] = "Hero_End";
constexpr int kTouchPriority = INT_MIN + 1;
// Foods above this rarity raise the warning in the confirm dialog, so 3 does and 2 does not.
constexpr int kPreciousRarity = 2;

void setShown(engine::Node* node, bool on) {
  if (node) node->setVisible(on);
}

void write(engine::Node* node, const std::string& text) {
  if (node) setLabelText(node, text);
}

}  // namespace

engine::Scene* HeroLevelUpScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  if (engine::Node* root = loadCCB(kLayout)) scene->addChild(root);
  return scene;
}

HeroLevelUpScene* HeroLevelUpScene::create() { return engine::makeAutoreleased<HeroLevelUpScene>(); }

HeroLevelUpScene::HeroLevelUpScene() {
  _members.add("_tableViewLayer", &_tableViewLayer);
  _members.add("_goldLabel", &_goldLabel);
  _members.add("_coinLabel", &_coinLabel);
  // Replaced by the experience bar once the layout has loaded.
  _members.add("_expBarSprite", &_expBarSprite, true);
  _members.add("_levelLabel", &_levelLabel);
  _members.add("_tipsLabel1", &_tipsLabel1);
  _members.add("_tipsLabel2", &_tipsLabel2);
  _members.add("_mainHeroImage", &_mainHeroImage);
  _members.add("_mainHeroMaskImage", &_mainHeroMaskImage);
  _members.add("_levelUpMenuItem", &_levelUpMenuItem);
  // "_effectBalls1" binds to index 0; the same numbering from 1 names the "Ball" timelines.
  for (int k = 0; k < HeroLevelUpSelection::kMostFoods; ++k)
    _members.add("_effectBalls" + std::to_string(k + 1), &_effectBalls[k]);
  _members.add("_heroRarityBG", &_heroRarityBG);
  _members.add("_autoPlaceButton", &_autoPlaceButton);
  _members.add("_autoPlaceLabel", &_autoPlaceLabel);
  _members.add("_activeHeroButton", &_activeHeroButton);
  setTouchEnabled(true);
  setTouchPriority(kTouchPriority);
  // The layer watches touches over the whole screen to let the player skip the effect, so it must
  // not keep them from the grid and the buttons.
  setSwallowsTouches(false);
  // Fills the selection before the layout is read, so the grid has entries as soon as it asks for
  // them.
  reloadCardList();
}

// Swaps layout placeholders for live controls: the grid takes the size and position of
// _tableViewLayer, and the experience bar takes the picture and place of its sprite. The screen
// then starts with no target shown and the level-up item disabled.
void HeroLevelUpScene::onLayoutLoaded(engine::Node* node, engine::NodeBuilder*) {
  _timelines = engine::Timelines::of(node);
  if (_tableViewLayer && _tableViewLayer->parent()) {
    _grid = engine::CellGrid::create(this, _tableViewLayer->contentSize());
    _grid->setColumns(kColumns);
    _grid->setFillOrder(engine::FillOrder::TopDown);
    _grid->setListener(this);
    _grid->setPosition(_tableViewLayer->position());
    _tableViewLayer->parent()->addChild(_grid.get());
  }
  if (_expBarSprite && _expBarSprite->parent()) {
    engine::Texture* picture = _expBarSprite->texture();
    _expBar =
        engine::ProgressFill::create(picture ? engine::Sprite::createWithTexture(picture) : engine::Sprite::create());
  }
  if (_expBar) {
    _expBar->setType(engine::ProgressType::Bar);
    // Midpoint x of 0 with a change rate only in x makes the bar grow from its left edge to the
    // right at full height.
    _expBar->setMidpoint(engine::Point(0, 1));
    _expBar->setBarChangeRate(engine::Point(1, 0));
    _expBar->setPosition(_expBarSprite->position());
    _expBar->setAnchor(_expBarSprite->anchor());
    _expBar->setPercentage(0);
    _expBarSprite->parent()->addChild(_expBar.get(), _expBarSprite->z());
    // The sprite goes only after its position, anchor, parent and z have been read; the pointer is
    // then cleared because the node may be gone.
    _expBarSprite->removeFromParent(true);
    _expBarSprite = nullptr;
  }
  setShown(_mainHeroImage, false);
  setShown(_mainHeroMaskImage, false);
  if (_levelUpMenuItem) _levelUpMenuItem->setEnabled(false);
  // The food's icon lies two levels below the ball, with the same tag at both steps.
  for (engine::Node* ball : _effectBalls)
    if (ball) setShown(nodeByTagPath(ball, {kSlotIconTag, kSlotIconTag}), false);
}

void HeroLevelUpScene::reloadCardList() { _selection.reload(User::Self()->getCards(), User::Self()->getSoulCards()); }

void HeroLevelUpScene::setDefaultCard(int uid) {
  // A uid the list lacks leaves the screen in hero choice.
  _selection.setDefaultCard(uid);
  reloadGrid();
  updateUI();
}

void HeroLevelUpScene::reloadGrid() {
  if (_grid) _grid->reloadData();
}

void HeroLevelUpScene::showHint(const char* key) {
  if (HintDialog* hint = HintDialog::make(localizedString(key))) {
    addChild(hint);
    hint->show();
  }
}

// A refused touch gives a hint, and the screen is redrawn in every case so the cells match the
// selection.
void HeroLevelUpScene::cellTouched(int index) {
  if (!_selection.isEnabled(index)) return;
  switch (_selection.touch(index)) {
    case HeroLevelUpSelection::Touched::TooManyFoods:
      showHint("error5");
      break;
    case HeroLevelUpSelection::Touched::AtMaxLevel:
      showHint("error40");
      break;
    case HeroLevelUpSelection::Touched::Changed:
      break;
  }
  reloadGrid();
  updateUI();
}

// Redraws the panel from the selection alone, so it can be called after any change. It also
// refreshes _addedExp, which levelUpClicked shows without computing it again.
void HeroLevelUpScene::updateUI() {
  const bool autoPlace = _selection.canAutoPlace();
  if (_autoPlaceButton) {
    _autoPlaceButton->setEnabled(autoPlace);
    _autoPlaceButton->setVisible(autoPlace);
  }
  setShown(_autoPlaceLabel, autoPlace);
  write(_goldLabel, std::to_string(User::Self()->gold));
  setShown(_tipsLabel1, _selection.state() == HeroLevelUpSelection::kChooseTarget);
  setShown(_tipsLabel2, _selection.state() == HeroLevelUpSelection::kChooseFood);
  // All balls are hidden first and shown again per food below, so a food just taken back loses its
  // ball.
  for (engine::Node* ball : _effectBalls) setShown(ball, false);

  const Card* target = _selection.targetCard();
  if (!target) {
    setShown(_mainHeroImage, false);
    setShown(_mainHeroMaskImage, false);
    write(_coinLabel, "0");
    if (_expBar) _expBar->setPercentage(0);
    if (_levelUpMenuItem) _levelUpMenuItem->setEnabled(false);
    setShown(_levelLabel, false);
    setShown(_heroRarityBG, false);
    return;
  }
  // A target alone is not enough: at least one food must be chosen.
  if (_levelUpMenuItem) _levelUpMenuItem->setEnabled(!_selection.foods().empty());
  const auto& entries = _selection.entries();
  for (std::size_t k = 0; k < _selection.foods().size() && k < _effectBalls.size(); ++k) {
    engine::Node* ball = _effectBalls[k];
    if (!ball) continue;
    ball->setVisible(true);
    auto* icon = dynamic_cast<engine::Sprite*>(nodeByTagPath(ball, {kSlotIconTag, kSlotIconTag}));
    if (!icon) continue;
    // Foods are indices into the selection's entries, not card uids.
    if (engine::Texture* t = entries[static_cast<std::size_t>(_selection.foods()[k])].getSmallIconTexture())
      icon->setTexture(t);
    icon->setVisible(true);
  }
  if (_heroRarityBG) {
    _heroRarityBG->setRatity(static_cast<ERarity::Enum>(target->rarity));
    _heroRarityBG->setVisible(true);
  }
  if (engine::Texture* art = target->getBigIconTexture()) {
    if (_mainHeroImage) {
      _mainHeroImage->setTexture(art);
      _mainHeroImage->setVisible(true);
    }
    // The mask only receives the picture; it is not made visible here.
    if (_mainHeroMaskImage) _mainHeroMaskImage->setTexture(art);
  }
  _addedExp = _selection.calculateExp();
  HeroLevelUpSelection::Prediction p = HeroLevelUpSelection::predict(*target, _addedExp);
  // The level and the bar preview the state after feeding. With 30 remaining of 120 needed the bar
  // stands at 25; the casts prevent an integer division, which would give 0.
  if (_expBar) _expBar->setPercentage(static_cast<float>(p.remaining) / static_cast<float>(p.need) * 100.0f);
  write(_levelLabel, std::to_string(p.level));
  setShown(_levelLabel, true);
  write(_coinLabel, std::to_string(HeroLevelUpSelection::cost(_addedExp)));
}

void HeroLevelUpScene::homeClicked(engine::Node*) {
  GameManager::sharedGameManager()->replaceRootSceneWithID(kSceneMainMenu, 3);
}

void HeroLevelUpScene::closeClicked(engine::Node*) { GameManager::sharedGameManager()->popScene(3); }

void HeroLevelUpScene::helpClicked(engine::Node*) {
  auto* help = dynamic_cast<DialogLayer*>(loadCCB(kHelpLayout));
  if (!help) return;
  addChild(help);
  help->show();
}

// Giving up the target leads back to choosing a hero; without a target the tap is ignored.
void HeroLevelUpScene::activeCardClicked(engine::Node*) {
  if (!_selection.targetCard()) return;
  _selection.dropTarget();
  reloadGrid();
  updateUI();
}

void HeroLevelUpScene::autoPlaceClicked(engine::Node*) {
  _selection.autoPlace();
  updateUI();
  reloadGrid();
}

void HeroLevelUpScene::levelUpClicked(engine::Node*) {
  engine::Node* holder = parent();
  // The dialog is attached to the parent under kConfirmTag, so finding it there means a second tap
  // must not open another.
  if (!holder || dynamic_cast<HeroLevelUpConfirmLayer*>(holder->childByTag(kConfirmTag))) return;
  HeroLevelUpConfirmLayer* dialog = HeroLevelUpConfirmLayer::make();
  if (!dialog) return;
  // The dialog sits beside this layer and not under it, so its callable holds a reference to the
  // scene to keep it usable.
  engine::Retained<HeroLevelUpScene> self(this);
  dialog->setConfirm([self](HeroLevelUpConfirmLayer* d) {
    // Keeps the dialog alive while it is being removed inside its own callback.
    engine::Retained<HeroLevelUpConfirmLayer> keep(d);
    self->requestLevelUp();
    d->onComplete();
    d->removeFromParent(true);
  });
  dialog->setAddExp(_addedExp);
  bool precious = false;
  const auto& entries = _selection.entries();
  for (std::size_t k = 0; k < _selection.foods().size(); ++k) {
    const Card& food = entries[static_cast<std::size_t>(_selection.foods()[k])];
    dialog->setCardIcon(static_cast<int>(k), food.getSmallIconTexture());
    dialog->setCardRarity(static_cast<int>(k), food.rarity);
    precious = precious || food.rarity > kPreciousRarity;
  }
  if (precious) dialog->showWarningTips();
  const engine::Size window = engine::View::shared().windowSize();
  // Centres by the lower left corner: a dialog 400 wide in a window 640 wide starts at x = 120.
  dialog->setPosition(window.width / 2 - dialog->contentSize().width / 2,
                      window.height / 2 - dialog->contentSize().height / 2);
  holder->addChild(dialog, 0, kConfirmTag);
  dialog->setOnDisplayDelegate(
      [](DialogLayer*) { GameManager::sharedGameManager()->launchTutorialFromUI("hero-levelup-confirm"); });
  dialog->show();
}

void HeroLevelUpScene::requestLevelUp() {
  const std::string json = _selection.requestJson();
  // An empty body means there is nothing to send, so neither a request nor the activity indicator
  // is started.
  if (json.empty()) return;
  ScreenPost::send(this, servlet::kUpgradeCardServlet, json, servlet::kUpgradeCardServlet,
                   [this](const engine::HttpResult& response) { onHttpRequestCompleted(response); });
  GameManager::sharedGameManager()->showActivityIndicator(parent() ? parent() : this);
}

// Closes a confirm dialog that is still open whatever the result. A reply that is not accepted
// ends here, with User and the selection unchanged.
void HeroLevelUpScene::onHttpRequestCompleted(const engine::HttpResult& response) {
  engine::Retained<HeroLevelUpScene> keep(this);
  if (engine::Node* holder = parent()) {
    if (auto* confirm = dynamic_cast<HeroLevelUpConfirmLayer*>(holder->childByTag(kConfirmTag))) {
      confirm->onComplete();
      confirm->removeFromParent(true);
    }
  }
  std::optional<Json::Value> reply = ScreenPost::accepted(response);
  if (!reply) return;
  // Runs while User still holds the values from before the reply; LoadFromJson below replaces
  // them.
  GameEventManager::shared()->checkUserData(*reply, kReason);
  // A copy, not a pointer, since the old level must survive the reload of the cards.
  if (const Card* target = _selection.targetCard()) _savedTarget = *target;
  User::Self()->LoadFromJson(*reply);
  reloadCardList();
  playEffect();
}

void HeroLevelUpScene::playEffect() {
  // With no timelines there is nothing to wait for, so the result is shown at once.
  if (!_timelines) return effectEnded();
  _timelines->setListener(this);
  _timelines->run(kStart);
  if (_grid) _grid->setVisible(false);
  // The number of the next ball to play; -1 means the closing timeline was started from the chain,
  // 0 that no effect is running.
  _effectCounter = 1;
  enableTouchables(false);
}

void HeroLevelUpScene::enableTouchables(bool on) {
  if (_grid) _grid->setTouchEnabled(on);
  // Switching controls back on does not enable the level-up item unless foods are chosen.
  if (_levelUpMenuItem) _levelUpMenuItem->setEnabled(on && !_selection.foods().empty());
  if (_activeHeroButton) _activeHeroButton->setEnabled(on);
}

// Each finished timeline starts the next. With two foods: Hero_Start ends and Ball1 runs (counter
// 2), then Ball2 (counter 3); when that ends, 2 < 3 starts Hero_End, whose end calls effectEnded.
void HeroLevelUpScene::onTimelineCompleted(const std::string& name) {
  // Tested before the counter, because a skipped effect reaches Hero_End with the counter still
  // above 0.
  if (name == kEnd) return effectEnded();
  if (_effectCounter < 1 || !_timelines) return;
  if (static_cast<int>(_selection.foods().size()) < _effectCounter) {
    _timelines->run(kEnd);
    _effectCounter = -1;
    return;
  }
  _timelines->run("Ball" + std::to_string(_effectCounter));
  ++_effectCounter;
}

void HeroLevelUpScene::effectEnded() {
  _effectCounter = 0;
  // Must precede enableTouchables, which reads the foods to decide on the level-up item.
  _selection.clearFoods();
  if (_grid) _grid->setVisible(true);
  enableTouchables(true);
  reloadGrid();
  updateUI();
  if (_timelines) _timelines->setListener(nullptr);
  const Card& now = User::Self()->getCardByUID(_savedTarget.id);
  // No dialog if the card is gone or only experience was gained, such as level 7 staying 7.
  if (now.isNull() || now.level == _savedTarget.level) return;
  HeroLevelUpResultLayer* tip = HeroLevelUpResultLayer::layer();
  if (!tip) return;
  tip->setAutoRemoveFromParentUponConfirm(true);
  tip->setCard(_savedTarget, now);
  addChild(tip);
  tip->setOnDisplayDelegate(
      [](DialogLayer*) { GameManager::sharedGameManager()->launchTutorialFromUI("hero-levelup-result"); });
  tip->show();
}

bool HeroLevelUpScene::onTouchBegan(engine::Touch*) { return true; }

// A touch during the opening or a ball jumps to Hero_End, which still leads to effectEnded. An
// idle layout and Hero_End itself are left alone, so tapping cannot restart the ending.
void HeroLevelUpScene::onTouchEnded(engine::Touch*) {
  if (!_timelines) return;
  const std::string& running = _timelines->running();
  if (!running.empty() && running != "default" && running != kEnd) _timelines->run(kEnd);
}

void HeroLevelUpScene::onRoleUpdate() {
  // The target is an index into the old list, so it is dropped before the list is rebuilt.
  _selection.dropTarget();
  reloadCardList();
  reloadGrid();
  updateUI();
}

void HeroLevelUpScene::onEnter() {
  engine::InputLayer::onEnter();
  // Registered under this layer on each enter and removed in onExit, so updates are not observed
  // while the screen is away.
  engine::Notifier::shared().observe(this, notification::kRoleUpdated, [this](engine::RefCounted*) { onRoleUpdate(); });
  if (!_timelines) _timelines = engine::Timelines::of(this);
  reloadGrid();
  updateUI();
}

void HeroLevelUpScene::onExit() {
  // Detached so that a timeline still running does not report to a layer that has left the stage.
  if (_timelines) _timelines->setListener(nullptr);
  engine::Notifier::shared().removeAll(this);
  engine::InputLayer::onExit();
}

int HeroLevelUpScene::cellCount(engine::CellList*) { return static_cast<int>(_selection.entries().size()); }

engine::Size HeroLevelUpScene::cellSize(engine::CellList*) { return HeroLvUpCell::cellSize(); }

engine::ListCell* HeroLevelUpScene::cellAt(engine::CellList* list, int index) {
  // A recycled cell still carries its former look, so the enabled state and both flags are set
  // below whether on or off.
  auto* cell = dynamic_cast<HeroLvUpCell*>(list->dequeueCell());
  if (!cell) cell = HeroLvUpCell::create();
  const auto& entries = _selection.entries();
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return cell;
  cell->fillCell(entries[static_cast<std::size_t>(index)]);
  cell->setEnable(_selection.isEnabled(index));
  // Marks for foods and the target appear only in food choice; in hero choice both flags are
  // cleared.
  const bool choosing = _selection.state() == HeroLevelUpSelection::kChooseFood;
  cell->setExpFlag(choosing && _selection.isFood(index));
  cell->setTargetFlag(choosing && index == _selection.target());
  return cell;
}

void HeroLevelUpScene::touched(engine::CellList*, engine::ListCell* cell) {
  if (cell) cellTouched(cell->index());
}

void HeroLevelUpScene::highlighted(engine::CellList*, engine::ListCell* cell) {
  // Cells of another class are ignored.
  if (auto* c = dynamic_cast<HeroLvUpCell*>(cell)) c->setHiglight(true);
}

void HeroLevelUpScene::unhighlighted(engine::CellList*, engine::ListCell* cell) {
  if (auto* c = dynamic_cast<HeroLvUpCell*>(cell)) c->setHiglight(false);
}

bool HeroLevelUpScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

// Menu items come through here and buttons through bindButton, so a name bound in the wrong one
// gets an empty handler.
engine::ActionBinder::TapHandler HeroLevelUpScene::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "homeClicked") return [this](engine::Node* sender) { homeClicked(sender); };
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "levelUpClicked") return [this](engine::Node* sender) { levelUpClicked(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler HeroLevelUpScene::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  // Button handlers also receive an int, which these actions do not use.
  if (name == "activeCardClicked") return [this](engine::Node* sender, int) { activeCardClicked(sender); };
  if (name == "helpClicked") return [this](engine::Node* sender, int) { helpClicked(sender); };
  if (name == "autoPlaceClicked") return [this](engine::Node* sender, int) { autoPlaceClicked(sender); };
  return {};
}
