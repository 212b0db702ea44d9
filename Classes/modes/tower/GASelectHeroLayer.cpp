/*
 * Lets the player pick a run's heroes and sends the choice. The picked state lives in _selection:
 * setInfo prepares it from the player's cards, then paints the sites and builds the grid from it.
 * A tap on a card or a site changes _selection first, and the cells, labels and confirm button are
 * then redrawn from what it answers. Confirming sends the card ids; an accepted reply updates the
 * player, hands the new run to the tower screen through its static setCheckPoint and removes the
 * dialog.
 */
#include "modes/tower/GASelectHeroLayer.h"

#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/HeroAuxiliaryFormationPrototype.h"
#include "data/L10NPrototype.h"
#include "data/User.h"
#include "engine/base/Log.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/TapItem.h"
#include "heroes/formation/HeroFormationFateMenu.h"
#include "modes/ModeMessages.h"
#include "modes/ModeRequest.h"
#include "modes/tower/GAHeroFormationCell.h"
#include "modes/tower/GAHeroSelectCell.h"
#include "modes/tower/GeocentricAdventureScene.h"
#include "net/JsonRequest.h"
#include "net/JsonResponse.h"
#include "net/WebSocketDelegate.h"
#include "runtime/GameManager.h"
#include "runtime/HintDialog.h"
#include "runtime/SceneIds.h"

namespace {

constexpr int kRowTag = 1;
constexpr int kFateListWidth = 540;
const char kLogTag[] = "tower";

GameManager* manager() { return GameManager::sharedGameManager(); }

void setShown(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

}  // namespace

GASelectHeroLayer* GASelectHeroLayer::make() {
  auto* layer =
      dynamic_cast<GASelectHeroLayer*>(loadCCB(kLayout, "GASelectHeroLayer", GASelectHeroLayerLoader::loader()));
  return layer;
}

GASelectHeroLayer* GASelectHeroLayer::create() { return engine::makeAutoreleased<GASelectHeroLayer>(); }

GASelectHeroLayer::GASelectHeroLayer() {
  // Main and auxiliary sites share one array, main sites first, so the auxiliary names restart at
  // zero: with five main sites, entry 5 binds as "_heroCellAux0".
  for (int e = 0; e < GAHeroSelection::kEntries; ++e) {
    const std::string name = e < GAHeroSelection::kMainSites
                                 ? "_heroCell" + std::to_string(e)
                                 : "_heroCellAux" + std::to_string(e - GAHeroSelection::kMainSites);
    _members.add(name, &_sites[static_cast<std::size_t>(e)]);
  }
  _members.add("_heroTableViewNode", &_heroTableViewNode);
  _members.add("_scrollViewNode", &_scrollViewNode);
  _members.add("_formationLabel", &_formationLabel);
  _members.add("_formationAuxLabel", &_formationAuxLabel);
  _members.add("_emptyLabel", &_emptyLabel);
  _members.add("_finishLabel", &_finishLabel);
  _members.add("_confirmButton", &_confirmButton);
}

void GASelectHeroLayer::setInfo() {
  // The rows for the auxiliary sites have consecutive ids from 21 up. A missing row leaves an
  // opening level of 0.
  std::array<int, GAHeroSelection::kAuxSites> openLevels{};
  for (int k = 0; k < GAHeroSelection::kAuxSites; ++k) {
    const HeroAuxiliaryFormationPrototype* row = DBTableBase<HeroAuxiliaryFormationPrototype, int>::findByID(21 + k);
    openLevels[static_cast<std::size_t>(k)] = row ? row->openlv : 0;
  }
  // This has to run before the loop below and before the grid loads, because both read their
  // entries and cards from _selection.
  _selection.prepare(User::Self()->getCards(), User::Self()->level, openLevels);
  for (int e = 0; e < GAHeroSelection::kEntries; ++e) {
    GAHeroFormationCell* cell = _sites[static_cast<std::size_t>(e)];
    if (!cell) continue;
    cell->setTableIdx(-1);
    cell->setTag(GAHeroSelection::siteOf(e));
    if (e < GAHeroSelection::kMainSites) {
      cell->setLockVisible(false);
    } else {
      const HeroAuxiliaryFormationPrototype* row =
          DBTableBase<HeroAuxiliaryFormationPrototype, int>::findByID(GAHeroSelection::siteOf(e));
      int openLevel = row ? row->openlv : 0;
      cell->setState(openLevel);
      cell->setEnableButton(_selection.entry(e) != GAHeroSelection::kLocked);
      cell->checkState();
      cell->setPropertyTag(row ? row->property : std::string());
    }
    showSite(e);
    // The handler keeps the entry number, so touchSite needs no search for the cell that was
    // tapped.
    cell->setClickDelegate([this, e](GAHeroFormationCell*) { touchSite(e); });
  }
  if (_confirmButton) _confirmButton->setEnabled(false);
  // The layout node is a placeholder: the grid takes its size and position and joins the same
  // parent. Without the node or its parent there is no grid, and reloadGrid then does nothing.
  if (_heroTableViewNode && _heroTableViewNode->parent()) {
    _grid = engine::CellGrid::create(this, _heroTableViewNode->contentSize());
    _grid->setPosition(_heroTableViewNode->position());
    _grid->setDirection(engine::ScrollDirection::Vertical);
    _grid->setFillOrder(engine::FillOrder::TopDown);
    _grid->setColumns(kColumns);
    _grid->setListener(this);
    _heroTableViewNode->parent()->addChild(_grid.get());
    _grid->reloadData();
  }
  setShown(_formationLabel, true);
  setShown(_formationAuxLabel, false);
  setShown(_finishLabel, false);
}

// Redraws one site from _selection. A negative card index means that no card sits there, and the
// null card replaces what the cell showed before.
void GASelectHeroLayer::showSite(int e) {
  GAHeroFormationCell* cell = _sites[static_cast<std::size_t>(e)];
  if (!cell) return;
  const int index = _selection.cardAt(e);
  cell->setIsNull(index < 0);
  cell->setTableIdx(index);
  cell->setCard(index < 0 ? Card::NullCard() : _selection.cards()[static_cast<std::size_t>(index)]);
}

// The offset is read before the reload and put back after it, so the player's place in the list
// survives a change of tags or masks.
void GASelectHeroLayer::reloadGrid() {
  if (!_grid) return;
  const engine::Point offset = _grid->offset();
  _grid->reloadData();
  _grid->setOffset(offset);
}

void GASelectHeroLayer::touchCard(int index) {
  // Taken before the touch, since touchCard on the selection can change the answer.
  const bool wasReady = _selection.ready();
  const GAHeroSelection::Outcome out = _selection.touchCard(index);
  if (!out.refusal.empty()) {
    if (HintDialog* hint = HintDialog::make(localizedString(out.refusal))) {
      addChild(hint);
      hint->show();
    }
    return;
  }
  // No refusal and no entry means that the touch placed nothing, so there is nothing to redraw.
  if (out.entry < 0) return;
  showSite(out.entry);
  playMarks();
  if (_confirmButton) _confirmButton->setEnabled(_selection.ready());
  // The reload is skipped just when the selection was ready both before and after. On turning
  // ready it is needed even for untouched cards, because cellAt then masks the free ones.
  if (_selection.ready() != wasReady || !_selection.ready()) reloadGrid();
  checkLabel();
}

void GASelectHeroLayer::touchSite(int e) {
  if (!_selection.touchSite(e)) return;
  showSite(e);
  reloadGrid();
  if (_confirmButton) _confirmButton->setEnabled(_selection.ready());
  checkLabel();
}

// Asks for the mark of each entry and not just the one filled last. A site without a mark keeps
// the animation it has.
void GASelectHeroLayer::playMarks() {
  for (int e = 0; e < GAHeroSelection::kEntries; ++e) {
    GAHeroFormationCell* cell = _sites[static_cast<std::size_t>(e)];
    if (!cell) continue;
    if (_selection.mark(e) == GAHeroSelection::kMainBond) cell->setAnimation("AAFate Timeline");
    if (_selection.mark(e) == GAHeroSelection::kAuxBond) cell->setAnimation("ABFate Timeline");
  }
}

// Sorts entries by value: above zero is filled, kEmpty is open but unfilled, and a locked site
// counts as neither. Locked auxiliary sites therefore don't hold back the finish label. The fate
// list is rebuilt from the placed cards each time.
void GASelectHeroLayer::checkLabel() {
  bool anyMain = false, anyAux = false, auxEmpty = false;
  for (int e = 0; e < GAHeroSelection::kEntries; ++e) {
    const int v = _selection.entry(e);
    if (e < GAHeroSelection::kMainSites) anyMain = anyMain || v > 0;
    if (e >= GAHeroSelection::kMainSites) {
      anyAux = anyAux || v > 0;
      auxEmpty = auxEmpty || v == GAHeroSelection::kEmpty;
    }
  }
  const bool mainFull = _selection.entry(GAHeroSelection::kMainSites - 1) > 0;
  setShown(_formationLabel, !anyMain);
  setShown(_formationAuxLabel, mainFull && !anyAux);
  setShown(_finishLabel, mainFull && !auxEmpty);
  const std::vector<Card> placed = _selection.inSiteCards();
  std::vector<int> prototypes;
  for (const Card& card : placed) prototypes.push_back(card.cardId);
  int height = 0, count = 0;
  // height and count start at zero and are read after the call as its results: the first sizes the
  // list, the second decides whether the empty label shows.
  engine::Node* list = HeroFormationFateMenu::setFate(placed, prototypes, height, true, true, false, count);
  if (list && _scrollViewNode) {
    list->setContentSize(engine::Size(kFateListWidth, static_cast<float>(height)));
    HeroFormationFateMenu::showList(_scrollViewNode, list, height);
  }
  setShown(_emptyLabel, count == 0);
}

void GASelectHeroLayer::onClickConfirm(engine::Node*) {
  // Tested again here, so that a call arriving while the selection is incomplete sends nothing.
  if (!_selection.ready()) {
    engine::Log::write(engine::LogLevel::Info, kLogTag, "NONO!");
    return;
  }
  requestInitGA();
}

void GASelectHeroLayer::requestInitGA() {
  Json::Value data(Json::objectValue);
  data["type"] = 1;
  // Created as an array up front, so the field has that type even before an id is appended.
  data["formation"] = Json::Value(Json::arrayValue);
  for (int uid : _selection.initFormation()) data["formation"].append(uid);
  manager()->showActivityIndicator();
  JsonRequest* request = makeModeRequest(mode_message::kInitTower, data);
  request->setResponseCallback(this, &GASelectHeroLayer::onInitReply);
  WebSocketDelegate::share()->sendJsonRequest(request);
}

void GASelectHeroLayer::onInitReply(WebSocketDelegate*, JsonResponse* response) {
  // Hidden before the checks, so a failed reply also frees the screen; the dialog then stays open
  // with its selection intact.
  manager()->hideActivityIndicator();
  if (!response || !manager()->checkResponseCode(response->getErrCode(), response->getErrMsg(), nullptr)) return;
  // The player is loaded first because setCheckPoint works out the reset and revival counters from
  // the player's VIP level and limits.
  User::Self()->LoadFromJson(response->getData());
  GeocentricAdventureScene::setCheckPoint(response->getData());
  onClickClose(nullptr);
}

void GASelectHeroLayer::onClickClose(engine::Node*) {
  // Leaving the parent may drop the last reference, so this one keeps the object alive until the
  // method returns.
  engine::Retained<GASelectHeroLayer> keep(this);
  removeFromParent(true);
}

void GASelectHeroLayer::onClickInibitor(engine::Node*) {
  engine::Retained<GASelectHeroLayer> keep(this);
  removeFromParent(true);
  // The order matters: the current scene is popped first, and the replacement then applies to the
  // scene left on top.
  manager()->popScene(kTransitionFadeBack);
  manager()->replaceSceneWithID(kSceneInhibitor, kTransitionFadeBack);
}

int GASelectHeroLayer::cellCount(engine::CellList*) { return static_cast<int>(_selection.cards().size()); }

engine::Size GASelectHeroLayer::cellSize(engine::CellList*) { return engine::Size(kCellSide, kCellSide); }

// Cells are recycled. The row is found again by its tag, so a reused cell doesn't get a second
// one, and card, tags and mask are set on each call because the row may still show another card.
engine::ListCell* GASelectHeroLayer::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  if (index < 0 || static_cast<std::size_t>(index) >= _selection.cards().size()) return cell;
  auto* row = dynamic_cast<GAHeroSelectCell*>(cell->childByTag(kRowTag));
  if (!row) {
    row = GAHeroSelectCell::make();
    if (!row) return cell;
    row->setInfo();
    cell->addChild(row, 0, kRowTag);
  }
  const int state = _selection.state(index);
  row->setCard(_selection.cards()[static_cast<std::size_t>(index)]);
  row->setMainTagVisible(state == GAHeroSelection::kInMain);
  row->setAuxTagVisible(state == GAHeroSelection::kInAux);
  row->setMaskVisible(_selection.ready() && state == GAHeroSelection::kFree);
  return cell;
}

void GASelectHeroLayer::touched(engine::CellList*, engine::ListCell* cell) {
  if (cell) touchCard(cell->index());
}

// Answers just for names whose target is this dialog; anything else gets an empty handler.
engine::ActionBinder::TapHandler GASelectHeroLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "onClickConfirm") return [this](engine::Node* sender) { onClickConfirm(sender); };
  if (name == "onClickClose") return [this](engine::Node* sender) { onClickClose(sender); };
  if (name == "onClickInibitor") return [this](engine::Node* sender) { onClickInibitor(sender); };
  return {};
}

bool GASelectHeroLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
