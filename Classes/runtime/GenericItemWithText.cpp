/*
 * Fills an item box from one table row. The constructor registers the layout's names and
 * bindMember sets the pointers through them, which has to happen before updateUI can show
 * anything. Each part is then set on its own, if requireNode accepts its pointer.
 */
#include "runtime/GenericItemWithText.h"

#include "base/StringUtil.h"
#include "data/GenericItem.h"
#include "engine/base/Log.h"

GenericItemWithText* GenericItemWithText::create() { return engine::makeAutoreleased<GenericItemWithText>(); }

GenericItemWithText::GenericItemWithText() {
  _members.add("_icon", &_icon);
  _members.add("_name", &_name);
  _members.add("_rarityFrame", &_rarityFrame);
  _members.add("_num", &_num);
}

void GenericItemWithText::updateUI(int itemId, int count) {
  const GenericItem* row = GenericItem::getGenericItem(itemId);
  if (!row) {
    engine::Log::logf(engine::LogLevel::Warn, "game", "GenericItemWithText: no item-like row %d", itemId);
    return;
  }
  if (requireNode<engine::Sprite>(_icon)) _icon->setTexture(row->getIconTexture());
  if (requireNode<engine::TextLabel>(_name)) _name->setText(row->getLocalizedName());
  if (requireNode<HeroRarity>(_rarityFrame)) {
    // A rarity of None hides the whole frame node; setRatity still runs, so no sprite of an
    // earlier row stays selected inside it.
    _rarityFrame->setVisible(row->getRarity() != ERarity::None);
    _rarityFrame->setRatity(row->getRarity());
  }
  if (requireNode<engine::TextLabel>(_num)) _num->setText(itostr(count));
}

bool GenericItemWithText::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
