/*
 * Runs the formation screen on its own list of cards, where a card's fightPos says which main or
 * auxiliary site it holds and 0 means unplaced. Grid taps, drags between sites and the hero picker
 * change fightPos, then redraw the affected widgets and refresh the snapshot of placed cards used
 * for fate checks. Site buttons and grid cells refer to cards by index, so a sort has to be
 * followed by a redraw before they are used again. Edits reach the server through
 * _requestSaveFormation, and leaving with unsaved changes asks first.
 */
#include "heroes/formation/HeroFormationLayer.h"

#include <algorithm>

#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/FateSystemPrototype.h"
#include "data/HeroAuxiliaryFormationPrototype.h"
#include "data/HeroPrototype.h"
#include "data/L10NPrototype.h"
#include "data/RoleExpPrototype.h"
#include "data/User.h"
#include "engine/ui/PushButton.h"
#include "heroes/formation/FormationLineup.h"
#include "heroes/formation/FormationSaveRequest.h"
#include "heroes/formation/HeroAuxiliaryFormationHeroCell.h"
#include "heroes/formation/HeroAuxiliaryFormationPropertyCell.h"
#include "heroes/formation/HeroFormationFateMenu.h"
#include "heroes/formation/HeroFormationHeroSet.h"
#include "heroes/formation/HeroPickupLayer.h"
#include "heroes/growth/HeroLvUpCell.h"
#include "runtime/DialogLayer.h"
#include "runtime/GameManager.h"
#include "runtime/HintDialog.h"
#include "runtime/SceneIds.h"

namespace {

constexpr int kDragZ = 10;
constexpr int kDefaultCardNumber = 5;
constexpr const char* kFlashPlain = "Fate Timeline";
constexpr const char* kFlashAuxiliary = "Fate Timeline_Auxiliary";

GameManager* manager() { return GameManager::sharedGameManager(); }

const HeroAuxiliaryFormationPrototype* auxRowOf(int site) {
  return DBTableBase<HeroAuxiliaryFormationPrototype, int>::findByID(site);
}

// The number of heroes allowed on main sites at the role's level, with a fixed default when the
// level has no row.
int cardNumber() {
  const RoleExpPrototype* row = DBTableBase<RoleExpPrototype, int>::findByID(User::Self()->level);
  return row ? row->cardnumber : kDefaultCardNumber;
}

}  // namespace

engine::Scene* HeroFormationLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  scene->setTag(kSceneHeroFormation);
  if (engine::Node* root = loadCCB(kLayout, "HeroFormationLayer", HeroFormationLayerLoader::loader()))
    scene->addChild(root);
  return scene;
}

HeroFormationLayer* HeroFormationLayer::create() { return engine::makeAutoreleased<HeroFormationLayer>(); }

HeroFormationLayer::HeroFormationLayer() {
  _members.add("_main", &_main);
  _members.add("_auxiliary", &_auxiliary);
  _members.add("_tableViewLayer", &_tableViewLayer);
  // The layout numbers the main sites from 1 but the auxiliary ones, further down, from 0, while
  // both arrays start at 0.
  for (int i = 0; i < kMainSites; ++i) _members.add("_heroSet" + std::to_string(i + 1), &_heroSets[i]);
  _members.add("_confirmButton", &_confirmButton);
  _members.add("_controllLabel", &_controllLabel);
  _members.add("_maxControllLabel", &_maxControllLabel);
  _members.add("_maxCardNum", &_maxCardNum);
  _members.add("_zhanLi", &_zhanLi);
  for (int i = 0; i < kAuxSites; ++i) {
    _members.add("_site" + std::to_string(i), &_sites[i]);
    _members.add("_listCell" + std::to_string(i), &_listCells[i]);
  }
}

bool HeroFormationLayer::init() {
  if (!engine::InputLayer::init()) return false;
  // Claims every touch without swallowing it, ahead of the buttons, so that a drag can be followed.
  setTouchPriority(kTouchPriority);
  setSwallowsTouches(false);
  setTouchEnabled(true);
  setOnCompleteCallback(nullptr);
  _changed = false;
  // Placements are edited in this list, which is sorted before onLayoutLoaded fills the sites
  // because the site buttons store indices into it.
  _cards = User::Self()->getCards();
  reloadCurrentCard(true);
  return true;
}

void HeroFormationLayer::_invokeCallback() {
  // The local reference keeps the callback alive while its slot is cleared. With the slot empty, a
  // second call returns at the null check.
  engine::Retained<CallbackHelper> callback(onCompleteCallback());
  if (!callback) return;
  callback->scheduleOnce();
  setOnCompleteCallback(nullptr);
}

void HeroFormationLayer::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  if (_auxiliary) _auxiliary->setVisible(false);
  // The placeholder layer gives the grid its size, position and z order, and the grid is added
  // beside it under the same parent.
  if (_tableViewLayer && _tableViewLayer->parent()) {
    _gridView = engine::CellGrid::create(this, _tableViewLayer->contentSize());
    if (_gridView) {
      _gridView->setDirection(engine::ScrollDirection::Vertical);
      _gridView->setFillOrder(engine::FillOrder::TopDown);
      _gridView->setColumns(kColumns);
      _gridView->setPosition(_tableViewLayer->position());
      _gridView->setListener(this);
      _tableViewLayer->parent()->addChild(_gridView.get(), _tableViewLayer->z());
    }
  }
  // The grid has to exist by now, as the site buttons take their priority from it: one less than
  // the grid's, or -1 when there is no grid.
  const int gridPriority = _gridView ? _gridView->touchPriority() : 0;
  for (int i = 0; i < kMainSites; ++i) {
    engine::PushButton* button = _heroSets[i] ? _heroSets[i]->getButton() : nullptr;
    if (!button) continue;
    const int site = i + 1;
    button->addHandler(
        this, [this, site](engine::Node*, unsigned) { onDragInSite(site); }, engine::ButtonEvent::DragInside);
    button->addHandler(
        this, [this, site](engine::Node*, unsigned) { onTouchUpInSite(site); }, engine::ButtonEvent::TouchUpInside);
    button->setTouchPriority(gridPriority - 1);
  }
  reload();
  if (_gridView) _gridView->reloadData();
  for (int i = 0; i < kAuxSites; ++i) {
    const HeroAuxiliaryFormationPrototype* row = auxRowOf(kFirstAuxSite + i);
    if (!row) continue;
    if (_listCells[i]) {
      // The rows start out empty here; the loop over the cards further down fills the ones that
      // have a hero.
      _listCells[i]->setInformation(row->property, row->openlv);
      _listCells[i]->setCardInfo(Card::Null(), true, row->par);
    }
    if (HeroAuxiliaryFormationHeroCell* cell = _sites[i]) {
      cell->setState(row->openlv);
      // checkState sets the lock and also tells whether the site is open, so a closed site gets a
      // disabled button.
      cell->setEnableButton(cell->checkState());
      // The tag is the 0-based auxiliary index that onClickButtonDelegate reads back.
      cell->setTag(i);
      cell->setClickDelegate([this](HeroAuxiliaryFormationHeroCell* c) { onClickButtonDelegate(c); });
    }
  }
  for (const Card& card : _cards)
    if (card.isInAuxSite()) showOnAux(card.fightPos - kFirstAuxSite, &card);
  reloadCardVector();
}

const Card& HeroFormationLayer::getCardByIdx(int index) const {
  // The negative test comes first because the cast would turn -1 into a huge number. An empty
  // site's tag of -1 therefore gives the null card.
  if (index < 0 || static_cast<std::size_t>(index) >= _cards.size()) return Card::Null();
  return _cards[static_cast<std::size_t>(index)];
}

const Card& HeroFormationLayer::getCardByUID(int uid) const {
  for (const Card& card : _cards)
    if (card.id == uid) return card;
  return Card::Null();
}

// The pointer goes straight into _cards, so after a sort it may refer to a different hero. Code
// that waits for a dialog keeps the uid and looks the card up again.
Card* HeroFormationLayer::mutableCard(int uid) {
  for (Card& card : _cards)
    if (card.id == uid) return &card;
  return nullptr;
}

std::vector<Card> HeroFormationLayer::getCardsInSite() const { return FormationLineup::inSite(_cards); }

std::vector<Card> HeroFormationLayer::getCardsInAuxSite() const { return FormationLineup::inAuxSite(_cards); }

std::vector<Card> HeroFormationLayer::getCardsUnSite() const { return FormationLineup::unSite(_cards); }

int HeroFormationLayer::getInSiteCount() const { return FormationLineup::inSiteCount(_cards); }

int HeroFormationLayer::getcurControll() const { return FormationLineup::mainControl(_cards); }

int HeroFormationLayer::getEmptySite(int site) const { return FormationLineup::emptySite(_cards, site); }

int HeroFormationLayer::getEmptySiteByProfessionTag(int tag) const {
  return FormationLineup::emptySiteByProfessionTag(_cards, tag);
}

void HeroFormationLayer::reload() {
  // Each site is blanked before the cards are drawn, otherwise a site just vacated would keep its
  // old art. The tag -1 marks an empty site for the tap and drag handlers.
  for (HeroFormationHeroSet* set : _heroSets) {
    if (!set) continue;
    if (set->getHeroImage()) set->getHeroImage()->setVisible(false);
    if (set->getHeroRarity()) set->getHeroRarity()->setVisible(false);
    if (set->getButton()) set->getButton()->setTag(-1);
  }
  int power = 0;
  for (std::size_t i = 0; i < _cards.size(); ++i) {
    const Card& card = _cards[i];
    if (!card.isInSite()) continue;
    // Power is summed before the widget check, so a hero still counts when the widget is missing.
    // Heroes on auxiliary sites were skipped above and add nothing.
    power += card.fightValue;
    // Main sites count from 1 and the array from 0, so fightPos 3 uses _heroSets[2].
    HeroFormationHeroSet* set = _heroSets[static_cast<std::size_t>(card.fightPos - 1)];
    if (!set) continue;
    if (engine::Sprite* image = set->getHeroImage()) {
      if (engine::Texture* texture = card.getBigIconTexture()) {
        image->setTexture(texture);
        image->setVisible(true);
      }
    }
    if (HeroRarity* rarity = set->getHeroRarity()) {
      rarity->setZ(-1);
      rarity->setRatity(static_cast<ERarity::Enum>(card.rarity));
      rarity->setVisible(true);
    }
    // The tag holds the card's index in _cards, not its uid, and goes stale when the list is
    // sorted until the next reload.
    if (set->getButton()) set->getButton()->setTag(static_cast<int>(i));
  }
  if (_confirmButton) _confirmButton->setEnabled(_changed);
  if (_controllLabel) setLabelText(_controllLabel, std::to_string(getcurControll()));
  if (_maxControllLabel) setLabelText(_maxControllLabel, std::to_string(User::Self()->getControl()));
  // Without a row for the level, both the card limit and the power label keep their previous text.
  if (const RoleExpPrototype* row = DBTableBase<RoleExpPrototype, int>::findByID(User::Self()->level)) {
    if (_maxCardNum) setLabelText(_maxCardNum, std::to_string(row->cardnumber));
    if (_zhanLi) setLabelText(_zhanLi, std::to_string(power));
  }
}

const FateSystemPrototype* HeroFormationLayer::fateRowOf(const Card& card) const {
  return DBTableBase<FateSystemPrototype, int>::findByID(card.cardId);
}

// Rebuilds two parallel lists in which the same index means the same hero; a fate row may be null.
// The cards are copies, so a later change of fightPos does not show here until this runs again.
void HeroFormationLayer::reloadCardVector() {
  _placedCards.clear();
  _placedFateRows.clear();
  for (const Card& card : _cards) {
    if (!FormationLineup::isPlaced(card)) continue;
    _placedCards.push_back(card);
    _placedFateRows.push_back(fateRowOf(card));
  }
}

// Both sorts reorder _cards itself, which changes the indices that site buttons and grid cells
// rely on.
void HeroFormationLayer::reloadCurrentCard(bool forGrid) {
  if (forGrid)
    FormationLineup::sortForGrid(_cards);
  else
    FormationLineup::sortForPicker(_cards);
}

int HeroFormationLayer::cellCount(engine::CellList*) { return static_cast<int>(_cards.size()); }

engine::ListCell* HeroFormationLayer::cellAt(engine::CellList* list, int index) {
  auto* cell = dynamic_cast<HeroLvUpCell*>(list->dequeueCell());
  // A dequeued cell is reused with its old content, so the code below sets marks and flags both
  // ways. If no hero cell can be made, a blank one is returned so that the grid still has
  // something to place.
  if (!cell) {
    cell = HeroLvUpCell::create();
    if (!cell) return engine::ListCell::create();
    cell->setCtrNodeVisible(true);
  }
  const Card& card = getCardByIdx(index);
  if (card.isNull()) return cell;
  cell->setTag(card.id);
  cell->setIcon(card.getSmallIconTexture());
  cell->setLevel(card.level);
  cell->setRarity(card.rarity);
  cell->setCtrlValue(FormationLineup::controlOf(card));
  if (engine::Node* mark = cell->part(HeroLvUpCell::kDisabledMask)) mark->setVisible(card.isInSite());
  if (engine::Node* mark = cell->part(HeroLvUpCell::kAuxFlag)) mark->setVisible(card.isInAuxSite());
  cell->setTargetFlag(false);
  cell->setExpFlag(false);
  // Heroes on main sites get the mask and a disabled button; those on auxiliary sites get just
  // their flag and stay enabled.
  if (auto* button = dynamic_cast<engine::PushButton*>(cell->part(HeroLvUpCell::kButton)))
    button->setEnabled(!card.isInSite());
  return cell;
}

void HeroFormationLayer::touched(engine::CellList*, engine::ListCell* cell) {
  if (cell) onCardTouched(cell->index());
}

void HeroFormationLayer::highlighted(engine::CellList*, engine::ListCell* cell) {
  if (auto* hero = dynamic_cast<HeroLvUpCell*>(cell)) hero->setHiglight(true);
}

void HeroFormationLayer::unhighlighted(engine::CellList*, engine::ListCell* cell) {
  if (auto* hero = dynamic_cast<HeroLvUpCell*>(cell)) hero->setHiglight(false);
}

void HeroFormationLayer::showTip(const std::string& key) {
  engine::Node* host = parent();
  HintDialog* tip = host ? HintDialog::make(localizedString(key)) : nullptr;
  if (!tip) return;
  host->addChild(tip);
  tip->show();
}

// A tap on a hero already on a main site takes it off. For other heroes the checks run in order,
// hero count, same type, then control cost, and the first that fails shows its tip and leaves the
// line-up unchanged.
void HeroFormationLayer::onCardTouched(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _cards.size()) return;
  Card& card = _cards[static_cast<std::size_t>(index)];
  if (card.isInSite()) {
    card.fightPos = 0;
    afterGridChange(index);
    return;
  }
  if (getInSiteCount() >= cardNumber()) return showTip("error6");
  // The conflicting hero's own place selects the message: error7 when it is on a main site,
  // error55 otherwise.
  if (const Card* other = FormationLineup::placedOfType(_cards, card, true, true))
    return showTip(other->isInSite() ? "error7" : "error55");
  // Reaching the limit exactly is allowed: with a control of 20 and 15 in use, a cost of 5 passes
  // and a cost of 6 is refused.
  if (User::Self()->getControl() < getcurControll() + FormationLineup::controlOf(card)) return showTip("error9");
  if (card.isInAuxSite()) {
    // The box is answered later, so the callback holds the uid instead of the card reference,
    // which a sort could make point elsewhere. The retained reference keeps the layer alive until
    // then.
    const int uid = card.id;
    engine::Retained<HeroFormationLayer> keep(this);
    manager()->showMessageBox(localizedString("msg_42"), CallbackHelper::create([keep, uid] {
                                HeroFormationLayer* self = keep.get();
                                Card* hero = self->mutableCard(uid);
                                // Checked again on confirmation, since the hero may have left its
                                // auxiliary site by then.
                                if (!hero || !hero->isInAuxSite()) return;
                                // The cell is found by the uid it displays. If no cell shows the
                                // hero, the index is -1 and showOnAux does nothing.
                                self->showOnAux(self->auxIndexShowing(uid), nullptr);
                                self->placeOnMain(*hero);
                                // The pointer's distance from the start of the list is the card's
                                // current index; the fourth card gives 3.
                                self->afterGridChange(static_cast<int>(hero - self->_cards.data()));
                              }),
                              CallbackHelper::create([] {}));
    return;
  }
  placeOnMain(card);
  afterGridChange(index);
}

// Picks a free site by the hero's primary profession tag, or tag 0 without a prototype, then works
// out and plays the fate flashes. The fate checks read the placed-card snapshot as it stood before
// this move, because callers refresh it afterwards through afterGridChange.
void HeroFormationLayer::placeOnMain(Card& card) {
  const HeroPrototype* row = card.getPrototype();
  const int site = getEmptySiteByProfessionTag(row ? row->getPrimaryFessionTag() : 0);
  card.fightPos = site;
  _siteFateStates = FormationFateFlash::States(false);
  if (site == -1) return;
  checkFateItem(card, site);
  checkFateOtherItems(card, site);
  fateSuccessAction(true);
}

// Common ending for a single card's move. The index must be the card's current position in _cards,
// so no sort may come between finding it and calling this.
void HeroFormationLayer::afterGridChange(int index) {
  _changed = true;
  if (_gridView) _gridView->updateCellAtIndex(index);
  scheduleReload();
  reloadCardVector();
}

void HeroFormationLayer::scheduleReload() {
  // Reload rewrites the button tags, so it is queued with zero delay and does not run inside the
  // tap or drop handler that asked for it.
  after("reload", 0, [this](float) { reload(); });
}

void HeroFormationLayer::checkFateItem(const Card& newcomer, int site) {
  FormationFateFlash::checkFateItem(newcomer, fateRowOf(newcomer), site, {_placedCards, _placedFateRows},
                                    _siteFateStates);
}

void HeroFormationLayer::checkFateOtherItems(const Card& newcomer, int site) {
  FormationFateFlash::checkFateOtherItems(newcomer, fateRowOf(newcomer), site, {_placedCards, _placedFateRows},
                                          _siteFateStates);
}

void HeroFormationLayer::fateSuccessAction(bool mainPlacement) {
  if (mainPlacement) {
    for (int site = 1; site <= kMainSites; ++site) {
      HeroFormationHeroSet* set = _heroSets[static_cast<std::size_t>(site - 1)];
      // States collected for an auxiliary placement count as 0 here, so they cannot choose a flash
      // on a main site.
      const int state = _siteFateStates.auxiliary() ? 0 : _siteFateStates.at(site);
      if (!set || state == FormationFateFlash::kNone) continue;
      // A main site has two timelines: a fate state of kAuxiliary plays the auxiliary one, and
      // other states that reach this line play the plain one.
      set->setAnimation(state == FormationFateFlash::kAuxiliary ? kFlashAuxiliary : kFlashPlain);
    }
    return;
  }
  // Auxiliary cells flash just for the kAuxiliary state, and they use the plain timeline name for
  // it.
  for (int i = 0; i < kAuxSites; ++i) {
    if (_sites[i] && _siteFateStates.auxiliary() &&
        _siteFateStates.at(kFirstAuxSite + i) == FormationFateFlash::kAuxiliary)
      _sites[i]->setAnimation(kFlashPlain);
  }
}

void HeroFormationLayer::setGridTouch(bool on) {
  if (_gridView) _gridView->setTouchEnabled(on);
}

void HeroFormationLayer::onDragInSite(int site) {
  HeroFormationHeroSet* set = heroSet(site);
  engine::PushButton* button = set ? set->getButton() : nullptr;
  // Drag events can repeat during one gesture, so an existing picture stops a second from being
  // made. A negative tag means the site has no hero to drag.
  if (_dragSprite || !button || button->tag() < 0) return;
  const Card& card = getCardByIdx(button->tag());
  _dragSprite = HeroFormationHeroSet::makeDragPicture(this, button, card.getBigIconTexture(), kDragZ);
  if (!_dragSprite) return;
  // With touches off, the grid cannot scroll under the dragged picture; endDrag turns them on
  // again.
  setGridTouch(false);
}

bool HeroFormationLayer::onTouchBegan(engine::Touch*) {
  // A new touch ends the effect of the previous drop, so the next release on a site can count as a
  // tap.
  _dropped = false;
  return true;
}

void HeroFormationLayer::onTouchMoved(engine::Touch* touch) {
  if (_dragSprite) _dragSprite->setPosition(touchToNodeSpace(touch));
}

void HeroFormationLayer::onTouchEnded(engine::Touch* touch) {
  if (!_dragSprite) return;
  // The site's handler runs inside this call, while _dragSprite is still set, and that is how it
  // recognises a drop. Calling endDrag earlier would make the same release look like a tap.
  const bool onSite = HeroFormationHeroSet::releaseOnSite(_heroSets, touch);
  if (!onSite && _gridView) {
    const engine::Point inGrid = _gridView->touchToNodeSpace(touch);
    // The rectangle starts at zero in the grid's own coordinates and covers the visible view, so a
    // drop has to land on the part of the list on screen.
    if (engine::Rect(engine::Point::Zero, _gridView->viewSize()).contains(inGrid)) onTouchUpInTable();
  }
  endDrag();
  // The site button the drag began on hears this release too; it is not a tap.
  _dropped = true;
}

void HeroFormationLayer::endDrag() {
  if (_dragSprite) _dragSprite->removeFromParent(true);
  _dragSprite = nullptr;
  setGridTouch(true);
}

// Serves both a plain tap, which removes the hero from the site, and a drop, which moves or swaps
// the dragged hero. The presence of _dragSprite tells them apart.
void HeroFormationLayer::onTouchUpInSite(int site) {
  HeroFormationHeroSet* set = heroSet(site);
  engine::PushButton* button = set ? set->getButton() : nullptr;
  if (!button) return;
  if (!_dragSprite) {
    // The release that ended a drag arrives here again after the picture is gone, and _dropped
    // keeps it from removing the hero just placed.
    if (_dropped || button->tag() < 0) return;
    const int index = button->tag();
    _cards[static_cast<std::size_t>(index)].fightPos = 0;
    afterGridChange(index);
    return;
  }
  // The picture carries the index of the dragged card, while the button's tag is the index of the
  // hero on the target site, or -1 when it is empty.
  const int a = _dragSprite->tag();
  if (getCardByIdx(a).isNull() || !getCardByIdx(a).isInSite()) return;
  Card& dragged = _cards[static_cast<std::size_t>(a)];
  const int b = button->tag();
  if (b == a) return;
  if (b >= 0 && getCardByIdx(b).isInSite()) {
    // An occupied target trades places: a hero dragged from site 2 onto one at site 5 ends at 5
    // and the other at 2.
    std::swap(dragged.fightPos, _cards[static_cast<std::size_t>(b)].fightPos);
    if (_gridView) _gridView->updateCellAtIndex(b);
  } else {
    dragged.fightPos = site;
  }
  _changed = true;
  scheduleReload();
  if (_gridView) _gridView->updateCellAtIndex(a);
  reloadCardVector();
}

void HeroFormationLayer::onTouchUpInTable() {
  // Without a picture the index is -1, which gives the null card and ends the call on the next
  // line.
  const int a = _dragSprite ? _dragSprite->tag() : -1;
  if (getCardByIdx(a).isNull()) return;
  _cards[static_cast<std::size_t>(a)].fightPos = 0;
  afterGridChange(a);
}

// Searches what the cells display, not the cards' fightPos. Cells marked empty are passed over
// whatever uid they hold.
int HeroFormationLayer::auxIndexShowing(int uid) const {
  for (int i = 0; i < kAuxSites; ++i)
    if (_sites[i] && !_sites[i]->isNull() && _sites[i]->cardUid() == uid) return i;
  return -1;
}

// Updates both views of an auxiliary site, the button and the attribute row. A null card empties
// them, and an index outside the sites is ignored.
void HeroFormationLayer::showOnAux(int auxIndex, const Card* card) {
  if (auxIndex < 0 || auxIndex >= kAuxSites) return;
  const Card& shown = card ? *card : Card::Null();
  if (HeroAuxiliaryFormationHeroCell* cell = _sites[auxIndex]) {
    cell->setIsNull(!card);
    cell->setCard(shown);
  }
  const HeroAuxiliaryFormationPrototype* row = auxRowOf(kFirstAuxSite + auxIndex);
  if (_listCells[auxIndex]) _listCells[auxIndex]->setCardInfo(shown, !card, row ? row->par : 0);
}

void HeroFormationLayer::onClickToggle(engine::Node*) {
  if (manager()->checkFunctionIsLock("auxformation", true)) return;
  if (_main) _main->setVisible(false);
  if (_auxiliary) _auxiliary->setVisible(true);
  // The hero grid takes no touches while the auxiliary page is up; onClickToggleAux enables it
  // again.
  setGridTouch(false);
  manager()->launchTutorialFromUI("auxformation", parent());
}

void HeroFormationLayer::onClickToggleAux(engine::Node*) {
  if (_main) _main->setVisible(true);
  if (_auxiliary) _auxiliary->setVisible(false);
  setGridTouch(true);
  // The picker may have left the list in its own order. Sorting back comes first, because the site
  // tags and grid cells drawn afterwards store indices into the result.
  reloadCurrentCard(true);
  reload();
  reloadCardVector();
  if (_gridView) _gridView->reloadData();
}

void HeroFormationLayer::onClickButtonDelegate(HeroAuxiliaryFormationHeroCell* cell) {
  engine::Node* host = parent();
  if (!cell || !host) return;
  // This order suits the picker and makes the main page's stored indices stale; returning through
  // onClickToggleAux sorts and redraws them.
  reloadCurrentCard(false);
  HeroPickupLayer* picker = HeroPickupLayer::make(_cards, true);
  if (!picker) return;
  const int auxIndex = cell->tag();
  // The picker holds this callback, so a strong reference to the picker inside it would form a
  // cycle and keep both alive. The weak reference to the layer lets the callback do nothing once
  // the layer is gone.
  engine::WeakRef<HeroPickupLayer> weakPicker(picker);
  engine::WeakRef<HeroFormationLayer> self(this);
  picker->setCompletedCallback(CallbackHelper::create([self, weakPicker, auxIndex] {
    if (self.get() && weakPicker.get()) self.get()->onPicked(weakPicker.get(), auxIndex);
  }));
  picker->setOnDisplayDelegate(
      [](DialogLayer* shown) { manager()->launchTutorialFromUI("auxformation-pickup", shown->parent()); });
  host->addChild(picker);
  picker->show();
}

// Applies the picker's choice to one auxiliary site. A hero from a main site needs confirmation,
// one from an auxiliary site is moved or taken off, and an unplaced one is put in. A refused
// choice shows a tip and leaves the picker open.
void HeroFormationLayer::onPicked(HeroPickupLayer* picker, int auxIndex) {
  const int target = kFirstAuxSite + auxIndex;
  // Removing the picker from its parent could free it, so this reference keeps it valid here and,
  // through the copy in the confirmation callback, until the box is answered.
  engine::Retained<HeroPickupLayer> keepPicker(picker);
  if (picker->_selectedCardUID <= 0) {
    picker->removeFromParent(true);
    return;
  }
  Card* chosen = mutableCard(picker->_selectedCardUID);
  if (!chosen) return;
  const int uid = chosen->id;
  // The present occupant of the target site, which may be the chosen hero itself.
  Card* onTarget = nullptr;
  for (Card& card : _cards)
    if (card.fightPos == target) onTarget = &card;

  if (chosen->isInSite()) {
    if (FormationLineup::placedOfType(_cards, *chosen, true, false)) return showTip("error7");
    engine::Retained<HeroFormationLayer> keep(this);
    manager()->showMessageBox(localizedString("msg_43"), CallbackHelper::create([keep, keepPicker, uid, target] {
                                HeroFormationLayer* self = keep.get();
                                Card* hero = self->mutableCard(uid);
                                if (!hero) return;
                                // The old occupant is cleared before the hero gets the site; in
                                // the other order this loop would clear the hero too.
                                for (Card& card : self->_cards)
                                  if (card.fightPos == target) card.fightPos = 0;
                                hero->fightPos = target;
                                self->showOnAux(target - kFirstAuxSite, hero);
                                // The hero has left a main site, so the main page's art, power and
                                // control figures are drawn again.
                                self->reload();
                                self->_changed = true;
                                self->auxFlash(*hero);
                                keepPicker->removeFromParent(true);
                              }),
                              CallbackHelper::create([] {}));
    return;
  }
  if (chosen->isInAuxSite()) {
    if (FormationLineup::placedOfType(_cards, *chosen, false, true)) return showTip("error55");
    // Choosing the hero that already holds this site takes it off.
    if (onTarget == chosen) {
      chosen->fightPos = 0;
    } else {
      if (onTarget) onTarget->fightPos = 0;
      // The old cell is found from the hero's current fightPos, so it has to be emptied before the
      // new site is written.
      showOnAux(chosen->fightPos - kFirstAuxSite, nullptr);
      chosen->fightPos = target;
    }
  } else {
    if (const Card* other = FormationLineup::placedOfType(_cards, *chosen, true, true))
      return showTip(other->isInSite() ? "error7" : "error55");
    if (onTarget) onTarget->fightPos = 0;
    chosen->fightPos = target;
  }
  // After a removal fightPos is 0, not the target, so null is passed and the cell is emptied.
  showOnAux(auxIndex, chosen->fightPos == target ? chosen : nullptr);
  _changed = true;
  picker->removeFromParent(true);
  auxFlash(*chosen);
}

// Looks for fates that the card's move completes for the heroes in the existing snapshot, plays
// the flashes, and refreshes the snapshot last so that the next change starts from the new
// line-up.
void HeroFormationLayer::auxFlash(const Card& card) {
  _siteFateStates = FormationFateFlash::States(true);
  checkFateOtherItems(card, card.fightPos);
  fateSuccessAction(false);
  reloadCardVector();
}

void HeroFormationLayer::onClickCheckFate(engine::Node*) {
  if (manager()->checkFunctionIsLock("fate-detail", true)) return;
  engine::Node* host = parent();
  // The snapshot is passed whole and fates are computed from it. Heroes on sites above 6 get no
  // block in the dialog but still count towards the fates of the others.
  HeroFormationFateMenu* menu = host ? HeroFormationFateMenu::createLayer(_placedCards, true) : nullptr;
  if (!menu) return;
  menu->setOnDisplayDelegate(
      [](DialogLayer* shown) { manager()->launchTutorialFromUI("formation-fate-detail", shown->parent()); });
  host->addChild(menu);
  menu->show();
}

void HeroFormationLayer::helpClicked(engine::Node*) {
  engine::Node* host = parent();
  auto* help = host ? dynamic_cast<DialogLayer*>(loadCCB(kHelpLayout)) : nullptr;
  if (!help) return;
  host->addChild(help);
  help->show();
}

void HeroFormationLayer::closeClicked(engine::Node*) {
  // With nothing changed the screen finishes at once. Otherwise the first answer saves the
  // formation and the second leaves without saving; both callbacks retain the layer until the box
  // is done.
  if (!_changed) return _invokeCallback();
  engine::Retained<HeroFormationLayer> keep(this);
  manager()->showMessageBox(localizedString("hint1"), CallbackHelper::create([keep] { keep->_requestSaveFormation(); }),
                            CallbackHelper::create([keep] { keep->_invokeCallback(); }));
}

void HeroFormationLayer::confirmClicked(engine::Node*) { _requestSaveFormation(); }

void HeroFormationLayer::_requestSaveFormation() {
  // The reply can come after the screen is gone, and the weak reference then makes the callback
  // return early. When the layer still exists, _changed is cleared before the completion callback
  // runs.
  engine::WeakRef<HeroFormationLayer> self(this);
  FormationSaveRequest::send(this, _cards, [self] {
    HeroFormationLayer* layer = self.get();
    if (!layer) return;
    layer->reloadCurrentCard(true);
    layer->_changed = false;
    layer->_invokeCallback();
  });
}

bool HeroFormationLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler HeroFormationLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  using Handler = void (HeroFormationLayer::*)(engine::Node*);
  // The main and auxiliary pages use separate names for closing and for the fate list, and each
  // pair leads to the same handler.
  static const std::pair<const char*, Handler> kTaps[] = {
      {"closeClicked", &HeroFormationLayer::closeClicked},
      {"closeClickedAux", &HeroFormationLayer::closeClicked},
      {"confirmClicked", &HeroFormationLayer::confirmClicked},
      {"onClickCheckFate", &HeroFormationLayer::onClickCheckFate},
      {"onClickCheckFateAux", &HeroFormationLayer::onClickCheckFate},
      {"onClickToggle", &HeroFormationLayer::onClickToggle},
      {"onClickToggleAux", &HeroFormationLayer::onClickToggleAux},
  };
  for (const auto& [selector, handler] : kTaps)
    if (name == selector) return [this, handler = handler](engine::Node* sender) { (this->*handler)(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler HeroFormationLayer::bindButton(engine::RefCounted* target,
                                                                   const std::string& name) {
  // Help is bound as a button event and not as a tap, so its name is matched here and is absent
  // from the table in bindTap.
  if (target != static_cast<engine::RefCounted*>(this) || name != "helpClicked") return {};
  return [this](engine::Node* sender, int) { helpClicked(sender); };
}
