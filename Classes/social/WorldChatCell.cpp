/*
 * Loads a chat row from its layout and writes one message into the bound labels, of which a
 * missing one is skipped.
 */
#include "social/WorldChatCell.h"

#include "base/LoadCCB.h"
#include "runtime/UIUtil.h"

WorldChatCell* WorldChatCell::make() {
  return dynamic_cast<WorldChatCell*>(loadCCB(kLayout, "WorldChatCell", WorldChatCellLoader::loader()));
}

WorldChatCell* WorldChatCell::create() { return engine::makeAutoreleased<WorldChatCell>(); }

WorldChatCell::WorldChatCell() {
  _members.add("_nameLabel", &_nameLabel);
  _members.add("_msgLabel", &_msgLabel);
  _members.add("_dateLabel", &_dateLabel);
}

// A null line leaves the previous text in place. The age is worked out here, so it stays as it is
// until the row is filled again.
void WorldChatCell::setMsg(const WorldMessage* line) {
  if (!line) return;
  if (_nameLabel) {
    _nameLabel->setColor(engine::Rgb{0, 255, 0});
    setLabelText(_nameLabel, line->fromName);
  }
  if (_msgLabel) setLabelText(_msgLabel, line->message);
  if (_dateLabel) setLabelText(_dateLabel, UIUtil::getTimeInterval(line->date));
}

bool WorldChatCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
