/*
 * Sorts the handbook table's ids into four lists once, at construction, and serves the list picked
 * by setFilter as grid cells. cellAt stores the id as the cell's tag, and touched reads that tag
 * to open the page for the same id, so the two must agree.
 */
#include "heroes/handbook/HeroHandbookDataSource.h"

#include "data/CardCategoryPrototype.h"
#include "data/DBTableBase.h"
#include "data/HeroPrototype.h"
#include "data/User.h"
#include "engine/ui/ListCell.h"
#include "heroes/handbook/HeroHandbookCell.h"
#include "heroes/handbook/HeroHandbookDetailLayer.h"
#include "runtime/GameManager.h"

namespace {

constexpr int kContentTag = 1;
constexpr int kGreenRank = 11;  // a type's green hero is type × 100 + 11

}  // namespace

HeroHandbookDataSource::HeroHandbookDataSource() {
  using Table = DBTableBase<CardCategoryPrototype, int>;
  for (auto it = Table::begin(); it != Table::end(); ++it) {
    _lists[0].push_back(it->first);
    const int type = it->second.type;
    // A type of 2 puts the id in lists 0 and 2; a type outside 1 to 3 leaves it in list 0 alone.
    if (type >= 1 && type <= 3) _lists[static_cast<std::size_t>(type)].push_back(it->first);
  }
}

// Values outside All to Type3 are ignored, which keeps _filter a valid index into _lists.
void HeroHandbookDataSource::setFilter(ECardFilters::Enum filter) {
  if (filter >= ECardFilters::All && filter <= ECardFilters::Type3) _filter = filter;
}

int HeroHandbookDataSource::cellCount(engine::CellList*) { return static_cast<int>(selected().size()); }

engine::Size HeroHandbookDataSource::cellSize(engine::CellList*) { return {kCellSide, kCellSide}; }

engine::ListCell* HeroHandbookDataSource::cellAt(engine::CellList* list, int index) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  if (index < 0 || static_cast<std::size_t>(index) >= selected().size()) return cell;
  const int id = selected()[static_cast<std::size_t>(index)];
  auto* content = dynamic_cast<HeroHandbookCell*>(cell->childByTag(kContentTag));
  if (!content) {
    content = HeroHandbookCell::createLayer();
    if (!content) return cell;
    cell->addChild(content, 0, kContentTag);
  }
  cell->setTag(id);
  const CardCategoryPrototype* row = DBTableBase<CardCategoryPrototype, int>::findByID(id);
  // With config 12 the portrait comes from hero 12 × 100 + 11 = 1211; without a row the id itself
  // is the type.
  const int type = row ? row->config : id;
  if (const HeroPrototype* hero = DBTableBase<HeroPrototype, int>::findByID(type * 100 + kGreenRank))
    content->setTexture(hero->getIconTexture());
  content->setRarity(User::Self()->getBestRarityOfCard(type));
  return cell;
}

void HeroHandbookDataSource::touched(engine::CellList*, engine::ListCell* cell) {
  if (!cell) return;
  const int id = cell->tag();
  engine::Scene* scene = GameManager::sharedGameManager()->pushSceneWithID(kSceneHeroHandbookDetail, 0);
  // The page is expected as the scene's first child.
  if (!scene || scene->children().empty()) return;
  if (auto* page = dynamic_cast<HeroHandbookDetailLayer*>(scene->children().front())) page->setCardCategory(id);
}
