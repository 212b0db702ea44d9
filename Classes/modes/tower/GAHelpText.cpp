/*
 * Builds the rules label from its layout and measures it: the constructor registers _text,
 * bindMember fills it as the layout loads, and only after that can setString place the label and
 * return its height.
 */
#include "modes/tower/GAHelpText.h"

#include "base/LoadCCB.h"

GAHelpText* GAHelpText::make() {
  return dynamic_cast<GAHelpText*>(loadCCB(kLayout, "GAHelpText", GAHelpTextLoader::loader()));
}

GAHelpText* GAHelpText::create() { return engine::makeAutoreleased<GAHelpText>(); }

GAHelpText::GAHelpText() { _members.add("_text", &_text); }

float GAHelpText::setString() {
  if (!_text) return 0;
  const float height = _text->contentSize().height;
  _text->setPosition(engine::Point(0, height));
  return height;
}

bool GAHelpText::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
