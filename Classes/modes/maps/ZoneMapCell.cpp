/*
 * Shows one map's button on the region screen and passes its tap back to that screen. The label
 * text saved in onLayoutLoaded is the prefix updateUI needs, so the layout has to be loaded before
 * the first updateUI. That call also stores the map id and the screen that levelClicked uses.
 */
#include "modes/maps/ZoneMapCell.h"

#include "data/DBTableBase.h"
#include "data/MapPrototype.h"
#include "data/User.h"
#include "engine/ui/TextLabel.h"
#include "modes/maps/RegionMapScene.h"
#include "runtime/GameManager.h"
#include "runtime/RatingStar.h"

namespace {

constexpr int kFirstRegionOffset = 5;  // region 1 opens with the tutorial maps

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

ZoneMapCell* ZoneMapCell::create() { return engine::makeAutoreleased<ZoneMapCell>(); }

ZoneMapCell::ZoneMapCell() {
  _members.add("_newLabel", &_newLabel);
  _members.add("_lockLabel", &_lockLabel);
  _members.add("_id", &_id);
  _members.add("_unlockLevelLabel", &_unlockLevelLabel);
  _members.add("_stars", &_stars);
  _members.add("_levelButton", &_levelButton);
}

void ZoneMapCell::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // Kept because updateUI overwrites the label; appending to the label's current text would pile
  // up numbers on each redraw.
  if (auto* label = dynamic_cast<engine::TextLabel*>(_unlockLevelLabel)) _unlockLevelText = label->text();
}

// Takes the region's hundreds off the id: map 203 in region 2 gives 3, and map 106 in region 1
// gives 106 - 100 - 5 = 1.
int ZoneMapCell::numberInRegion(int map) {
  const int region = GameManager::inferRegionIdFromMapId(map);
  return map - region * 100 - (region == 1 ? kFirstRegionOffset : 0);
}

void ZoneMapCell::updateUI(int map, RegionMapScene* regionScreen) {
  _map = map;
  _regionScreen = regionScreen;
  const User* user = User::Self();
  const bool open = user->hasAccessToMap(map);
  const bool played = user->hasPlayedMap(map);
  setLabelText(_id, std::to_string(numberInRegion(map)));
  showNode(_lockLabel, !open);
  const MapPrototype* row = DBTableBase<MapPrototype, int>::findByID(map);
  setLabelText(_unlockLevelLabel, _unlockLevelText + (row ? std::to_string(row->lvRule) : std::string()));
  // The level hint appears just when the level is what is missing: a closed map whose precondition
  // is not passed shows the lock without it.
  showNode(_unlockLevelLabel, !open && user->hasPassedPreCondForMap(map) && !user->hasMetLvCondForMap(map));
  if (_stars) {
    // The rating is set even for an unplayed map, where the stars stay hidden and the new label
    // shows if the map is open.
    _stars->setRating(user->getLevelStars(map), false, nullptr);
    _stars->setVisible(played);
  }
  showNode(_newLabel, open && !played);
}

void ZoneMapCell::setButtonEnabled(bool flag) {
  if (_levelButton) _levelButton->setEnabled(flag);
}

void ZoneMapCell::levelClicked(engine::Node*) {
  // The screen pointer is null until updateUI, and a tap then does nothing.
  if (_regionScreen) _regionScreen->mapClicked(_map);
}

engine::ActionBinder::TapHandler ZoneMapCell::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "levelClicked") return [this](engine::Node* sender) { levelClicked(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler ZoneMapCell::bindButton(engine::RefCounted* target, const std::string& name) {
  TapHandler tap = bindTap(target, name);
  if (!tap) return {};
  return [tap](engine::Node* sender, int) { tap(sender); };
}

bool ZoneMapCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
