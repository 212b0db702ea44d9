/*
 * Shows one piece in a list row and turns the row's two buttons into actions. The constructor
 * registers the layout names, and the binder methods use them to hand over nodes and click
 * handlers while the layout loads. updateUI then draws the piece and stores it with the target
 * hero and position, which the click handlers read later. A row can be filled again and again, so
 * each update has to settle what the previous piece left visible.
 */
#include "heroes/equipment/EquipListCell.h"

#include "base/LoadCCB.h"
#include "data/Card.h"
#include "data/DBTableBase.h"
#include "data/EquipPrototype.h"
#include "data/User.h"
#include "engine/base/Log.h"
#include "engine/scene/Stage.h"
#include "heroes/equipment/EquipDetail.h"

namespace {

// Rows sit over a scrolling list; they see touches first but claim none (their buttons do).
constexpr int kRowTouchPriority = -128;

}  // namespace

EquipListCell* EquipListCell::create() { return engine::makeAutoreleased<EquipListCell>(); }

EquipListCell::EquipListCell() {
  _members.add("_iconButton", &_iconButton);
  _members.add("_useButton", &_useButton);
  _members.add("_name", &_name);
  _members.add("_icon", &_icon);
  _members.add("_rarity", &_rarity);
  _members.add("_level", &_level);
  _members.add("_user", &_user);
  _members.add("_cardIcon", &_cardIcon);
  _members.add("_cardRarity", &_cardRarity);
  setTouchPriority(kRowTouchPriority);
  setTouchEnabled(true);
}

EquipListCell* EquipListCell::make() {
  return dynamic_cast<EquipListCell*>(loadCCB(kLayout, "EquipListCell", EquipListCellLoader::loader()));
}

void EquipListCell::updateUI(const Equip& piece, int heroUid, int position) {
  const EquipPrototype* row = DBTableBase<EquipPrototype, int>::findByID(piece.equipId);
  if (!row) {
    // The row keeps what it showed; a use still reports the piece it had.
    engine::Log::logf(engine::LogLevel::Warn, "game", "EquipListCell: no equipment row %d", piece.equipId);
    return;
  }
  // Stored after the prototype lookup, so the piece a click reports and the one on display change
  // together.
  _piece = piece;
  _heroUid = heroUid;
  _position = position;
  // Both halves of the target are needed: hero 7 with position -1 still disables the button.
  if (_iconButton) _iconButton->setEnabled(heroUid != -1 && position != -1);
  if (_icon) _icon->setTexture(row->getIconTexture());
  setLabelText(_name, row->getLocalizedName());
  if (_rarity) _rarity->setRatity(row->getRarity());
  setLabelText(_level, std::to_string(piece.equipLevel));
  // A cardId of 0 or less means nobody wears the piece. The wearer's nodes are switched both ways,
  // since a reused row may come from a worn piece.
  bool worn = piece.cardId >= 1;
  engine::Node* cardFrame = _cardIcon ? _cardIcon->parent() : nullptr;
  if (cardFrame) cardFrame->setVisible(worn);
  if (_user) _user->setVisible(worn);
  if (_cardRarity) _cardRarity->setVisible(worn);
  if (!worn) return;
  const Card& wearer = User::Self()->getCardByUID(piece.cardId);
  if (engine::Texture* icon = wearer.getSmallIconTexture()) _cardIcon->setTexture(icon);
  if (_cardRarity) _cardRarity->setRatity(static_cast<ERarity::Enum>(wearer.rarity));
  setLabelText(_user, wearer.getTitleName());
}

void EquipListCell::iconClicked(engine::Node*) {
  EquipDetail* detail = EquipDetail::makeForEquipList(_piece, _heroUid, _position);
  engine::Scene* running = engine::Stage::shared().running();
  if (!detail || !running) return;
  // The detail becomes a child of the running scene, not of this row, so reusing or removing the
  // row does not take it away.
  running->addChild(detail);
  detail->show();
}

void EquipListCell::useClicked(engine::Node*) {
  if (_delegate) _delegate->equipCellSelectedFromList(_piece);
}

bool EquipListCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

// The use button is a tap item and is bound here; the icon is a push button and goes through
// bindButton. An empty handler means the name is not this row's.
engine::ActionBinder::TapHandler EquipListCell::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "useClicked") return {};
  return [this](engine::Node* sender) { useClicked(sender); };
}

engine::ActionBinder::ButtonHandler EquipListCell::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this) || name != "iconClicked") return {};
  return [this](engine::Node* sender, int) { iconClicked(sender); };
}
