/*
 * Shows one hero's icon and the number of fates in its comma-separated text.
 */
#include "battle/BattleFateStartLeftCell.h"

BattleFateStartLeftCell* BattleFateStartLeftCell::create() {
  return engine::makeAutoreleased<BattleFateStartLeftCell>();
}

BattleFateStartLeftCell::BattleFateStartLeftCell() { _members.add("_icon", &_icon); }

int BattleFateStartLeftCell::fateCount(const std::string& fates) {
  int count = 0;
  std::size_t start = 0;
  while (start <= fates.size()) {
    std::size_t comma = fates.find(',', start);
    std::size_t end = comma == std::string::npos ? fates.size() : comma;
    // A piece counts only if it has at least one character: "5,,7," gives 2, as the gap between
    // the commas and the empty end after the last one add nothing.
    if (end > start) ++count;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return count;
}

void BattleFateStartLeftCell::setCard(int heroId, int skinId, const std::string& fates) {
  if (_icon) _icon->setCard(heroId, skinId);
  // The count is written even when no icon was bound.
  setLabelText(nodeByTagPath(this, {1, 1}), std::to_string(fateCount(fates)));
}

bool BattleFateStartLeftCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
