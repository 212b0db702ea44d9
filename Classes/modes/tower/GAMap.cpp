/*
 * Draws the player's progress on the tower map and turns a tap on a cell into a choice of level.
 * Loading the layout fills _cells in child order, so check point n is _cells[n - 1], and the
 * drawing methods rely on that list. setAnimation and setCurrentProgressCpAndGetStarCount both
 * read GeocentricAdventureScene::s_isEnter, and the second clears it, so on entering setAnimation
 * has to run first to see it set.
 */
#include "modes/tower/GAMap.h"

#include <cstdio>

#include "base/LoadCCB.h"
#include "data/ReadJsonValue.h"
#include "engine/layout/Timelines.h"
#include "modes/tower/GAMapCell.h"
#include "modes/tower/GeocentricAdventureScene.h"

GAMap* GAMap::make() { return dynamic_cast<GAMap*>(loadCCB(kLayout, "GAMap", GAMapLoader::loader())); }

GAMap* GAMap::create() { return engine::makeAutoreleased<GAMap>(); }

void GAMap::onLayoutLoaded(engine::Node* root, engine::NodeBuilder*) {
  if (root != this) return;
  _cells.clear();
  engine::Node* holder = childByTag(1);
  if (!holder) return;
  for (engine::Node* child : holder->children()) {
    auto* cell = dynamic_cast<GAMapCell*>(child);
    if (!cell) continue;
    _cells.push_back(cell);
    // The tag is the 1-based check point, which onClickMapCell reads back.
    cell->setTag(static_cast<int>(_cells.size()));
    cell->setClickDelegate([this](GAMapCell* clicked) { onClickMapCell(clicked); });
  }
}

GAMapCell* GAMap::cellOf(int checkPoint) const {
  if (checkPoint < 1 || checkPoint > static_cast<int>(_cells.size())) return nullptr;
  return _cells[static_cast<std::size_t>(checkPoint - 1)];
}

std::string GAMap::pathTimeline(int checkPoint) {
  char name[16];
  std::snprintf(name, sizeof name, "L%02d-%02d", checkPoint - 1, checkPoint);
  return name;
}

void GAMap::onClickMapCell(GAMapCell* cell) {
  if (!cell) return;
  const int tag = cell->tag();
  // Cell 1 never chooses a level; with _currentCheckPoint at 5, cells 2 to 5 do.
  if (tag >= 2 && tag <= GeocentricAdventureScene::_currentCheckPoint) GeocentricAdventureScene::setLevel(tag);
}

void GAMap::setMapCells() {
  for (std::size_t i = 0; i < _cells.size(); ++i) {
    _cells[i]->setCheckPoint(static_cast<int>(i) + 1);
    _cells[i]->setStarVisible(i != 0 && i + 1 != _cells.size());
  }
}

void GAMap::setProgressLocked(int checkPoint) {
  for (std::size_t i = 0; i < _cells.size(); ++i) _cells[i]->setLockState(static_cast<int>(i) + 1 > checkPoint);
}

void GAMap::highlight(int checkPoint, bool on) {
  if (GAMapCell* cell = cellOf(checkPoint)) {
    cell->setFXState(on);
    cell->setButtonNormalState(on);
  }
}

void GAMap::setAnimation(int checkPoint) {
  engine::Timelines* timelines = engine::Timelines::of(this);
  if (!timelines) return;
  const std::string name = checkPoint < 2 ? pathTimeline(2) : pathTimeline(checkPoint);
  if (GeocentricAdventureScene::s_isEnter) {
    // On entering, setCurrentProgressCpAndGetStarCount sets the highlight at once, so no callback
    // may move it later.
    timelines->setCompletedCallback(this, nullptr);
  } else if (checkPoint < 2) {
    timelines->setCompletedCallback(this, [this] { highlight(1, true); });
  } else {
    timelines->setCompletedCallback(this, [this, checkPoint] {
      highlight(1, false);
      highlight(checkPoint, true);
    });
  }
  if (timelines->has(name)) timelines->run(name);
}

int GAMap::setCurrentProgressCpAndGetStarCount(int checkPoint) {
  const bool entering = GeocentricAdventureScene::s_isEnter;
  int stars = 0;
  // Check points 1 and 17 carry no stars. For check point 5, cells 2, 3 and 4 add their scores and
  // cell 5 is only cleared.
  for (int c = 2; c < kCells && c <= checkPoint; ++c) {
    GAMapCell* cell = cellOf(c);
    if (!cell) break;
    cell->setFXState(false);
    cell->setButtonNormalState(false);
    cell->setDisplayStar(0);
    if (c == checkPoint) break;
    const int score = readJsonValue("score", GeocentricAdventureScene::floorOf(c), 0);
    // Outside of entering, the floor just before the check point animates its stars; the earlier
    // ones show theirs at once.
    if (!entering && c == checkPoint - 1)
      cell->setPlayAnimation(score);
    else
      cell->setDisplayStar(score);
    stars += score;
  }
  if (entering) {
    if (checkPoint > 1) highlight(1, false);
    highlight(checkPoint, true);
  } else if (checkPoint == 1) {
    highlight(1, true);
    // At check point 1 the loop above did not run, so marks left on later cells are cleared here.
    for (int c = 2; c <= kCells; ++c) {
      highlight(c, false);
      if (c < kCells)
        if (GAMapCell* cell = cellOf(c)) cell->setDisplayStar(0);
    }
  }
  GeocentricAdventureScene::s_isEnter = false;
  return stars;
}
