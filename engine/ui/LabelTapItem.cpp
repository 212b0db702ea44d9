/*
 * Wraps a label as the item's only managed child and copies its size to the item whenever the
 * label or its text is set here.
 */
#include "engine/ui/LabelTapItem.h"

#include "engine/ui/TextHolder.h"

namespace engine {

LabelTapItem* LabelTapItem::create(Node* label, RefCounted* target, Handler fn) {
  auto* item = makeAutoreleased<LabelTapItem>();
  if (!item) return nullptr;
  item->setLabel(label);
  item->setHandler(target, std::move(fn));
  return item;
}

void LabelTapItem::setLabel(Node* label) {
  if (label == _label) return;
  if (_label) removeChild(_label, true);
  _label = nullptr;
  if (!label) return;
  label->setAnchor(Point::Zero);
  label->setPosition(Point::Zero);
  addChild(label);  // refused (and logged) when it already has a parent
  // A refused label leaves _label null and the item's size as it was.
  if (label->parent() != this) return;
  _label = label;
  setContentSize(label->contentSize());
}

void LabelTapItem::setText(const std::string& text) {
  // The label is held as a plain Node, so its text interface is looked up at run time; a null
  // label gives null too.
  auto* holder = dynamic_cast<TextHolder*>(_label);
  if (!holder) return;
  holder->setText(text);
  setContentSize(_label->contentSize());
}

}  // namespace engine
