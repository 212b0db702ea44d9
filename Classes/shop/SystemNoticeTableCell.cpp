/*
 * Builds one notice cell from its layout, writes both texts into it and stretches the background
 * to fit them. make() depends on the loader having filled the three node pointers through
 * bindMember() by the time loadCCB() returns.
 */
#include "shop/SystemNoticeTableCell.h"

#include "base/LoadCCB.h"

SystemNoticeTableCell* SystemNoticeTableCell::create() { return engine::makeAutoreleased<SystemNoticeTableCell>(); }

SystemNoticeTableCell::SystemNoticeTableCell() {
  _members.add("_bgSprite", &_bgSprite);
  _members.add("_contentLabel", &_contentLabel);
  _members.add("_titleLabel", &_titleLabel);
}

SystemNoticeTableCell* SystemNoticeTableCell::make(const std::string& title, const std::string& text) {
  auto* cell = dynamic_cast<SystemNoticeTableCell*>(loadCCB(kLayout));
  if (!cell) return nullptr;
  setLabelText(cell->_titleLabel, title);
  setLabelText(cell->_contentLabel, text);
  // The texts go in before this step because the height is read from the labels. A title 30 high
  // and a text 120 high give 40 + 120 + 30 = 190; the width stays the layout's.
  if (cell->_bgSprite) {
    float height = kPadding;
    for (engine::Node* label : {cell->_contentLabel, cell->_titleLabel})
      if (label) height += label->contentSize().height;
    cell->_bgSprite->setContentSize(engine::Size(cell->_bgSprite->contentSize().width, height));
  }
  return cell;
}

// Zero when the layout bound no background, so a caller needs no null check.
engine::Size SystemNoticeTableCell::getCellContentSize() const {
  return _bgSprite ? _bgSprite->contentSize() : engine::Size::Zero;
}

engine::Node* SystemNoticeTableCell::boundMember(const std::string& name) const {
  if (name == "_bgSprite") return _bgSprite;
  if (name == "_contentLabel") return _contentLabel;
  if (name == "_titleLabel") return _titleLabel;
  return nullptr;
}

bool SystemNoticeTableCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
