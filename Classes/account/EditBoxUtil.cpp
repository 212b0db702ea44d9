/*
 * Swaps a layout placeholder for a text field of the same geometry and sets up its look, touch
 * priority and listener.
 */
#include "account/EditBoxUtil.h"

#include "base/LayoutMembers.h"

namespace editbox_util {

engine::TextField* replacePlaceholder(engine::Node* placeholder, engine::Node* parent, int priority,
                                      engine::TextFieldListener* listener) {
  // Checked before anything is changed, so a failed binding leaves the layout as it was.
  if (!placeholder || !(parent || placeholder->parent())) {
    logBindingFailure();
    return nullptr;
  }
  // Both the parent and the geometry are read before the field is created, because creation takes
  // the placeholder out of its parent.
  if (!parent) parent = placeholder->parent();
  engine::Point position = placeholder->position();
  engine::Point anchor = placeholder->anchor();
  engine::Size size = placeholder->contentSize();
  engine::TextField* box = engine::TextField::create(size, placeholder);
  if (!box) return nullptr;
  box->setAnchor(anchor);
  box->setPosition(position);
  box->setFontSize(kFontSize);
  box->setFontColor(engine::Rgb::White);
  box->setReturnKey(engine::ReturnKey::Done);
  box->setTouchPriority(priority);
  box->setListener(listener);
  parent->addChild(box);
  return box;
}

}  // namespace editbox_util
