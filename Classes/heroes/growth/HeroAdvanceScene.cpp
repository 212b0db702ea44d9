/*
 * Runs the hero advance screen: the player picks a target, fills two material slots, confirms, and
 * sees the result after an effect. One grid serves both steps, and the state decides which of the
 * two data sources feeds it and hears its touches. The sources write the target and slots back
 * into this screen and then call updateUI, which redraws everything from that shared state. An
 * accepted reply reloads the user's data, returns the screen to hero choice and starts the effect,
 * whose end opens the result dialog.
 */
#include "heroes/growth/HeroAdvanceScene.h"

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/HeroEvoPrototype.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/layout/Timelines.h"
#include "engine/net/HttpResult.h"
#include "engine/ui/Textures.h"
#include "heroes/ScreenPost.h"
#include "heroes/growth/HeroAdvanceConfirmLayer.h"
#include "heroes/growth/HeroAdvanceResult.h"
#include "runtime/DialogLayer.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"

namespace {

const char kReason[] = "英雄进阶";
const char kEffect[] = "advanced";
constexpr int kCrystalRarity = 3;

void setShown(engine::Node* node, bool on) {
  if (node) node->setVisible(on);
}

void write(engine::Node* node, const std::string& text) {
  if (node) setLabelText(node, text);
}

// The rarity frame drawn behind a picture (its child tag 1).
void rarityBehind(engine::Node* picture, int rarity) {
  auto* behind = picture ? dynamic_cast<HeroRarity*>(picture->childByTag(HeroAdvanceScene::kBehindTag)) : nullptr;
  if (!behind) return;
  behind->setZ(-1);
  behind->setRatity(static_cast<ERarity::Enum>(rarity));
}

}  // namespace

engine::Scene* HeroAdvanceScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  // If the layout cannot be read, the scene is returned empty.
  if (engine::Node* root = loadCCB(kLayout)) scene->addChild(root);
  return scene;
}

HeroAdvanceScene* HeroAdvanceScene::create() { return engine::makeAutoreleased<HeroAdvanceScene>(); }

// These names are what bindMember looks up. A member the layout does not name stays null, which is
// why uses elsewhere test the pointer first.
HeroAdvanceScene::HeroAdvanceScene() {
  _members.add("_tableViewLayer", &_tableViewLayer);
  _members.add("_activeCardImage", &_activeCardImage);
  _members.add("_activeCardMaskImage", &_activeCardMaskImage);
  _members.add("_activeCardLvLabel", &_activeCardLvLabel);
  _members.add("_activeCardRarity", &_activeCardRarity);
  _members.add("_activeCardLvFlag", &_activeCardLvFlag);
  for (int k = 0; k < 2; ++k) {
    const std::string n = std::to_string(k + 1);
    _members.add("_beSwallowCardImages" + n, &_beSwallowCardImages[k]);
    _members.add("_beSwallowCardLvLabel" + n, &_beSwallowCardLvLabel[k]);
    _members.add("_cardRarity" + n, &_cardRarity[k]);
    _members.add("_arrowSprites" + n, &_arrowSprites[k]);
  }
  _members.add("_gold", &_gold);
  _members.add("_costCoin", &_costCoin);
  _members.add("_levelUpMenuItem", &_levelUpMenuItem);
  _members.add("_tipsLabel1", &_tipsLabel1);
  _members.add("_tipsLabel2", &_tipsLabel2);
  _members.add("_noHeroWarning", &_noHeroWarning);
  _members.add("_noMaterialsWarning", &_noMaterialsWarning);
  _members.add("_crystalconsumeLabel", &_crystalconsumeLabel);
  _members.add("_crystalRarity", &_crystalRarity);
}

void HeroAdvanceScene::onLayoutLoaded(engine::Node* node, engine::NodeBuilder*) {
  _timelines = engine::Timelines::of(node);
  if (_tableViewLayer && _tableViewLayer->parent()) {
    // The list is filled before the grid is created on it. The layout's _tableViewLayer only
    // supplies size, position and parent; the grid becomes its sibling, not its child.
    _heroSource.updateData();
    _grid = engine::CellGrid::create(&_heroSource, _tableViewLayer->contentSize());
    _grid->setColumns(kColumns);
    _grid->setFillOrder(engine::FillOrder::TopDown);
    _grid->setListener(&_heroSource);
    _grid->setPosition(_tableViewLayer->position());
    _tableViewLayer->parent()->addChild(_grid.get());
  }
  // These parts start hidden, as no target or material is chosen yet; updateUI and updateSlot show
  // what applies.
  for (engine::Node* n :
       {static_cast<engine::Node*>(_activeCardImage), static_cast<engine::Node*>(_activeCardMaskImage),
        _activeCardLvLabel, static_cast<engine::Node*>(_activeCardRarity), _activeCardLvFlag, _noHeroWarning,
        _noMaterialsWarning})
    setShown(n, false);
  for (int k = 0; k < 2; ++k) {
    setShown(_beSwallowCardImages[k], false);
    setShown(_beSwallowCardLvLabel[k], false);
    setShown(_cardRarity[k], false);
    setShown(_arrowSprites[k], false);
  }
  if (_levelUpMenuItem) _levelUpMenuItem->setEnabled(false);
}

// A uid of 0 or below means no target, and a uid the user no longer holds also gives null, so
// callers need just one test. They look the card up again each time and do not store the pointer.
const Card* HeroAdvanceScene::targetCard() const {
  if (_targetUid <= 0) return nullptr;
  const Card& card = User::Self()->getCardByUID(_targetUid);
  return card.isNull() ? nullptr : &card;
}

// Opens the screen with a hero already chosen. An unknown or ineligible uid changes nothing, so
// the screen stays in its present state.
void HeroAdvanceScene::setDefaultCard(int uid) {
  const Card& card = User::Self()->getCardByUID(uid);
  if (card.isNull() || !ChooseAdvHeroDataSource::isEligible(card)) return;
  _targetUid = uid;
  ChangeState(EOperationState::ChooseMaterials);
  updateUI();
}

// Going to ChooseHero drops the target and both materials, while going to ChooseMaterials keeps
// them, so a target set just before the call survives. The grid and labels do not follow until
// updateUI is called.
void HeroAdvanceScene::ChangeState(EOperationState::Enum state) {
  _state = state;
  if (state == EOperationState::ChooseHero) {
    _targetUid = -1;
    clearMaterial();
  }
}

// A slot holds -1 when empty, otherwise a hero's uid or the crystal's universalid.
void HeroAdvanceScene::clearMaterial() { _slots = {-1, -1}; }

// Fills the first empty slot: from {-1, -1} a value of 34 gives {34, -1}, and the next value goes
// second. With both slots taken the value is dropped.
void HeroAdvanceScene::pushMaterial(int value) {
  for (int& slot : _slots) {
    if (slot <= 0) {
      slot = value;
      return;
    }
  }
}

bool HeroAdvanceScene::isAdvCrystal(int value) const {
  // The test for a positive value keeps an empty slot from counting as a crystal, whatever id the
  // table holds.
  return value > 0 && value == WorldParPrototype::shared().universalid;
}

// The price of one crystal slot, looked up by the target's present rarity; 0 without a target. The
// material source multiplies it by the number of slots that hold a crystal.
int HeroAdvanceScene::crystalConsumption() const {
  const Card* target = targetCard();
  return target ? WorldParPrototype::shared().getAdvCrystaConsume(static_cast<ERarity::Enum>(target->rarity)) : 0;
}

// Rebuilds the whole view from the state, target and slots, so every change to these should be
// followed by a call. Only the source in use is refreshed, and this must happen before reloadData
// asks it for cells.
void HeroAdvanceScene::updateUI() {
  const bool choosingHero = _state == EOperationState::ChooseHero;
  if (choosingHero) {
    _heroSource.updateData();
  } else {
    _materialSource.updateData();
  }
  if (_grid) {
    // Source and listener are switched together, so a touch reaches the object that drew the cell.
    // The casts give both branches a common base type, as the two sources are unrelated classes
    // otherwise.
    _grid->setSource(choosingHero ? static_cast<engine::CellSource*>(&_heroSource) : &_materialSource);
    _grid->setListener(choosingHero ? static_cast<engine::CellListener*>(&_heroSource) : &_materialSource);
    _grid->reloadData();
  }
  setShown(_noHeroWarning, choosingHero && _heroSource.cards().empty());
  setShown(_tipsLabel1, choosingHero);
  setShown(_tipsLabel2, !choosingHero);
  write(_gold, std::to_string(User::Self()->gold));

  const Card* target = targetCard();
  if (target) {
    // Picture and rarity are updated only when there is art; level and cost below do not depend on
    // it.
    if (engine::Texture* art = target->getBigIconTexture()) {
      if (_activeCardImage) {
        _activeCardImage->setTexture(art);
        _activeCardImage->setVisible(true);
      }
      if (_activeCardMaskImage) _activeCardMaskImage->setTexture(art);
      if (_activeCardRarity) {
        _activeCardRarity->setRatity(static_cast<ERarity::Enum>(target->rarity));
        _activeCardRarity->setVisible(true);
      }
      rarityBehind(_activeCardImage, target->rarity);
    }
    setShown(_activeCardLvFlag, true);
    write(_activeCardLvLabel, std::to_string(target->level));
    setShown(_activeCardLvLabel, true);
    const HeroEvoPrototype* row = DBTableBase<HeroEvoPrototype, int>::findByID(target->cardId);
    // A target without an advance row shows a cost of 0.
    write(_costCoin, std::to_string(row ? row->evoCoinCost : 0));
  } else {
    for (engine::Node* n :
         {static_cast<engine::Node*>(_activeCardImage), static_cast<engine::Node*>(_activeCardMaskImage),
          _activeCardLvLabel, _activeCardLvFlag, static_cast<engine::Node*>(_activeCardRarity)})
      setShown(n, false);
    write(_costCoin, "0");
  }
  for (int k = 0; k < 2; ++k) updateSlot(k);
  // Advancing needs both slots filled: {34, -1} leaves the button disabled.
  if (_levelUpMenuItem) _levelUpMenuItem->setEnabled(_slots[0] > 0 && _slots[1] > 0);
  const int rarity = target ? target->rarity : 0;
  if (_crystalRarity) _crystalRarity->setRatity(static_cast<ERarity::Enum>(rarity));
  write(_crystalconsumeLabel, std::to_string(crystalConsumption()));
}

// Draws one slot from its value. An empty slot hides its four parts; a crystal has no level, so
// its label is hidden and it takes the target's rarity; a hero shows its own level and rarity.
void HeroAdvanceScene::updateSlot(int k) {
  engine::Sprite* picture = _beSwallowCardImages[k];
  const int value = _slots[k];
  if (value <= 0) {
    for (engine::Node* n : {static_cast<engine::Node*>(picture), _beSwallowCardLvLabel[k],
                            static_cast<engine::Node*>(_arrowSprites[k]), static_cast<engine::Node*>(_cardRarity[k])})
      setShown(n, false);
    return;
  }
  engine::Texture* texture = nullptr;
  int rarity = 0;
  if (isAdvCrystal(value)) {
    texture = engine::Textures::shared().add(kCrystalCard);
    setShown(_beSwallowCardLvLabel[k], false);
    const Card* target = targetCard();
    rarity = target ? target->rarity : 0;
  } else {
    const Card& card = User::Self()->getCardByUID(value);
    texture = card.getBigIconTexture();
    write(_beSwallowCardLvLabel[k], std::to_string(card.level));
    setShown(_beSwallowCardLvLabel[k], true);
    rarity = card.rarity;
  }
  if (_cardRarity[k]) {
    _cardRarity[k]->setRatity(static_cast<ERarity::Enum>(rarity));
    _cardRarity[k]->setVisible(true);
  }
  rarityBehind(picture, rarity);
  if (picture) {
    if (texture) picture->setTexture(texture);
    picture->setVisible(true);
  }
  setShown(_arrowSprites[k], true);
}

void HeroAdvanceScene::homeClicked(engine::Node*) {
  GameManager::sharedGameManager()->replaceRootSceneWithID(kSceneMainMenu, 3);
}

void HeroAdvanceScene::closeClicked(engine::Node*) { GameManager::sharedGameManager()->popScene(3); }

void HeroAdvanceScene::helpClicked(engine::Node*) {
  auto* help = dynamic_cast<DialogLayer*>(loadCCB(kHelpLayout));
  // The dialog is added beside this screen, so without a parent it is not shown.
  if (!help || !parent()) return;
  parent()->addChild(help);
  help->show();
}

void HeroAdvanceScene::activeHeroClicked(engine::Node*) {
  // Touching the active hero starts over: ChangeState clears the target and both materials before
  // the hero list is shown again.
  ChangeState(EOperationState::ChooseHero);
  updateUI();
}

void HeroAdvanceScene::swallowHeroClicked(engine::Node* sender) {
  // The layout tags the two slot buttons 1 and 2, so tag 2 empties _slots[1]. A missing sender
  // gives 0, which the range test rejects. This is also how a crystal is taken out, since touching
  // its cell can only add one.
  const int slot = sender ? sender->tag() : 0;
  if (_state != EOperationState::ChooseMaterials || slot < 1 || slot > 2 || _slots[slot - 1] <= 0) return;
  _slots[slot - 1] = -1;
  updateUI();
}

// Opens the confirm dialog for the current target and slots. Nothing is sent until its callable
// runs, and that callable reads the slots then, through requestSwallow.
void HeroAdvanceScene::levelUpClicked(engine::Node*) {
  const Card* target = targetCard();
  engine::Node* holder = parent();
  if (!target || !holder) return;
  HeroAdvanceConfirmLayer* dialog = HeroAdvanceConfirmLayer::make();
  if (!dialog) return;
  for (int k = 0; k < 2; ++k) {
    if (isAdvCrystal(_slots[k])) {
      dialog->setMaterialTexture(k, engine::Textures::shared().add(kCrystalIcon));
      // The dialog draws a crystal with the fixed rarity, unlike updateSlot, which uses the
      // target's.
      dialog->setMaterialRarity(k, kCrystalRarity);
    } else {
      const Card& card = User::Self()->getCardByUID(_slots[k]);
      dialog->setMaterialTexture(k, card.getSmallIconTexture());
      dialog->setMaterialRarity(k, card.rarity);
    }
  }
  // An advance raises the rarity by one, so a rarity 3 hero is announced as 4.
  dialog->setRarity(target->rarity + 1);
  // The callable owns a reference to the screen, so the screen outlives the dialog that may call
  // it.
  engine::Retained<HeroAdvanceScene> self(this);
  dialog->setConfirm([self](HeroAdvanceConfirmLayer* d) {
    // Removing the dialog could otherwise destroy it together with the callable that is still
    // running here.
    engine::Retained<HeroAdvanceConfirmLayer> keep(d);
    self->requestSwallow();
    d->onComplete();
    d->removeFromParent(true);
  });
  holder->addChild(dialog);
  dialog->setOnDisplayDelegate(
      [](DialogLayer*) { GameManager::sharedGameManager()->launchTutorialFromUI("hero-evo-confirm"); });
  dialog->show();
}

// Crystals are sent as 0 and flagged by item. Target 12 with hero 34 and a crystal gives
// {"cards":[12,34,0],"item":1}; with heroes 34 and 56 it gives {"cards":[12,34,56],"item":0}. The
// target always comes first.
std::string HeroAdvanceScene::requestJson() const {
  const bool item = isAdvCrystal(_slots[0]) || isAdvCrystal(_slots[1]);
  auto sent = [this](int value) { return isAdvCrystal(value) ? 0 : value; };
  return "{\"cards\":[" + std::to_string(_targetUid) + "," + std::to_string(sent(_slots[0])) + "," +
         std::to_string(sent(_slots[1])) + "],\"item\":" + (item ? "1" : "0") + "}";
}

void HeroAdvanceScene::requestSwallow() {
  ScreenPost::send(this, servlet::kCompositeCardServlet, requestJson(), servlet::kCompositeCardServlet,
                   [this](const engine::HttpResult& response) { onRequestSwallowCompleted(response); });
  GameManager::sharedGameManager()->showActivityIndicator();
}

void HeroAdvanceScene::onRequestSwallowCompleted(const engine::HttpResult& response) {
  std::optional<Json::Value> reply = ScreenPost::accepted(response);
  // A reply that is not accepted leaves target, slots and user data as they were.
  if (!reply) return;
  GameEventManager::shared()->checkUserData(*reply, kReason);
  // The old card must be copied before LoadFromJson replaces the user's data, and before
  // ChangeState below resets _targetUid.
  _before = User::Self()->getCardByUID(_targetUid);
  User::Self()->LoadFromJson(*reply);
  int afterUid = 0;
  // The advanced hero is the first card in the reply with modifyType 1, and its id may differ from
  // the target's. The type checks skip malformed elements; with no match the uid stays 0.
  for (const auto& element : (*reply)["card"]) {
    if (element.isObject() && element["modifyType"].isInt() && element["modifyType"].asInt() == 1) {
      afterUid = element["id"].isInt() ? element["id"].asInt() : 0;
      break;
    }
  }
  _after = User::Self()->getCardByUID(afterUid);
  // updateUI is not called here, so the old target and materials stay on screen while the effect
  // plays; onTimelineCompleted redraws them.
  ChangeState(EOperationState::ChooseHero);
  playAdvEffect();
}

void HeroAdvanceScene::playAdvEffect() {
  if (!_timelines) return;
  // The grid is hidden for the length of the effect, which also depends on onTimelineCompleted to
  // show it again.
  if (_grid) _grid->setVisible(false);
  _timelines->run(kEffect);
}

void HeroAdvanceScene::onTimelineCompleted(const std::string& name) {
  // Other timelines of the layout end here too and must not open the result.
  if (name != kEffect) return;
  if (_grid) _grid->setVisible(true);
  // The screen returns to hero choice first; the dialog is unaffected because it is built from the
  // _before and _after copies.
  updateUI();
  HeroAdvanceResult* result = HeroAdvanceResult::make(_before, _after);
  if (!result || !parent()) return;
  // No callback closes this dialog, so it has to remove itself when confirmed.
  result->setAutoRemoveFromParentUponConfirm(true);
  engine::Node* holder = parent();
  holder->addChild(result);
  result->setOnDisplayDelegate(
      [holder](DialogLayer*) { GameManager::sharedGameManager()->launchTutorialFromUI("hero-evo-result", holder); });
  result->show();
}

// Registers for the end of timelines, without which the effect would not lead to the result.
// Redrawing on each entry picks up gold and cards changed while another scene was showing.
void HeroAdvanceScene::onEnter() {
  engine::InputLayer::onEnter();
  if (_timelines) _timelines->setListener(this);
  updateUI();
}

void HeroAdvanceScene::onExit() {
  // Undoes the registration of onEnter, so the timelines do not call a screen that has left.
  if (_timelines) _timelines->setListener(nullptr);
  engine::InputLayer::onExit();
}

// Accepts only members meant for this object; any other target or an unknown name reports false.
bool HeroAdvanceScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler HeroAdvanceScene::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "homeClicked") return [this](engine::Node* sender) { homeClicked(sender); };
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  if (name == "levelUpClicked") return [this](engine::Node* sender) { levelUpClicked(sender); };
  return {};
}

// These three names arrive as button events, the others as taps through bindTap. The handlers
// ignore the event number, and an unknown name gets an empty handler.
engine::ActionBinder::ButtonHandler HeroAdvanceScene::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "activeHeroClicked") return [this](engine::Node* sender, int) { activeHeroClicked(sender); };
  if (name == "helpClicked") return [this](engine::Node* sender, int) { helpClicked(sender); };
  if (name == "swallowHeroClicked") return [this](engine::Node* sender, int) { swallowHeroClicked(sender); };
  return {};
}
