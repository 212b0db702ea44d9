/*
 * Loads the help text layer and places its text node by the node's own height.
 */
#include "shop/LuckyRollerHelpText.h"

#include "base/LoadCCB.h"

LuckyRollerHelpText* LuckyRollerHelpText::make() {
  return dynamic_cast<LuckyRollerHelpText*>(
      loadCCB(kLayout, "LuckyRollerHelpText", LuckyRollerHelpTextLoader::loader()));
}

LuckyRollerHelpText* LuckyRollerHelpText::create() { return engine::makeAutoreleased<LuckyRollerHelpText>(); }

LuckyRollerHelpText::LuckyRollerHelpText() { _members.add("_text", &_text); }

// Moves the node up by its height and returns that height: 300 puts it at (0, 300) and returns
// 300. Without a bound text the result is 0.
float LuckyRollerHelpText::setString() {
  if (!_text) return 0;
  const float height = _text->contentSize().height;
  _text->setPosition(engine::Point(0, height));
  return height;
}

bool LuckyRollerHelpText::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
