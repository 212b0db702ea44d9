/*
 * Shows one of up to three child images according to the item's enabled and selected state. The
 * setters go through replace, which swaps the child and refreshes visibility; state changes update
 * TapItem first, because showState reads the state back from it.
 */
#include "engine/ui/ImageTapItem.h"

namespace engine {

ImageTapItem* ImageTapItem::create() { return makeAutoreleased<ImageTapItem>(); }

ImageTapItem* ImageTapItem::create(Node* normal, Node* selected, Node* disabled, RefCounted* target, Handler fn) {
  ImageTapItem* item = create();
  if (!item) return nullptr;
  item->setNormalImage(normal);
  item->setSelectedImage(selected);
  item->setDisabledImage(disabled);
  item->setHandler(target, std::move(fn));
  return item;
}

// slot refers to one of the three member pointers, so the old child can be detached and its
// pointer cleared in one place.
void ImageTapItem::replace(Node*& slot, Node* image) {
  if (slot == image) return;
  if (slot) removeChild(slot, true);
  slot = nullptr;
  if (image) {
    image->setAnchor(Point::Zero);
    image->setPosition(Point::Zero);
    addChild(image);  // refused (and logged) when it already has a parent
    // The slot is filled only if the child was really taken, so it never points at a node that
    // belongs to another parent.
    if (image->parent() == this) slot = image;
  }
  showState();
}

void ImageTapItem::setNormalImage(Node* image) {
  replace(_normal, image);
  // An image without area leaves the item's current size, so it does not shrink to nothing.
  if (_normal && _normal->contentSize().hasArea()) setContentSize(_normal->contentSize());
}

void ImageTapItem::setSelectedImage(Node* image) { replace(_selectedImage, image); }

void ImageTapItem::setDisabledImage(Node* image) { replace(_disabled, image); }

void ImageTapItem::setEnabled(bool enabled) {
  TapItem::setEnabled(enabled);
  showState();
}

void ImageTapItem::selected() {
  TapItem::selected();
  showState();
}

void ImageTapItem::unselected() {
  TapItem::unselected();
  showState();
}

void ImageTapItem::showState() {
  // The normal image stands in for a state without its own image.
  Node* shown = _normal;
  // Disabled wins over selected: the selected image needs an enabled item.
  if (!isEnabled() && _disabled) shown = _disabled;
  if (isEnabled() && isSelected() && _selectedImage) shown = _selectedImage;
  for (Node* image : {_normal, _selectedImage, _disabled})
    if (image) image->setVisible(image == shown);
}

}  // namespace engine
