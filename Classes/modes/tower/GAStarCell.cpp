/*
 * Shows a number of stars and plays their timelines one after another, each ending starting the
 * next up to _needStar.
 */
#include "modes/tower/GAStarCell.h"

#include "base/LayoutMembers.h"
#include "base/LoadCCB.h"
#include "engine/layout/Timelines.h"

namespace {

constexpr int kStars = 3;

}  // namespace

GAStarCell* GAStarCell::make() {
  return dynamic_cast<GAStarCell*>(loadCCB(kLayout, "GAStarCell", GAStarCellLoader::loader()));
}

GAStarCell* GAStarCell::create() { return engine::makeAutoreleased<GAStarCell>(); }

void GAStarCell::setDisplayStar(int count) {
  if (count < 0 || count > kStars) return;
  // A count of 2 shows stars 1 and 2 and hides star 3.
  for (int k = 1; k <= kStars; ++k)
    if (engine::Node* star = nodeByTagPath(this, {k, 1})) star->setVisible(k <= count);
}

void GAStarCell::setDefaultAnim() {
  if (engine::Timelines* timelines = engine::Timelines::of(this)) timelines->run("Default Timeline");
}

void GAStarCell::setAnimFromTheFirst(int k) {
  engine::Timelines* timelines = engine::Timelines::of(this);
  if (!timelines) return;
  const std::string name = "star" + std::to_string(k);
  // Set before the run, and checked against the finished name so another timeline's end starts
  // nothing. With _needStar 2, "star1" leads to "star2", where 3 <= 2 fails.
  timelines->setCompletedCallback(this, [this, k, name] {
    engine::Timelines* done = engine::Timelines::of(this);
    if (done && done->lastCompleted() == name && k + 1 <= _needStar) setAnimFromTheFirst(k + 1);
  });
  timelines->run(name);
}
