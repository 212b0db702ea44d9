/*
 * Loads one notice row from its layout and writes the notice text into the label bound by name
 * during loading.
 */
#include "social/WorldNoticeCell.h"

#include "base/LoadCCB.h"

WorldNoticeCell* WorldNoticeCell::make() {
  return dynamic_cast<WorldNoticeCell*>(loadCCB(kLayout, "WorldNoticeCell", WorldNoticeCellLoader::loader()));
}

WorldNoticeCell* WorldNoticeCell::create() { return engine::makeAutoreleased<WorldNoticeCell>(); }

WorldNoticeCell::WorldNoticeCell() { _members.add("_msgLabel", &_msgLabel); }

void WorldNoticeCell::setMsg(const std::string& text) {
  // The label is null until the layout binds it, and the text is then dropped.
  if (_msgLabel) setLabelText(_msgLabel, text);
}

bool WorldNoticeCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
