/*
 * Registers its label under "_num" on construction, so that bindMember can fill the field before
 * setNum writes to it.
 */
#include "runtime/NumberCircle.h"

#include "base/StringUtil.h"

NumberCircle* NumberCircle::create() { return engine::makeAutoreleased<NumberCircle>(); }

NumberCircle::NumberCircle() { _members.add("_num", &_num); }

void NumberCircle::setNum(int n) {
  if (requireNode<engine::TextLabel>(_num)) _num->setText(itostr(n));
}

// Names aimed at another target are refused.
bool NumberCircle::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
