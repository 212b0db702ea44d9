/*
 * Builds a rich-text label from a plain one, copies its looks and layout names, and then takes
 * over its place in the tree. The old label is read throughout, so its removal comes last. Callers
 * must go on with the returned pointer, since the old label may be gone.
 */
#include "base/MarkupLabelSwap.h"

#include "engine/base/RefCounted.h"
#include "engine/layout/LayoutNames.h"
#include "engine/ui/MarkupLabel.h"

engine::MarkupLabel* swapForMarkupLabel(engine::Node* label) {
  // Tested first, so a second call on the same label returns it without another swap.
  if (auto* markup = dynamic_cast<engine::MarkupLabel*>(label)) return markup;
  auto* font = dynamic_cast<engine::FontLabel*>(label);
  if (!font) return nullptr;
  engine::MarkupLabel* rich = engine::MarkupLabel::create();
  rich->setFontName(font->fontName());
  rich->setFontSize(font->fontSize());
  rich->setDimensions(font->dimensions());
  rich->setHAlign(font->hAlign());
  rich->setVAlign(font->vAlign());
  rich->setAnchor(font->anchor());
  rich->setPosition(font->position());
  rich->setScaleX(font->scaleX());
  rich->setScaleY(font->scaleY());
  rich->setColor(font->color());
  // The new label is shown even when the old one was hidden.
  rich->setVisible(true);
  rich->setText(font->text());
  // The layout's names go along, so hosts and scripts still find the label by its member.
  if (const engine::LayoutNames* names = engine::LayoutNames::of(font)) {
    engine::LayoutNames* copy = engine::LayoutNames::attach(rich);
    copy->setId(names->id());
    copy->setMember(names->member());
    for (const std::string& selector : names->selectors()) copy->addSelector(selector);
  }
  // A label without a parent is not removed from anywhere; the new one is then only returned, and
  // the caller has to add it to a tree.
  if (engine::Node* parent = font->parent()) {
    // The z-order and tag are read before the removal below, which may free font.
    parent->addChild(rich, font->z(), font->tag());
    font->removeFromParent(true);
  }
  return rich;
}
