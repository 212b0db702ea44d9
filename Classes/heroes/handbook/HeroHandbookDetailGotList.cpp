/*
 * Draws one where-to-get row and reacts to its button. A list source calls fillCell, which reuses
 * or builds the row, and the fill callback hands it a table row through setType and then a pair
 * index through setLabel. The index and kind are kept, and onClickEnterMap reads the same pair
 * again through pairOf, so the table row must still be alive at the tap. A tap tests the entry
 * conditions anew instead of relying on the colour drawn earlier.
 */
#include "heroes/handbook/HeroHandbookDetailGotList.h"

#include "base/LoadCCB.h"
#include "base/StringUtil.h"
#include "data/CardCategoryPrototype.h"
#include "data/DBTableBase.h"
#include "data/EquipBookPrototype.h"
#include "data/L10NPrototype.h"
#include "data/MapPrototype.h"
#include "data/User.h"
#include "engine/scene/Stage.h"
#include "engine/ui/ListCell.h"
#include "heroes/handbook/HandbookNames.h"
#include "modes/maps/RegionMapScene.h"
#include "runtime/GameManager.h"
#include "runtime/HintDialog.h"

namespace {

constexpr int kContentTag = 1;
constexpr int kTextWay = 1;
constexpr int kDropMapWay = 2;
constexpr int kFoundMapWay = 3;
constexpr int kFullStars = 3;
constexpr int kTransition = 3;
constexpr int kTutorialAbove = 10;
const engine::Rgb kPlain{0, 0, 0};
const engine::Rgb kOpen{0, 125, 0};
const engine::Rgb kClosed{125, 0, 0};

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

// Does nothing when no scene is running or the dialog cannot be made, so callers can return right
// after it.
void hint(const char* key) {
  engine::Scene* running = engine::Stage::shared().running();
  HintDialog* dialog = running ? HintDialog::make(localizedString(key)) : nullptr;
  if (!dialog) return;
  running->addChild(dialog);
  dialog->show();
}

}  // namespace

HeroHandbookDetailGotList* HeroHandbookDetailGotList::create() {
  return engine::makeAutoreleased<HeroHandbookDetailGotList>();
}

HeroHandbookDetailGotList::HeroHandbookDetailGotList() {
  _members.add("_messageLabel", &_messageLabel);
  _members.add("_enterMapButton", &_enterMapButton);
  _members.add("_enterButtonLabel", &_enterButtonLabel);
  _members.add("_hasSprite", &_hasSprite);
}

HeroHandbookDetailGotList* HeroHandbookDetailGotList::createLayer() {
  return dynamic_cast<HeroHandbookDetailGotList*>(
      loadCCB(kLayout, "HeroesHandbookDetailGotList", HeroHandbookDetailGotListLoader::loader()));
}

engine::ListCell* HeroHandbookDetailGotList::fillCell(engine::CellList* list, float scale,
                                                      const std::function<void(HeroHandbookDetailGotList*)>& fill) {
  engine::ListCell* cell = list->dequeueCell();
  if (!cell) cell = engine::ListCell::create();
  // A reused cell still carries its row under kContentTag, so a layout is loaded just for cells
  // that lack one.
  auto* row = dynamic_cast<HeroHandbookDetailGotList*>(cell->childByTag(kContentTag));
  if (!row) {
    row = createLayer();
    if (!row) return cell;
    cell->addChild(row, 0, kContentTag);
  }
  cell->setScale(scale);
  fill(row);
  return cell;
}

bool HeroHandbookDetailGotList::isEnterable(int map) {
  const User* user = User::Self();
  return user->mapId <= 0 && user->hasPassedPreCondForMap(map) && user->hasMetLvCondForMap(map);
}

// Bounds are checked before reading, and way and value stay untouched on failure; an index equal
// to the pair count already fails.
bool HeroHandbookDetailGotList::pairOf(bool hero, int index, int& way, int& value) const {
  if (index < 0) return false;
  const auto i = static_cast<std::size_t>(index);
  if (hero) {
    if (!_heroRow || i >= _heroRow->dropWays.size()) return false;
    way = _heroRow->dropWays[i].first;
    value = _heroRow->dropWays[i].second;
    return true;
  }
  if (!_equipRow || i >= _equipRow->dropWays.size()) return false;
  way = _equipRow->dropWays[i].first;
  value = _equipRow->dropWays[i].second;
  return true;
}

void HeroHandbookDetailGotList::setLabel(const std::string& kind, int index) {
  const bool hero = kind == kHero;
  _index = index;
  int way = 0;
  int value = 0;
  if (pairOf(hero, index, way, value)) {
    // The text key is built from the value: 5 gives handbook5 for a hero and equipbook5 for
    // equipment. The map parts are hidden because a reused row may still show them.
    if (way == kTextWay) {
      setLabelText(_messageLabel, localizedString((hero ? "handbook" : "equipbook") + std::to_string(value)));
      if (_messageLabel) _messageLabel->setColor(kPlain);
      showNode(_hasSprite, false);
      showNode(_enterButtonLabel, false);
      showNode(_enterMapButton, false);
    } else if (way == kDropMapWay || way == kFoundMapWay) {
      showMap(hero, way, value);
    }
  }
  // Kept for the tap, which gets no kind and uses this flag to choose between the two table rows.
  if (hero) _isHero = true;
}

void HeroHandbookDetailGotList::showMap(bool hero, int way, int map) {
  // Stars count only for the drop way, so a found-way map keeps its button even at three stars.
  const bool cleared = way == kDropMapWay && User::Self()->getLevelStars(map) == kFullStars;
  showNode(_hasSprite, cleared);
  showNode(_enterMapButton, !cleared);
  showNode(_enterButtonLabel, !cleared);
  // A cleared map is green whether or not it can be entered now; others follow isEnterable.
  if (_messageLabel) _messageLabel->setColor(cleared || isEnterable(map) ? kOpen : kClosed);
  const char* key = way == kDropMapWay ? (hero ? "handbook3" : "equipbook3") : (hero ? "handbook2" : "equipbook2");
  // Map 7 takes its name from the key mapname7.
  setLabelText(_messageLabel, replaceFirstHash(localizedString(key), localizedString("mapname" + std::to_string(map))));
}

void HeroHandbookDetailGotList::setCanUse(bool canUse) {
  if (_enterMapButton) _enterMapButton->setEnabled(canUse);
}

// The conditions of isEnterable are tested one by one in the same order, so the player gets the
// hint for the first one that fails.
void HeroHandbookDetailGotList::onClickEnterMap(engine::Node*) {
  int way = 0;
  int map = 0;
  if (!pairOf(_isHero, _index, way, map)) return;
  const User* user = User::Self();
  if (user->mapId >= 1) return hint("error47");
  if (!user->hasPassedPreCondForMap(map)) return hint("error48");
  if (!user->hasMetLvCondForMap(map)) return hint("error49");
  GameManager* manager = GameManager::sharedGameManager();
  if (GameManager::isChallengeAreaMap(map)) {
    manager->selectMap(map);
    manager->replaceSceneWithID(kSceneExplore, kTransition);
    return;
  }
  if (!GameManager::isPveMap(map)) return;
  const MapPrototype* row = DBTableBase<MapPrototype, int>::findByID(map);
  if (!row) return;
  // The region is selected before the world map scene is requested, and its dialog is then added
  // to that new scene.
  manager->selectRegion(row->regionID);
  engine::Scene* world = manager->replaceSceneWithID(kSceneWorldMap, kTransition);
  if (!world) return;
  RegionMapScene* dialog = RegionMapScene::createLayer(row->regionID);
  if (!dialog) return;
  world->addChild(dialog);
  // Set before show so the callback is in place when the dialog appears. It captures nothing of
  // this row, whose scene has just been replaced.
  dialog->setOnDisplayDelegate([](DialogLayer* shown) {
    GameManager::sharedGameManager()->launchTutorialFromUI(handbook_tutorial::kConfirmRegion, shown->parent(),
                                                           shown->z() + kTutorialAbove);
  });
  dialog->show();
  dialog->make(map);
  dialog->setRadioButton(map);
}

engine::ActionBinder::TapHandler HeroHandbookDetailGotList::bindTap(engine::RefCounted* target,
                                                                    const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "onClickEnterMap") return {};
  return [this](engine::Node* sender) { onClickEnterMap(sender); };
}

bool HeroHandbookDetailGotList::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
