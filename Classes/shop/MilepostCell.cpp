/*
 * Shows one milestone per row by switching between pictures that are all present in the layout.
 * Loading collects the pictures once, and setTagVisible() can then be called again whenever the
 * row is reused.
 */
#include "shop/MilepostCell.h"

#include "base/LoadCCB.h"
#include "runtime/GameManager.h"

MilepostCell* MilepostCell::create() { return engine::makeAutoreleased<MilepostCell>(); }

MilepostCell::MilepostCell() {
  _members.add("_isFinishedTag", &_isFinishedTag);
  _members.add("_milepostParent", &_milepostParent);
}

MilepostCell* MilepostCell::createLayer() {
  return dynamic_cast<MilepostCell*>(loadCCB(kLayout, "MilepostCell", MilepostCellLoader::loader()));
}

void MilepostCell::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // Without the holder the picture list stays empty, and setTagVisible() only updates the mark.
  if (!requireNode<engine::Node>(_milepostParent)) return;
  _pictures.assign(_milepostParent->children().begin(), _milepostParent->children().end());
}

void MilepostCell::setTagVisible(int index) {
  for (engine::Node* picture : _pictures) picture->setVisible(picture->tag() == index);
  // Picture tags count from 0 but lock names from 1, so index 2 checks "milepost_3".
  const std::string lock = kLockPrefix + std::to_string(index + 1);
  const bool open = !GameManager::sharedGameManager()->checkFunctionIsLock(lock.c_str(), false);
  if (_isFinishedTag) _isFinishedTag->setVisible(open);
}

bool MilepostCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
