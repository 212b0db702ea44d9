/*
 * Loads the sale confirmation layout and fills it either for a piece of equipment or for a stack
 * of items. The layout loader hands nodes to bindMember and asks for tap handlers while the dialog
 * is being built, so callbacks and texts are set after loading. Both kinds share one layout, and
 * each fill method removes the widgets its kind has no use for. Either button ends in close, which
 * runs the matching callback before the dialog completes and leaves the tree.
 */
#include "heroes/bag/SellConfirmDialog.h"

#include "base/LoadCCB.h"
#include "data/Card.h"
#include "data/DBTableBase.h"
#include "data/EquipPrototype.h"
#include "data/ItemPrototype.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "engine/base/Log.h"
#include "heroes/HeroRowList.h"
#include "heroes/equipment/EquipModel.h"

namespace {

// Removes a member's node from its parent and forgets it.
template <class T>
void removeNode(T*& node) {
  if (node) node->removeFromParent(true);
  // The members are not retained, so a removed node may already be freed; clearing the caller's
  // pointer, taken by reference, lets later null checks skip it.
  node = nullptr;
}

}  // namespace

SellConfirmDialog* SellConfirmDialog::create() { return engine::makeAutoreleased<SellConfirmDialog>(); }

SellConfirmDialog::SellConfirmDialog() {
  // Each string has to match the member name in the layout, because bindMember finds the field to
  // set by that name.
  _members.add("_name", &_name);
  _members.add("_price", &_price);
  _members.add("_level", &_level);
  _members.add("_levelPrefix", &_levelPrefix);
  _members.add("_icon", &_icon);
  _members.add("_rarity", &_rarity);
  _members.add("_levelOnIcon", &_levelOnIcon);
  _members.add("_card", &_card);
  _members.add("_cardRarity", &_cardRarity);
  _members.add("_equipInUseWarning", &_equipInUseWarning);
}

SellConfirmDialog* SellConfirmDialog::make() {
  return dynamic_cast<SellConfirmDialog*>(loadCCB(kLayout, "SellConfirmDialog", SellConfirmDialogLoader::loader()));
}

SellConfirmDialog* SellConfirmDialog::make(std::shared_ptr<EquipModel> model, CallbackHelper* confirm,
                                           CallbackHelper* back) {
  SellConfirmDialog* dialog = make();
  if (!dialog) return nullptr;
  dialog->setCallbacks(confirm, back);
  // Without a model the dialog still opens with its callbacks, showing the layout's own
  // placeholder content.
  if (model) dialog->fillEquip(*model);
  return dialog;
}

SellConfirmDialog* SellConfirmDialog::make(Item item, CallbackHelper* confirm, CallbackHelper* back) {
  // Checked before the layout is loaded because fillItem uses the row without testing it.
  if (!DBTableBase<ItemPrototype, int>::findByID(item.itemId)) {
    engine::Log::logf(engine::LogLevel::Warn, "game", "SellConfirmDialog: no item row %d", item.itemId);
    return nullptr;
  }
  SellConfirmDialog* dialog = make();
  if (!dialog) return nullptr;
  dialog->setCallbacks(confirm, back);
  dialog->fillItem(item);
  return dialog;
}

int SellConfirmDialog::itemStackPrice(int price, float itemsale, int count) {
  // Truncation happens per unit, before the count is applied: price 15 at rate 0.5 gives 7, so
  // three units yield 21 and not 22.
  return int(float(price) * itemsale) * count;
}

void SellConfirmDialog::setCallbacks(CallbackHelper* confirm, CallbackHelper* back) {
  _confirm = confirm;
  _back = back;
}

void SellConfirmDialog::fillEquip(const EquipModel& model) {
  const Equip& piece = model.getEquip();
  const EquipPrototype* row = model.getPrototype();
  setLabelText(_name, row ? row->getLocalizedName() : std::string());
  setLabelText(_price, std::to_string(model.sellPrice()));
  setLabelText(_level, std::to_string(piece.equipLevel));
  if (_icon && row) _icon->setTexture(row->getIconTexture());
  removeNode(_rarity);
  if (_levelOnIcon) setLabelText(nodeByTagPath(_levelOnIcon, {1}), std::to_string(piece.equipLevel));
  // A cardId of 0 means nobody wears the piece, so the wearer's picture, its rarity and the
  // warning go; otherwise the warning stays as the layout placed it.
  if (piece.cardId == 0) {
    removeNode(_card);
    removeNode(_cardRarity);
    removeNode(_equipInUseWarning);
    return;
  }
  const Card& wearer = User::Self()->getCardByUID(piece.cardId);
  if (_card) {
    if (engine::Texture* icon = wearer.getSmallIconTexture()) _card->setTexture(icon);
  }
  if (_cardRarity) _cardRarity->setRatity(static_cast<ERarity::Enum>(wearer.rarity));
}

void SellConfirmDialog::fillItem(const Item& item) {
  // The row must exist; make checks this before calling.
  const ItemPrototype* row = DBTableBase<ItemPrototype, int>::findByID(item.itemId);
  setLabelText(_name, row->getLocalizedName());
  setLabelText(_price, std::to_string(itemStackPrice(row->price, WorldParPrototype::shared().itemsale, item.itemNum)));
  if (_icon) _icon->setTexture(row->getIconTexture());
  removeNode(_level);
  removeNode(_levelPrefix);
  removeNode(_rarity);
  removeNode(_levelOnIcon);
  removeNode(_card);
  removeNode(_cardRarity);
  removeNode(_equipInUseWarning);
}

void SellConfirmDialog::close(engine::Retained<CallbackHelper>& callback) {
  // Removal can drop the last reference to the dialog, and the callback parameter is one of its
  // own fields, so both must stay alive until this method returns.
  engine::Retained<SellConfirmDialog> keep(this);
  if (callback) callback->run();
  onComplete();
  removeFromParent(true);
}

void SellConfirmDialog::confirmClicked(engine::Node*) { close(_confirm); }

void SellConfirmDialog::backClicked(engine::Node*) { close(_back); }

bool SellConfirmDialog::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

engine::ActionBinder::TapHandler SellConfirmDialog::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "confirmClicked") return [this](engine::Node* sender) { confirmClicked(sender); };
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  return {};
}

engine::ActionBinder::ButtonHandler SellConfirmDialog::bindButton(engine::RefCounted* target, const std::string& name) {
  // Built on bindTap, so a button control and a plain tap with the same handler name do the same
  // thing.
  return HeroRowList::buttonOf(bindTap(target, name));
}
