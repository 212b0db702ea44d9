/*
 * Shows a player's line-up: portraits on their sites, plus the stats and equipment of one selected
 * card. showLookedLineup takes the JSON answer, stores the line-up and pushes the scene; once the
 * layout is loaded, onLayoutLoaded attaches the touch handlers and calls reloadUI. That redraws
 * from the stored name, level and line-up, and a touch on another card just changes _selectedUid
 * and runs it again. Button tags carry the card and equipment ids from the drawing code to the
 * click handlers.
 */
#include "social/FriendCheckScene.h"

#include <cmath>
#include <sstream>

#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/EquipPrototype.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/services/Notifier.h"
#include "heroes/equipment/EquipDetail.h"
#include "heroes/formation/HeroFormationFateMenu.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "runtime/SpentBalances.h"

namespace {

constexpr unsigned kTouchUpInside = 32;
constexpr int kFateZOrder = 999;

void show(engine::Node* label, const std::string& text) {
  if (label) setLabelText(label, text);
}

}  // namespace

engine::Scene* FriendCheckScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneFriendCheck);
  // If the layout cannot be loaded, the caller still gets a tagged scene, only without content.
  if (engine::Node* root = loadCCB(kLayout, "FriendCheckScene", FriendCheckSceneLoader::loader()))
    scene->addChild(root);
  return scene;
}

FriendCheckScene* FriendCheckScene::create() { return engine::makeAutoreleased<FriendCheckScene>(); }

FriendCheckScene::FriendCheckScene() {
  _members.add("_playerLvLabel", &_playerLvLabel);
  _members.add("_playerNameLabel", &_playerNameLabel);
  // Layout names count from 1 and the arrays from 0, so "_heroSite3" lands in _heroSite[2]. The
  // equipment slots share kSites as their count.
  for (int i = 0; i < kSites; ++i) {
    const std::string n = std::to_string(i + 1);
    const auto at = static_cast<std::size_t>(i);
    _members.add("_heroImage" + n, &_heroImage[at]);
    _members.add("_heroSite" + n, &_heroSite[at]);
    _members.add("_equipMenuItem" + n, &_equipMenuItem[at]);
    _members.add("_equipIcons" + n, &_equipIcons[at]);
    _members.add("_equipRaritys" + n, &_equipRaritys[at]);
    _members.add("_equipLevelLabels" + n, &_equipLevelLabels[at]);
    _members.add("_equipButton" + n, &_equipButton[at]);
  }
  _members.add("_selectCardIcon", &_selectCardIcon);
  _members.add("_selectCardRarity", &_selectCardRarity);
  _members.add("_selectCardTitle", &_selectCardTitle);
  _members.add("_selectCardName", &_selectCardName);
  _members.add("_ba_hp", &_ba_hp);
  _members.add("_ba_ad", &_ba_ad);
  _members.add("_ba_ar", &_ba_ar);
  _members.add("_ba_mr", &_ba_mr);
  _members.add("_ba_ms", &_ba_ms);
  _members.add("_ba_as", &_ba_as);
  _members.add("_at_ap", &_at_ap);
  _members.add("_at_iar", &_at_iar);
  _members.add("_at_iar_p", &_at_iar_p);
  _members.add("_at_imr", &_at_imr);
  _members.add("_at_imr_p", &_at_imr_p);
  _members.add("_at_cc", &_at_cc);
  _members.add("_at_cdr", &_at_cdr);
  _members.add("_at_ls", &_at_ls);
  _members.add("_at_sv", &_at_sv);
  _members.add("_selectedHandSprite", &_selectedHandSprite);
}

void FriendCheckScene::showLookedLineup(const Json::Value& answer) {
  // A paid look reports the new gem, gold or item balance: the player object shows the spend.
  Json::Value spent = spentBalances(answer, WorldParPrototype::shared().friendwatchitem);
  if (!spent.empty()) {
    // The player object is updated before the notification, so that listeners reading it find the
    // new balances.
    User::Self()->LoadFromJson(spent);
    engine::Notifier::shared().post(notification::kRoleUpdated);
  }
  PlayerDetailedInfo lineup;
  lineup.loadFromJson(answer);
  // Must come before the push: onLayoutLoaded draws from the stored line-up at once, and nothing
  // here redraws when it is replaced later.
  setPlayerDetailedInfo(lineup);
  GameManager::sharedGameManager()->pushSceneWithID(kSceneFriendCheck, kTransitionFadeBack);
}

// reloadUI reads both values, so a call made after the layout has loaded shows only at the next
// redraw.
void FriendCheckScene::setPlayerInfo(const std::string& name, int level) {
  s_name = name;
  s_level = level;
}

std::string FriendCheckScene::percentText(float value) {
  std::ostringstream out;
  // Two significant digits; from 100 on every whole digit, so no exponent shows.
  int digits = 2;
  // Each division by ten adds one digit of precision: 250 passes once, giving three digits and
  // "250%", while 7.26 keeps two and gives "7.3%".
  for (float whole = std::fabs(value); whole >= 100 && digits < 9; whole /= 10) ++digits;
  out.precision(digits);
  out << value << "%";
  return out.str();
}

std::string FriendCheckScene::twoDecimals(double value) {
  std::ostringstream out;
  // Fixed notation makes the precision count decimals and keeps trailing zeros: 0.7 gives "0.70".
  out.setf(std::ios::fixed);
  out.precision(2);
  out << value;
  return out.str();
}

void FriendCheckScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // The handlers receive only the sender and find the card or piece by its tag, so one handler
  // serves all sites and another all equipment buttons.
  for (int i = 0; i < kSites; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (_heroSite[at])
      _heroSite[at]->addHandler(
          this, [this](engine::Node* sender, unsigned) { onClickedCard(sender); }, kTouchUpInside);
    if (_equipButton[at])
      _equipButton[at]->addHandler(
          this, [this](engine::Node* sender, unsigned) { onClickedEquip(sender); }, kTouchUpInside);
  }
  reloadUI();
}

void FriendCheckScene::reloadUI() {
  show(_playerNameLabel, s_name);
  show(_playerLvLabel, std::to_string(s_level));
  // Clears what the previous drawing left. A tag of -1 is refused by both click handlers, so a
  // site or slot not filled below does not react to a touch.
  for (int i = 0; i < kSites; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (_heroImage[at]) _heroImage[at]->setVisible(false);
    if (_heroSite[at]) _heroSite[at]->setTag(-1);
    if (_equipButton[at]) _equipButton[at]->setTag(-1);
  }
  const std::vector<Card>& cards = s_lineup.getCards();
  if (cards.empty()) return;
  Card selected;
  // The selection survives a redraw while its card is still in the line-up; otherwise the first
  // card in list order is taken, whatever its site.
  if (!(_selectedUid > 0 && s_lineup.getCardByUID(_selectedUid, selected))) selected = cards.front();
  _selectedUid = selected.id;

  for (std::size_t k = 0; k < cards.size() && k < static_cast<std::size_t>(kSites); ++k) {
    const Card& card = cards[k];
    // Only the six main sites have a place; a card of another site is not shown.
    if (card.fightPos < 1 || card.fightPos > kSites) continue;
    // fightPos counts from 1: a card at position 3 uses index 2, the nodes bound as "_heroImage3"
    // and "_heroSite3".
    const auto at = static_cast<std::size_t>(card.fightPos - 1);
    engine::Sprite* portrait = _heroImage[at];
    engine::Texture* texture = card.getBigIconTexture();
    // Without a texture the portrait stays hidden, but the site still gets the card's id below, so
    // the card can be selected.
    if (portrait && texture) {
      portrait->setTexture(texture);
      portrait->setVisible(true);
      if (auto* frame = dynamic_cast<HeroRarity*>(portrait->childByTag(kRarityTag))) {
        frame->setZ(-1);
        frame->setRatity(static_cast<ERarity::Enum>(card.rarity));
      }
      show(portrait->childByTag(kLevelTag), std::to_string(card.level));
    }
    if (_heroSite[at]) _heroSite[at]->setTag(card.id);
  }
  showSelected(selected);
  showEquipment();
  // A selected card outside the main sites gives an index out of range, which setHandPosition
  // ignores, leaving the hand where it was.
  setHandPosition(selected.fightPos - 1);
}

void FriendCheckScene::showSelected(const Card& card) {
  if (_selectCardIcon)
    if (engine::Texture* icon = card.getSmallIconTexture()) _selectCardIcon->setTexture(icon);
  show(_selectCardTitle, card.getTitleName());
  show(_selectCardName, card.getName());
  if (_selectCardRarity) _selectCardRarity->setRatity(static_cast<ERarity::Enum>(card.rarity));
  show(_ba_hp, std::to_string(card.hp));
  show(_ba_ad, std::to_string(card.ad));
  show(_ba_ar, std::to_string(card.ar));
  show(_ba_mr, std::to_string(card.mr));
  show(_ba_ms, std::to_string(card.ms));
  show(_ba_as, twoDecimals(card.as));
  show(_at_ap, std::to_string(card.ap));
  show(_at_iar, std::to_string(card.iar));
  // iarP and imrP are fractions, cut to whole percent before formatting: 0.256 becomes 25.6, then
  // 25, and shows "25%". The calc functions below already return percentages.
  show(_at_iar_p, percentText(static_cast<float>(std::trunc(card.iarP * 100))));
  show(_at_imr, std::to_string(card.imr));
  show(_at_imr_p, percentText(static_cast<float>(std::trunc(card.imrP * 100))));
  show(_at_cc, percentText(card.calcCCPercentage()));
  show(_at_cdr, percentText(card.calcCDRPercentage()));
  show(_at_ls, percentText(card.calcLSPercentage()));
  show(_at_sv, percentText(card.calcSVPercentage()));
}

void FriendCheckScene::showEquipment() {
  // Starts from empty slots so that nothing of the formerly selected card remains. The button tags
  // are not reset here; reloadUI has done that before calling.
  _equips.fill(Equip::Null());
  for (const Equip& piece : s_lineup.getEquipList()) {
    if (_selectedUid <= 0 || piece.cardId != _selectedUid || piece.equipPos < 1 || piece.equipPos > kSites) continue;
    const auto at = static_cast<std::size_t>(piece.equipPos - 1);
    // Should two pieces of the card name the same position, the later one in the list takes both
    // the slot and the button's tag.
    _equips[at] = piece;
    if (_equipButton[at]) _equipButton[at]->setTag(piece.id);
  }
  for (std::size_t at = 0; at < _equips.size(); ++at) {
    engine::Node* level = _equipLevelLabels[at];
    if (_equips[at].isNull()) {
      if (_equipIcons[at]) _equipIcons[at]->setVisible(false);
      if (_equipRaritys[at]) _equipRaritys[at]->setRatity(ERarity::None);
      // The label's parent is hidden rather than the label, so anything the layout groups with the
      // number goes too; a filled slot shows the parent again.
      if (level && level->parent()) level->parent()->setVisible(false);
      continue;
    }
    const EquipPrototype* row = DBTableBase<EquipPrototype, int>::findByID(_equips[at].equipId);
    if (!row) continue;  // the slot's widgets stay as they were
    if (_equipIcons[at]) {
      if (engine::Texture* icon = row->getIconTexture()) _equipIcons[at]->setTexture(icon);
      _equipIcons[at]->setVisible(true);
    }
    if (_equipRaritys[at]) _equipRaritys[at]->setRatity(row->getRarity());
    show(level, std::to_string(_equips[at].equipLevel));
    if (level && level->parent()) level->parent()->setVisible(true);
  }
}

void FriendCheckScene::setHandPosition(int index) {
  if (index < 0 || index >= kSites || !_selectedHandSprite || !_selectedHandSprite->parent()) return;
  engine::PushButton* site = _heroSite[static_cast<std::size_t>(index)];
  if (!site) return;
  const engine::Size size = site->contentSize();
  // The site and the hand may have different parents, so the site's centre goes through world
  // space into the space of the hand's parent. For a site of 100 by 80 the local point is (50,
  // 40).
  const engine::Point world = site->toWorldSpace(engine::Point(size.width / 2, size.height / 2));
  _selectedHandSprite->setPosition(_selectedHandSprite->parent()->toNodeSpace(world));
}

void FriendCheckScene::onClickedCard(engine::Node* sender) {
  const int uid = sender ? sender->tag() : -1;
  // Empty sites carry -1 and stop here, as does a touch on the card already selected, which would
  // only repeat the same drawing.
  if (uid <= 0 || uid == _selectedUid) return;
  _selectedUid = uid;
  reloadUI();
}

void FriendCheckScene::onClickedEquip(engine::Node* sender) {
  const int id = sender ? sender->tag() : -1;
  Equip piece;
  if (id < 1 || !s_lineup.getEquipByUID(id, piece)) return;
  if (EquipDetail* detail = EquipDetail::makeForCheck(piece)) {
    // The detail becomes a sibling of this layer when there is a parent, and a child of the layer
    // itself otherwise.
    if (engine::Node* host = parent() ? parent() : this) host->addChild(detail);
    detail->show();
  }
}

void FriendCheckScene::onClickCheckFate(engine::Node*) {
  if (GameManager::sharedGameManager()->checkFunctionIsLock("fate-detail", true)) return;
  // Gets all cards of the line-up, not just the selected one.
  HeroFormationFateMenu* fates = HeroFormationFateMenu::createLayer(s_lineup.getCards(), false);
  if (!fates) return;
  if (engine::Node* host = parent() ? parent() : this) host->addChild(fates, kFateZOrder);
  fates->show();
}

void FriendCheckScene::onClickedClose(engine::Node*) {
  GameManager::sharedGameManager()->popScene(kTransitionFadeBack);
}

engine::ActionBinder::TapHandler FriendCheckScene::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "onClickedClose") return [this](engine::Node* sender) { onClickedClose(sender); };
  if (name == "onClickCheckFate") return [this](engine::Node* sender) { onClickCheckFate(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler FriendCheckScene::bindButton(engine::RefCounted* target, const std::string& name) {
  // Reuses bindTap's names, so a handler added there works for buttons as well; the wrapper drops
  // the event argument. An unknown name or a foreign target gives an empty handler.
  TapHandler tap = bindTap(target, name);
  if (!tap) return {};
  return [tap](engine::Node* sender, int) { tap(sender); };
}

bool FriendCheckScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
