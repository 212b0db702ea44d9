/*
 * Shows one selected hero with its equipment and a horizontal list for choosing another.
 * _reloadCardData() copies and sorts the player's heroes and restores the selection by uid;
 * _reloadCardUI() then draws the selected one, and _reloadEquipUI() fills the slots from the
 * pieces it wears. A tapped slot leads either to improving the piece through an EquipModel, whose
 * outcome returns as notifications, or to choosing a replacement, which the screen posts itself.
 * Both ways end in a reload from User, so the data step must precede the drawing step.
 */
#include "heroes/equipment/InhibitorScene.h"

#include <algorithm>
#include <cstdio>
#include <list>
#include <optional>

#include <json/json.h>

#include "base/CallbackHelper.h"
#include "base/GameNames.h"
#include "base/JsonFiles.h"
#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/EquipPrototype.h"
#include "data/HeroExpPrototype.h"
#include "data/HeroPrototype.h"
#include "data/L10NPrototype.h"
#include "data/User.h"
#include "engine/net/HttpCall.h"
#include "engine/net/HttpResult.h"
#include "engine/services/Notifier.h"
#include "engine/ui/ListCell.h"
#include "heroes/ScreenPost.h"
#include "heroes/equipment/EquipDetail.h"
#include "heroes/equipment/EquipImproveResult.h"
#include "heroes/equipment/EquipListUI.h"
#include "heroes/equipment/EquipModel.h"
#include "heroes/equipment/InhibitorCell.h"
#include "heroes/equipment/SwapEquipTable.h"
#include "heroes/formation/HeroPickupLayer.h"
#include "heroes/growth/HeroAdvanceScene.h"
#include "heroes/growth/HeroDetailDialog.h"
#include "heroes/growth/HeroLevelUpScene.h"
#include "heroes/growth/HeroSkinScene.h"
#include "heroes/handbook/HeroSkillInfoLayer.h"
#include "runtime/DialogLayer.h"
#include "runtime/GameManager.h"
#include "runtime/HintDialog.h"
#include "runtime/SceneIds.h"

namespace {

constexpr int kFadeBack = 3;

GameManager* manager() { return GameManager::sharedGameManager(); }

// The first child of a scene that came back from a push, as the screen wanted.
template <class Screen>
Screen* firstChildOf(engine::Scene* pushed) {
  // The scene() functions put the loaded layout root in as first child, so that is where the
  // screen is looked for. A scene without children, or with another type in first place, gives
  // null.
  if (!pushed || pushed->children().empty()) return nullptr;
  return dynamic_cast<Screen*>(pushed->children().front());
}

InhibitorCell* contentOf(engine::ListCell* cell) {
  return cell ? dynamic_cast<InhibitorCell*>(cell->childByTag(InhibitorScene::kCellTag)) : nullptr;
}

// Candidates in the list: the higher rarity, then the higher prototype id, then the higher level first.
bool listsBefore(const Equip& a, const Equip& b) {
  if (a.getRarity() != b.getRarity()) return a.getRarity() > b.getRarity();
  if (a.equipId != b.equipId) return a.equipId > b.equipId;
  return a.equipLevel > b.equipLevel;
}

void show(engine::Node* node, bool on) {
  if (node) node->setVisible(on);
}

}  // namespace

engine::Scene* InhibitorScene::scene() {
  engine::Scene* scene = engine::Scene::create();
  // When the layout cannot be read the caller still gets a scene, but an empty one.
  if (engine::Node* root = loadCCB(kLayout, "InhibitorScene", InhibitorSceneLoader::loader())) scene->addChild(root);
  return scene;
}

InhibitorScene* InhibitorScene::create() { return engine::makeAutoreleased<InhibitorScene>(); }

InhibitorScene::InhibitorScene() {
  _members.add("_heroImage", &_heroImage);
  for (int i = 0; i < kSlots; ++i) {
    // Layout names count from 1 while the arrays count from 0: "_equipMenuItem1" binds to element
    // 0.
    const std::string n = std::to_string(i + 1);
    _members.add("_equipMenuItem" + n, &_equipMenuItems[static_cast<std::size_t>(i)]);
    _members.add("_equipIcons" + n, &_equipIcons[static_cast<std::size_t>(i)]);
    _members.add("_equipRaritys" + n, &_equipRaritys[static_cast<std::size_t>(i)]);
    _members.add("_equipLevelLabels" + n, &_equipLevelLabels[static_cast<std::size_t>(i)]);
  }
  // Replaced by the experience bar once the layout has loaded.
  _members.add("_expBarSprite", &_expBarSprite, true);
  _members.add("_heroTitleName", &_heroTitleName);
  _members.add("_heroName", &_heroName);
  _members.add("_levelLabel", &_levelLabel);
  _members.add("_rarity", &_rarity);
  _members.add("_rarityBG", &_rarityBG);
  _members.add("_tableViewLayer", &_tableViewLayer);
  _members.add("_combatPowerlabel", &_combatPowerlabel, true);
  _members.add("_professionTagLabel", &_professionTagLabel);
  _members.add("_scrollViewNode", &_scrollViewNode);
}

// The observers capture a plain this pointer, so none may stay registered once the screen is gone.
InhibitorScene::~InhibitorScene() { engine::Notifier::shared().removeAll(this); }

bool InhibitorScene::sortsBefore(const Card& a, const Card& b) {
  // Heroes with a position come first in ascending order, and the next test puts them ahead of
  // those at 0: positions 0, 5 and 2 sort as 2, 5, 0. Rarity, level and experience decide between
  // heroes at the same position when it is not above 0.
  if (a.fightPos > 0 && b.fightPos > 0) return a.fightPos < b.fightPos;
  if (a.fightPos != b.fightPos) return a.fightPos > b.fightPos;
  if (a.rarity != b.rarity) return a.rarity > b.rarity;
  if (a.level != b.level) return a.level > b.level;
  return a.exp > b.exp;
}

const Card& InhibitorScene::getActiveCard() const {
  // An empty hero list leaves the index at 0, which this check turns into the null card. Otherwise
  // the result refers into _cards and is valid until the next _reloadCardData(), so callers that
  // need the hero for longer take a copy.
  if (_selectedIndex < 0 || static_cast<std::size_t>(_selectedIndex) >= _cards.size()) return Card::Null();
  return _cards[static_cast<std::size_t>(_selectedIndex)];
}

EquipImproveResult* InhibitorScene::resultDialog() const { return _resultDialog.get(); }

void InhibitorScene::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  setUpPositions();
  setUpExpBar();
  setUpTable();
}

void InhibitorScene::setUpPositions() {
  for (int i = 0; i < kSlots; ++i) {
    engine::ImageTapItem* item = _equipMenuItems[static_cast<std::size_t>(i)];
    if (!item) continue;
    // The tag is the zero-based slot index that equipClicked() reads back; the matching equipPos
    // is one higher.
    item->setTag(i);
    item->setHandler(this, [this](engine::Node* sender) { equipClicked(sender); });
  }
}

void InhibitorScene::setUpExpBar() {
  if (!_expBarSprite || !_expBarSprite->parent()) return;
  engine::Texture* picture = _expBarSprite->texture();
  _expBar =
      engine::ProgressFill::create(picture ? engine::Sprite::createWithTexture(picture) : engine::Sprite::create());
  if (!_expBar) return;
  _expBar->setType(engine::ProgressType::Bar);
  _expBar->setPercentage(0);
  _expBar->setPosition(_expBarSprite->position());
  _expBar->setAnchor(_expBarSprite->anchor());
  // The midpoint lies at the left edge and the change rate is purely horizontal, so the bar grows
  // from left to right at full height.
  _expBar->setMidpoint(engine::Point(0, 1));
  _expBar->setBarChangeRate(engine::Point(1, 0));
  _expBarSprite->parent()->addChild(_expBar.get(), _expBarSprite->z());
  _expBarSprite->removeFromParent(true);
  _expBarSprite = nullptr;
}

void InhibitorScene::setUpTable() {
  // The layer bound from the layout marks the place and size of the list, which is added beside it
  // under the same parent.
  if (!_tableViewLayer || !_tableViewLayer->parent()) return;
  _table = engine::CellList::create(this, _tableViewLayer->contentSize());
  if (!_table) return;
  _table->setDirection(engine::ScrollDirection::Horizontal);
  _table->setPosition(_tableViewLayer->position());
  _table->setListener(this);
  _tableViewLayer->parent()->addChild(_table.get());
}

void InhibitorScene::onEnter() {
  engine::InputLayer::onEnter();
  engine::Notifier& n = engine::Notifier::shared();
  n.observe(this, notification::kRoleUpdated, [this](engine::RefCounted*) { onRoleUpdated(); });
  // A sale or a move changes which pieces are worn, so the heroes are read again before the
  // drawing step uses them.
  for (const char* changed : {EquipModel::kEquipSold, EquipModel::kEquipPutOnTookOff}) {
    n.observe(this, changed, [this](engine::RefCounted*) {
      _reloadCardData();
      _reloadCardUI();
    });
  }
  n.observe(this, notification::kEquipContImproved, [this](engine::RefCounted*) { equipContImproved(); });
  n.observe(this, notification::kEquipImproved, [this](engine::RefCounted*) { equipImproved(); });
  for (const char* failed : {notification::kEquipContImproveFailed, notification::kEquipImproveFailed}) {
    n.observe(this, failed, [this](engine::RefCounted* payload) {
      // EquipModel sends the failure text boxed as the payload. A missing payload or one of
      // another type becomes an empty text.
      auto* text = dynamic_cast<engine::BoxedString*>(payload);
      improveError(text ? text->value() : std::string());
    });
  }
  n.observe(this, notification::kSwapEquip, [this](engine::RefCounted*) { equipSwapped(); });
  // This reload also picks up changes made while the screen was off stage, when onExit() had
  // removed its observers.
  _reloadCardData();
  _reloadCardUI();
}

void InhibitorScene::onExit() {
  engine::Notifier::shared().removeAll(this);
  engine::InputLayer::onExit();
}

void InhibitorScene::_reloadCardData() {
  _cards = User::Self()->getCards();
  // The first sort fixes the order of heroes that sortsBefore() considers equal: the stable sort
  // keeps them by ascending cardId, so equal heroes do not depend on the player's order.
  std::sort(_cards.begin(), _cards.end(), [](const Card& a, const Card& b) { return a.cardId < b.cardId; });
  std::stable_sort(_cards.begin(), _cards.end(), &sortsBefore);
  _selectedIndex = 0;
  // The selection follows the hero and not the place in the list: if the hero with uid 42 moves
  // from index 3 to index 0, index 0 becomes selected. A hero no longer found gives way to the
  // first one, and an empty list resets the uid to 0.
  if (_selectedUid >= 1) {
    auto kept = std::find_if(_cards.begin(), _cards.end(), [&](const Card& c) { return c.id == _selectedUid; });
    if (kept != _cards.end()) _selectedIndex = static_cast<int>(kept - _cards.begin());
  }
  _selectedUid = _cards.empty() ? 0 : _cards[static_cast<std::size_t>(_selectedIndex)].id;
  if (_table) _table->reloadData();
  _locateCard(_selectedIndex);
}

void InhibitorScene::_locateCard(int index) {
  if (!_table) return;
  // Scrolls so that the cell starts at the left edge: index 4 with cells 100 wide gives an offset
  // of -400. The upper bound of 0 keeps a negative index from pushing the list to the right.
  const float x = -static_cast<float>(index) * cellSize(_table.get()).width;
  _table->setOffset(engine::Point(std::min(x, 0.0f), 0), false);
}

void InhibitorScene::_reloadCardUI() {
  // The picture is hidden first and shown again only once art has been found, so the previous
  // hero's image never remains for a hero without art or for an empty list.
  show(_heroImage, false);
  if (!hasHero()) return;
  // A copy is needed because fillPanel() takes a changeable reference, while getActiveCard()
  // returns a const one into _cards.
  Card hero = getActiveCard();
  const int need = HeroExpPrototype::getLevelUpExp(static_cast<ERarity::Enum>(hero.rarity), hero.level);
  // The bar shows progress within the level: 30 of 120 needed experience points fill it to 25
  // percent.
  if (_expBar) _expBar->setPercentage(static_cast<float>(hero.exp) / static_cast<float>(need) * 100.0f);
  if (_heroImage) {
    if (engine::Texture* art = hero.getBigIconTexture()) {
      _heroImage->setNormalImage(engine::Sprite::createWithTexture(art));
      _heroImage->setVisible(true);
    }
  }
  setLabelText(_heroTitleName, hero.getTitleName());
  setLabelText(_heroName, hero.getName());
  setLabelText(_levelLabel, std::to_string(hero.level));
  for (HeroRarity* r : {_rarity, _rarityBG})
    if (r) r->setRatity(static_cast<ERarity::Enum>(hero.rarity));
  if (_combatPowerlabel) setLabelText(_combatPowerlabel, std::to_string(hero.fightValue));
  fillPanel(hero);
  if (const HeroPrototype* row = hero.getPrototype()) setLabelText(_professionTagLabel, row->getProfessionString());
  _reloadEquipUI();
}

void InhibitorScene::fillPanel(Card& hero) {
  if (!_scrollViewNode || !_scrollViewNode->container()) return;
  // The new panel is built before the old one is removed, so a layout that cannot be read leaves
  // the current panel in place.
  HeroSkillInfoLayer* panel = HeroSkillInfoLayer::make();
  if (!panel) return;
  panel->setCardUID(hero.id, hero, false);
  const float extent = static_cast<float>(panel->getSizeYCount() + kPanelMargin);
  engine::Node* holder = engine::Node::create();
  holder->addChild(panel);
  // The panel is placed at the upper edge of a holder as tall as the panel plus its margin. The
  // scroll view takes over the holder's size before minOffset() is asked, because that limit
  // depends on the content size.
  panel->setPosition(0, extent);
  holder->setContentSize(engine::Size{kPanelWidth, extent});
  engine::Node* container = _scrollViewNode->container();
  container->removeAllChildren();
  container->addChild(holder);
  _scrollViewNode->setContentSize(holder->contentSize());
  _scrollViewNode->setOffset(_scrollViewNode->minOffset(), false);
}

void InhibitorScene::_reloadEquipUI() {
  // The slots are emptied first so that a piece taken off since the last call disappears. A worn
  // piece lands at equipPos - 1, so position 1 fills slot 0, and positions outside 1 to kSlots are
  // ignored.
  _slots.fill(Equip::Null());
  const int uid = getActiveCard().id;
  // Without this test a uid of 0 would match pieces whose cardId is 0.
  if (uid > 0) {
    for (const Equip& piece : User::Self()->getEquips())
      if (piece.cardId == uid && piece.equipPos >= 1 && piece.equipPos <= kSlots)
        _slots[static_cast<std::size_t>(piece.equipPos - 1)] = piece;
  }
  for (std::size_t i = 0; i < _slots.size(); ++i) {
    const Equip& piece = _slots[i];
    if (piece.isNull()) {
      show(_equipIcons[i], false);
      show(_equipLevelLabels[i], false);
      if (_equipRaritys[i]) _equipRaritys[i]->setRatity(ERarity::None);
      continue;
    }
    const EquipPrototype* row = DBTableBase<EquipPrototype, int>::findByID(piece.equipId);
    engine::Texture* icon = row ? row->getIconTexture() : nullptr;
    if (!icon) continue;
    if (_equipIcons[i]) {
      _equipIcons[i]->setTexture(icon);
      _equipIcons[i]->setVisible(true);
    }
    if (_equipRaritys[i]) _equipRaritys[i]->setRatity(row->getRarity());
    if (_equipLevelLabels[i]) {
      setLabelText(_equipLevelLabels[i], std::to_string(piece.equipLevel));
      _equipLevelLabels[i]->setVisible(true);
    }
  }
}

void InhibitorScene::reloadAll() {
  _reloadCardData();
  _reloadCardUI();
  // _reloadCardUI() returns early without a hero and so never reaches the slots; this call clears
  // them in that case too.
  _reloadEquipUI();
}

void InhibitorScene::redrawCell(int index) {
  if (_table && index >= 0 && index < static_cast<int>(_cards.size())) _table->updateCellAtIndex(index);
}

void InhibitorScene::_selectCard(int index) {
  if (index == _selectedIndex || index < 0 || static_cast<std::size_t>(index) >= _cards.size()) return;
  const int old = _selectedIndex;
  // Index and uid change before the redraw because cellAt() compares against _selectedIndex. Going
  // from 2 to 5, the redraw of 2 drops the mark and the redraw of 5 sets it. The uid is what lets
  // the choice survive the next _reloadCardData().
  _selectedIndex = index;
  _selectedUid = _cards[static_cast<std::size_t>(index)].id;
  redrawCell(old);
  redrawCell(index);
  _reloadCardUI();
}

int InhibitorScene::cellCount(engine::CellList*) { return static_cast<int>(_cards.size()); }

engine::Size InhibitorScene::cellSize(engine::CellList*) {
  // The size is measured once on a cell built for the purpose and then kept for all later calls,
  // so the list need not load a layout whenever it asks.
  static const engine::Size size = [] {
    engine::Retained<InhibitorCell> cell(InhibitorCell::make());
    return cell ? cell->contentSize() : engine::Size{};
  }();
  return size;
}

engine::ListCell* InhibitorScene::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  if (index < 0 || static_cast<std::size_t>(index) >= _cards.size()) return cell;
  const Card& hero = _cards[static_cast<std::size_t>(index)];
  InhibitorCell* content = contentOf(cell);
  if (!content) {
    content = InhibitorCell::make(hero);
    if (!content) return cell;
    cell->addChild(content, 0, kCellTag);
  }
  cell->setTag(hero.id);
  // A reused cell still shows its former hero, so card and selection mark are set again on each
  // pass, whether the content is new or not.
  content->setCard(hero);
  content->setSelected(index == _selectedIndex);
  return cell;
}

void InhibitorScene::touched(engine::CellList*, engine::ListCell* cell) {
  if (cell) _selectCard(cell->index());
}

void InhibitorScene::highlighted(engine::CellList*, engine::ListCell* cell) {
  if (InhibitorCell* content = contentOf(cell)) content->setHighlighted(true);
}

void InhibitorScene::unhighlighted(engine::CellList*, engine::ListCell* cell) {
  if (InhibitorCell* content = contentOf(cell)) content->setHighlighted(false);
}

void InhibitorScene::equipClicked(engine::Node* sender) {
  if (!sender || sender->tag() < 0 || sender->tag() >= kSlots) return;
  // The slot is remembered because the choice from the equipment list arrives later, and both the
  // list and the move request need the position.
  _touchedSlot = sender->tag();
  // The callbacks below take this copy along, since _slots may be refilled before the player
  // presses a button in the detail dialog.
  const Equip piece = _slots[static_cast<std::size_t>(_touchedSlot)];
  if (piece.isNull()) {
    _showEquipListLayer();
    return;
  }
  // Weak references let the callbacks do nothing if the screen has gone by the time they run.
  engine::WeakRef<InhibitorScene> self(this);
  CallbackHelper* change = CallbackHelper::create([self] {
    if (InhibitorScene* screen = self.get()) screen->_showEquipListLayer();
  });
  CallbackHelper* improve = CallbackHelper::create([self, piece] {
    if (InhibitorScene* screen = self.get()) screen->startImprove(piece);
  });
  if (EquipDetail* detail = EquipDetail::makeForChange(piece, change, improve)) {
    addChild(detail);
    detail->show();
  }
}

void InhibitorScene::startImprove(const Equip& piece) {
  // The state before the request is kept for the result dialog's comparison. The model must be
  // held until the reply arrives, because EquipModel posts its own success notification only while
  // it exists.
  _before = piece;
  _improveModel = EquipModel::make(piece);
  _improveModel->contImprove();
}

void InhibitorScene::improveAgain(bool continuous) {
  if (!_improveModel) return;
  // The model was refreshed by the last successful reply, so the comparison moves on with it:
  // after going from level 10 to 13, the next round starts from 13.
  _before = _improveModel->getEquip();
  continuous ? _improveModel->contImprove() : _improveModel->improve();
}

void InhibitorScene::_showEquipListLayer() {
  if (!hasHero()) return;
  const int uid = getActiveCard().id;
  std::list<Equip> candidates;
  for (const Equip& piece : User::Self()->getEquips())
    if (piece.cardId != uid) candidates.push_back(piece);
  if (candidates.size() >= 2) candidates.sort(&listsBefore);
  EquipListUI* list = EquipListUI::make(std::move(candidates), this, uid, _touchedSlot + 1);
  if (!list) return;
  list->setOnDisplayDelegate([](DialogLayer*) { manager()->launchTutorialFromUI("equip-list"); });
  addChild(list, 0, kEquipListTag);
  list->show();
}

void InhibitorScene::equipCellSelectedFromList(Equip piece) {
  if (!hasHero() || _touchedSlot < 0 || _touchedSlot >= kSlots) return;
  char body[128];
  // The position sent counts from 1, so slot 0 becomes pos 1. Three 32-bit ints bring the text to
  // at most 62 characters, which fits the buffer.
  std::snprintf(body, sizeof body, "{\"equipId\":%d,\"cardId\":%d,\"pos\":%d}", piece.id, getActiveCard().id,
                _touchedSlot + 1);
  ScreenPost::send(this, servlet::kMoveEquipServlet, body, servlet::kMoveEquipServlet,
                   [this](const engine::HttpResult& response) { onHttpRequestCompleted(response); });
  manager()->showActivityIndicator(this);
}

void InhibitorScene::onHttpRequestCompleted(const engine::HttpResult& response) {
  std::optional<Json::Value> reply = ScreenPost::accepted(response);
  // A reply that is not accepted, or one carrying another tag, changes nothing. The tag compared
  // here is the servlet name passed as such in equipCellSelectedFromList().
  if (!reply || !response.call() || response.call()->tag() != servlet::kMoveEquipServlet) return;
  // The reply is merged directly, without an EquipModel, and no notification is posted here, so
  // the screen has to refresh itself.
  User::Self()->LoadFromJson(*reply);
  _reloadCardData();
  _reloadCardUI();
}

void InhibitorScene::equipContImproved() {
  reloadAll();
  // The first continuous result opens the dialog; later ones find it open and just pass through to
  // improvedInside(). The model already holds the improved piece at this point, which gives the
  // dialog its state after the change against _before.
  if (!_resultDialog && _improveModel) {
    engine::WeakRef<InhibitorScene> self(this);
    auto again = [self](bool continuous) {
      return CallbackHelper::create([self, continuous] {
        if (InhibitorScene* screen = self.get()) screen->improveAgain(continuous);
      });
    };
    // Going back clears the reference, so the next continuous improvement opens a new dialog.
    CallbackHelper* back = CallbackHelper::create([self] {
      if (InhibitorScene* screen = self.get()) screen->_resultDialog.reset();
    });
    if (EquipImproveResult* dialog =
            EquipImproveResult::make(_before, true, _improveModel->getEquip(), again(false), back, again(true))) {
      _resultDialog = dialog;
      addChild(dialog);
      dialog->setVisible(true);
      dialog->show();
    }
  }
  if (EquipImproveResult* dialog = _resultDialog.get()) dialog->improvedInside(nullptr);
}

void InhibitorScene::equipImproved() {
  reloadAll();
  // A single improvement never opens a dialog; it updates the one that a continuous improvement
  // left open.
  if (EquipImproveResult* dialog = _resultDialog.get()) dialog->improvedInside(nullptr);
}

void InhibitorScene::improveError(const std::string& text) {
  // The strong reference keeps the dialog alive while it is taken out of the tree, where its
  // parent's reference is dropped. The weak member is cleared first, so the screen no longer
  // regards a dialog as open.
  engine::Retained<EquipImproveResult> dialog(_resultDialog.get());
  _resultDialog.reset();
  if (dialog) dialog->removeFromParent(true);
  manager()->showMessageBox(text);
}

void InhibitorScene::onRoleUpdated() { reloadAll(); }

void InhibitorScene::equipSwapped() {
  reloadAll();
  if (HintDialog* hint = HintDialog::make(localizedString("error42"))) {
    addChild(hint);
    hint->show();
  }
}

void InhibitorScene::closeClicked(engine::Node*) { manager()->replaceSceneWithID(kSceneMainMenu, kFadeBack); }

void InhibitorScene::heroClicked(engine::Node*) {
  if (!hasHero()) return;
  HeroDetailDialog* dialog = HeroDetailDialog::make();
  if (!dialog) return;
  dialog->setCard(getActiveCard());
  addChild(dialog);
  dialog->show();
}

void InhibitorScene::levelUpClicked(engine::Node*) {
  if (!hasHero()) return;
  const int uid = getActiveCard().id;
  if (auto* screen = firstChildOf<HeroLevelUpScene>(manager()->pushSceneWithID(kSceneHeroLevelUp, 0)))
    screen->setDefaultCard(uid);
}

void InhibitorScene::advanceClicked(engine::Node*) {
  // The advance screen also opens without a hero and then gets no default card. Reading the uid is
  // still valid in that case because getActiveCard() falls back to the null card.
  const bool chosen = hasHero();
  const int uid = getActiveCard().id;
  auto* screen = firstChildOf<HeroAdvanceScene>(manager()->pushSceneWithID(kSceneHeroAdvance, 0));
  if (screen && chosen) screen->setDefaultCard(uid);
}

void InhibitorScene::skinClicked(engine::Node*) {
  if (!hasHero()) return;
  const Card hero = getActiveCard();
  if (auto* screen = firstChildOf<HeroSkinScene>(manager()->pushSceneWithID(kSceneHeroSkin, 0))) screen->setCard(hero);
}

void InhibitorScene::heroListClicked(engine::Node*) {
  if (!parent()) return;
  HeroPickupLayer* picker = HeroPickupLayer::make(_cards);
  if (!picker) return;
  engine::WeakRef<InhibitorScene> self(this);
  // The picker holds this callback, so a strong reference back to the picker would form a cycle
  // that keeps both alive.
  engine::WeakRef<HeroPickupLayer> shown(picker);
  picker->setCompletedCallback(CallbackHelper::create([self, shown] {
    HeroPickupLayer* p = shown.get();
    if (!p) return;
    // Removal from the tree could otherwise destroy the picker while its own callback is still
    // running.
    engine::Retained<HeroPickupLayer> keep(p);
    InhibitorScene* screen = self.get();
    // A negative index means that nothing was picked. Other values are used as positions in
    // _cards, so the picker's order must match the list it was given. Selecting does not scroll,
    // hence the separate call to _locateCard().
    if (screen && p->_selectedIndex >= 0) {
      screen->_selectCard(p->_selectedIndex);
      screen->_locateCard(p->_selectedIndex);
    }
    p->removeFromParent(true);
  }));
  // The picker is added beside the screen and not inside it, which is why a parent is required at
  // the top.
  parent()->addChild(picker);
  picker->show();
}

void InhibitorScene::detailClicked(engine::Node*) {
  if (!hasHero()) return;
  if (SwapEquipTable* swap = SwapEquipTable::make(getActiveCard())) {
    addChild(swap);
    swap->show();
  }
}

bool InhibitorScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler InhibitorScene::bindTap(engine::RefCounted* target, const std::string& name) {
  // Names are resolved only for the screen itself; another target or an unknown name gets an empty
  // handler.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  using Selector = void (InhibitorScene::*)(engine::Node*);
  static const std::pair<const char*, Selector> kSelectors[] = {
      {"closeClicked", &InhibitorScene::closeClicked},     {"heroClicked", &InhibitorScene::heroClicked},
      {"levelUpClicked", &InhibitorScene::levelUpClicked}, {"advanceClicked", &InhibitorScene::advanceClicked},
      {"skinClicked", &InhibitorScene::skinClicked},       {"heroListClicked", &InhibitorScene::heroListClicked},
      {"detailClicked", &InhibitorScene::detailClicked},   {"equipClicked", &InhibitorScene::equipClicked},
  };
  for (const auto& [selector, method] : kSelectors)
    if (name == selector) return [this, method = method](engine::Node* sender) { (this->*method)(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler InhibitorScene::bindButton(engine::RefCounted*, const std::string&) { return {}; }
