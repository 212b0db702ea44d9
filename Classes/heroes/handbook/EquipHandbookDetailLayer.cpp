/*
 * Fills one page with everything the tables tell about a piece of equipment, and refills the same
 * page when another piece is tapped. The layout binds the nodes by name, onLayoutLoaded then
 * builds the two tables and the tap delegates, and setCard does the rest: it looks up the row,
 * stores it as the current card and redraws each part from it. The target table's source reads the
 * list of targets back from this page, so that list has to be rebuilt before the table is
 * reloaded. Piece ids travel as node tags, with 0 for a material slot that has nothing to open.
 */
#include "heroes/handbook/EquipHandbookDetailLayer.h"

#include <algorithm>

#include "base/LoadCCB.h"
#include "base/TableUtil.h"
#include "base/ValueFormat.h"
#include "data/DBTableBase.h"
#include "data/EquipBookPrototype.h"
#include "data/EquipPassivePrototype.h"
#include "data/EquipPrototype.h"
#include "data/L10NPrototype.h"
#include "engine/base/Log.h"
#include "engine/layout/BuilderRegistry.h"
#include "engine/ui/PushButton.h"
#include "heroes/handbook/EquipHandbookCell.h"
#include "runtime/GameManager.h"

namespace {

constexpr int kTransition = 3;
constexpr int kInnerTag = 1;
constexpr int kFirstLabel = 1;
constexpr int kSecondLabel = 2;
constexpr int kActivePassive = 1;

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

// Without a cell or a piece nothing is touched. The tag set here is the id onClickEquipCell later
// passes to setCard.
void showPiece(EquipHandbookCell* cell, const EquipPrototype* piece) {
  if (!cell || !piece) return;
  cell->setTexture(piece->getIconTexture());
  cell->setRarity(true, piece->getRarity());
  cell->setTag(piece->getId());
}

}  // namespace

EquipHandbookDetailLayer* EquipHandbookDetailLayer::create() {
  return engine::makeAutoreleased<EquipHandbookDetailLayer>();
}

// The binding table stores the addresses of the fields, so the names have to match those in the
// layout; the loop gives _needEquip0 to _needEquip2 and _needEquipNode0 to _needEquipNode2.
EquipHandbookDetailLayer::EquipHandbookDetailLayer() {
  _targetSource.setOwner(this);
  _gotListSource.setOwner(this);
  _members.add("_titleName", &_titleName);
  _members.add("_currentEquip", &_currentEquip);
  for (int i = 0; i < kMaterialSlots; ++i) {
    _members.add("_needEquip" + std::to_string(i), &_needEquip[i]);
    _members.add("_needEquipNode" + std::to_string(i), &_needEquipNode[i]);
  }
  _members.add("_needEquipBackground", &_needEquipBackground);
  _members.add("_needEquipLabel", &_needEquipLabel);
  _members.add("_targetEquipLabel", &_targetEquipLabel);
  _members.add("_attributes", &_attributes);
  _members.add("_equipTargetTableviewNode", &_equipTargetTableviewNode);
  _members.add("_equipGotListTableviewNode", &_equipGotListTableviewNode);
}

engine::Scene* EquipHandbookDetailLayer::scene() {
  engine::Scene* scene = engine::Scene::create();
  // The page includes the piece cells.
  engine::BuilderRegistry& registry = engine::BuilderRegistry::shared();
  // The cell loader has to be registered before loadCCB reads the page; removing the name first
  // replaces any earlier entry. If the page cannot be loaded, the scene comes back without
  // children.
  registry.remove("EquipHandbookCell");
  registry.add("EquipHandbookCell", EquipHandbookCellLoader::loader());
  if (engine::Node* root = loadCCB(kLayout, "EquipHandbookDetailLayer", EquipHandbookDetailLayerLoader::loader()))
    scene->addChild(root);
  return scene;
}

// Puts a table over its placeholder: same parent, position and size. Without a holder or a parent
// the result is empty, which is why setCard tests each table before using it.
engine::Retained<engine::CellList> EquipHandbookDetailLayer::makeTable(engine::Node* holder, engine::CellSource* source,
                                                                       engine::CellListener* listener,
                                                                       bool horizontal) {
  if (!holder || !holder->parent()) return {};
  engine::Retained<engine::CellList> table(engine::CellList::create(source, holder->contentSize()));
  table->setDirection(horizontal ? engine::ScrollDirection::Horizontal : engine::ScrollDirection::Vertical);
  if (!horizontal) table->setFillOrder(engine::FillOrder::TopDown);
  table->setPosition(holder->position());
  table->setListener(listener);
  holder->parent()->addChild(table.get());
  table->reloadData();
  return table;
}

void EquipHandbookDetailLayer::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // The members are bound by now, and no card is set yet, so the target table's first load finds
  // no cells.
  _targetTable = makeTable(_equipTargetTableviewNode, &_targetSource, &_targetSource, true);
  _gotListTable = makeTable(_equipGotListTableviewNode, &_gotListSource, &_gotListSource, false);
  // Each delegate captures its slot number, but the piece to open comes from the tag of the tapped
  // cell.
  for (int i = 0; i < kMaterialSlots; ++i)
    if (_needEquip[i])
      _needEquip[i]->setClickDelegate([this, i](EquipHandbookCell* cell) { onClickEquipCell(cell, i); });
  // The piece shown cannot be tapped.
  engine::Node* frame = _currentEquip ? _currentEquip->childByTag(kInnerTag) : nullptr;
  // The button lies three levels below the cell, each level under tag 1; a missing level turns
  // into null and the steps below skip it.
  engine::Node* control = frame ? frame->childByTag(kInnerTag) : nullptr;
  showNode(control, false);
  if (auto* button = dynamic_cast<engine::PushButton*>(control ? control->childByTag(kInnerTag) : nullptr))
    button->setEnabled(false);
}

// The row is looked up before anything changes, so an unknown id leaves the previous piece on the
// page, complete.
void EquipHandbookDetailLayer::setCard(int id) {
  const EquipPrototype* piece = DBTableBase<EquipPrototype, int>::findByID(id);
  if (!piece) {
    engine::Log::logf(engine::LogLevel::Warn, "game", "EquipHandbookDetailLayer: no equipment row %d", id);
    return;
  }
  // Has to come first: the show methods below read _currentCard, and showMaterials uses it without
  // a null check.
  _currentCard = piece;
  setLabelText(_titleName, piece->getLocalizedName());
  // Rebuilds the targets that the target table counts and draws when it is reloaded further down.
  setCanCombineLIst();
  if (_currentEquip) {
    _currentEquip->setTexture(piece->getIconTexture());
    _currentEquip->setRarity(true, piece->getRarity());
  }
  showMaterials();
  showAttributes();
  showPassive();
  if (_targetTable) _targetTable->reloadData();
  _gotListSource.setEquipBookPrototype(DBTableBase<EquipBookPrototype, int>::findByID(id));
  if (_gotListTable) {
    // Loaded empty, it keeps its empty offset: it starts again at its first row.
    _gotListTable->reloadData();
    tableScrollToTop(_gotListTable.get(), false);
  }
  showNode(_targetEquipLabel, _canCombine.empty());
}

// Lays the materials out symmetrically: one goes in the middle slot, two in the outer slots, three
// in all of them, with a placeholder in each slot left over.
void EquipHandbookDetailLayer::showMaterials() {
  for (int i = 0; i < kMaterialSlots; ++i) {
    // Undoes what the previous piece left behind: placeholders hidden, cells shown and tags at 0,
    // so a slot not filled below ignores taps.
    showNode(_needEquipNode[i], false);
    showNode(_needEquip[i], true);
    if (_needEquip[i]) _needEquip[i]->setTag(0);
  }
  std::vector<const EquipPrototype*> materials;
  // An id without an equipment row is skipped and does not count: three ids with one unknown are
  // laid out as two materials.
  for (int id : _currentCard->combineMaterials)
    if (const EquipPrototype* m = DBTableBase<EquipPrototype, int>::findByID(id)) materials.push_back(m);
  // More than three: the first three show, and the rest of the page is filled all the same.
  if (materials.size() > kMaterialSlots) materials.resize(kMaterialSlots);
  const auto placeholder = [this](int slot) {
    showNode(_needEquip[slot], false);
    showNode(_needEquipNode[slot], true);
  };
  switch (materials.size()) {
    case 0:
      break;
    case 1:
      placeholder(0);
      placeholder(2);
      showPiece(_needEquip[1], materials[0]);
      break;
    case 2:
      placeholder(1);
      showPiece(_needEquip[0], materials[0]);
      showPiece(_needEquip[2], materials[1]);
      break;
    // Exactly three are left here, as longer lists were cut above.
    default:
      for (int i = 0; i < kMaterialSlots; ++i) showPiece(_needEquip[i], materials[static_cast<std::size_t>(i)]);
  }
  // The background and the label exclude each other: the label stands in when there is nothing to
  // combine from.
  showNode(_needEquipBackground, !materials.empty());
  showNode(_needEquipLabel, materials.empty());
}

// Writes line k into the row tagged k. With two lines, rows 1 and 2 show and the others are
// hidden; lines beyond the last row are not shown.
void EquipHandbookDetailLayer::showAttributes() {
  if (!_attributes) return;
  const std::vector<std::string> lines = _currentCard->attributes.getAttributes(false);
  const int rows = static_cast<int>(_attributes->children().size()) - 1;  // the last child is the passive
  for (int k = 1; k <= rows; ++k) {
    engine::Node* row = _attributes->childByTag(k);
    if (!row) continue;
    const bool has = static_cast<std::size_t>(k) <= lines.size();
    row->setVisible(has);
    if (!has) continue;
    const std::string& line = lines[static_cast<std::size_t>(k - 1)];
    // A line "a#b" puts "a" in the first label and "b" in the second. Without a '#', substr takes
    // the whole line and the second label is emptied, which clears the text of the previous piece.
    const std::size_t hash = line.find('#');
    setLabelText(row->childByTag(kFirstLabel), line.substr(0, hash));
    setLabelText(row->childByTag(kSecondLabel), hash == std::string::npos ? std::string() : line.substr(hash + 1));
  }
}

void EquipHandbookDetailLayer::showPassive() {
  if (!_attributes) return;
  // The passive's row is tagged with the child count: among five children, tags 1 to 4 are
  // attributes and tag 5 is the passive. Adding a child to the layout node shifts both this tag
  // and the row count in showAttributes.
  engine::Node* row = _attributes->childByTag(static_cast<int>(_attributes->children().size()));
  if (!row) return;
  const int passive = _currentCard->passiveID;
  row->setVisible(passive != 0);
  std::string text;
  if (passive != 0) {
    const EquipPassivePrototype* p = DBTableBase<EquipPassivePrototype, int>::findByID(passive);
    if (p && p->type == kActivePassive) {
      text = localizedString("equipattr_" + p->field);
      const std::string value = " +" + formatEquipAttributeValue(p->field, p->basepar);
      // The value takes the place of the first '#', or goes at the end if there is none: with a
      // value of 5, "a#b" becomes "a +5b" and "a" becomes "a +5".
      const std::size_t hash = text.find('#');
      if (hash == std::string::npos)
        text += value;
      else
        text.replace(hash, 1, value);
    } else {
      // Any other type, and an id without a row, takes its text from a key made of the id: passive
      // 12 reads "equipunactive12".
      text = localizedString("equipunactive" + std::to_string(passive));
    }
  }
  setLabelText(row->childByTag(kFirstLabel), text);
}

// Clears first, so targets of the previous piece never remain. Ids without a row are dropped,
// which keeps null out of the list that the sort and the target cells dereference.
void EquipHandbookDetailLayer::setCanCombineLIst() {
  _canCombine.clear();
  if (!_currentCard) return;
  for (int id : _currentCard->combineTargets)
    if (const EquipPrototype* t = DBTableBase<EquipPrototype, int>::findByID(id)) _canCombine.push_back(t);
  // Highest rarity first; std::sort is not stable, so pieces of equal rarity may come in any
  // order.
  std::sort(_canCombine.begin(), _canCombine.end(),
            [](const EquipPrototype* a, const EquipPrototype* b) { return a->getRarity() > b->getRarity(); });
}

// Tag 0 marks a slot without a piece.
void EquipHandbookDetailLayer::onClickEquipCell(EquipHandbookCell* cell, int) {
  if (cell && cell->tag() != 0) setCard(cell->tag());
}

void EquipHandbookDetailLayer::homeClicked(engine::Node*) {
  GameManager::sharedGameManager()->replaceRootSceneWithID(kSceneMainMenu, kTransition);
}

void EquipHandbookDetailLayer::closeClicked(engine::Node*) { GameManager::sharedGameManager()->popScene(kTransition); }

engine::ActionBinder::TapHandler EquipHandbookDetailLayer::bindTap(engine::RefCounted* target,
                                                                   const std::string& name) {
  // Only names addressed to this page are answered; others get an empty handler.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "homeClicked") return [this](engine::Node* sender) { homeClicked(sender); };
  if (name == "closeClicked") return [this](engine::Node* sender) { closeClicked(sender); };
  return {};
}

bool EquipHandbookDetailLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
