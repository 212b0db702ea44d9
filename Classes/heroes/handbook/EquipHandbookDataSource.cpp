/*
 * Sorts the ids of the equipment handbook table by type into four lists, once at construction, and
 * feeds the selected list to the grid as reusable cells. Each filled cell carries its equipment id
 * as its tag. A tap on the icon's button and a touch on the cell both read that tag, push the
 * detail page and hand it the id. Changing the filter does not redraw anything: the caller has to
 * reload the grid.
 */
#include "heroes/handbook/EquipHandbookDataSource.h"

#include "data/DBTableBase.h"
#include "data/EquipBookPrototype.h"
#include "data/EquipPrototype.h"
#include "data/User.h"
#include "engine/ui/ListCell.h"
#include "heroes/handbook/EquipHandbookCell.h"
#include "heroes/handbook/EquipHandbookDetailLayer.h"
#include "runtime/GameManager.h"

namespace {

constexpr int kContentTag = 1;

// An empty scene, or a first child of another class, ends the call before any card is set.
void openPage(int id) {
  engine::Scene* scene = GameManager::sharedGameManager()->pushSceneWithID(kSceneEquipHandbookDetail, 0);
  if (!scene || scene->children().empty()) return;
  if (auto* page = dynamic_cast<EquipHandbookDetailLayer*>(scene->children().front())) page->setCard(id);
}

}  // namespace

EquipHandbookDataSource::EquipHandbookDataSource() {
  // The row keeps the file's type, 1 to 4.
  using Table = DBTableBase<EquipBookPrototype, int>;
  for (auto it = Table::begin(); it != Table::end(); ++it) {
    // Type 3 goes to _lists[2]; a type outside 1 to 4 would index past the array and is left out.
    const int type = it->second.type;
    if (type >= 1 && type <= 4) _lists[static_cast<std::size_t>(type - 1)].push_back(it->first);
  }
}

// A value outside 0 to 3 keeps the current list, so _filter stays a valid index for selected().
void EquipHandbookDataSource::setFilter(EEquipFilters::Enum filter) {
  if (filter >= EEquipFilters::Type1 && filter <= EEquipFilters::Type4) _filter = filter;
}

int EquipHandbookDataSource::cellCount(engine::CellList*) { return static_cast<int>(selected().size()); }

engine::Size EquipHandbookDataSource::cellSize(engine::CellList*) { return {kCellSide, kCellSide}; }

engine::ListCell* EquipHandbookDataSource::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  if (index < 0 || static_cast<std::size_t>(index) >= selected().size()) return cell;
  const int id = selected()[static_cast<std::size_t>(index)];
  auto* content = dynamic_cast<EquipHandbookCell*>(cell->childByTag(kContentTag));
  // A reused cell still has its content under kContentTag, so the layout is loaded and the
  // delegate set once per cell.
  if (!content) {
    content = EquipHandbookCell::createLayer();
    if (!content) return cell;
    content->setScale(kCellScale);
    // The icon's button takes the finger before the grid does: it opens the page of the cell it sits in.
    content->setClickDelegate([](EquipHandbookCell* clicked) {
      if (engine::Node* holder = clicked->parent()) openPage(holder->tag());
    });
    cell->addChild(content, 0, kContentTag);
  }
  // Set on reused cells too: both tap paths read the id from here, and an old tag would open the
  // previous piece.
  cell->setTag(id);
  const EquipPrototype* piece = DBTableBase<EquipPrototype, int>::findByID(id);
  if (piece) content->setTexture(piece->getIconTexture());
  content->setRarity(User::Self()->hasEquipOwned(id), piece ? piece->getRarity() : ERarity::None);
  return cell;
}

void EquipHandbookDataSource::touched(engine::CellList*, engine::ListCell* cell) {
  if (cell) openPage(cell->tag());
}
