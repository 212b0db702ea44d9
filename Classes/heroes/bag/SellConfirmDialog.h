#pragma once

#include <memory>
#include <string>

#include "base/CallbackHelper.h"
#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Item.h"
#include "engine/base/RefCounted.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Sprite.h"
#include "runtime/DialogLayer.h"
#include "runtime/HeroRarity.h"

class EquipModel;

// Asks the player to confirm a sale and shows what it yields: a piece of equipment (name, icon, level, price and
// its wearer with a warning) or a stack of items (name, icon, the whole stack's price). It sends nothing: the
// opener's confirm callback sells.
class SellConfirmDialog : public DialogLayer,
                          public engine::MemberBinder,
                          public engine::ActionBinder,
                          public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/SellMenu.ccbi";

  static SellConfirmDialog* create();
  SellConfirmDialog();
  // Null when the layout cannot be read.
  static SellConfirmDialog* make();
  static SellConfirmDialog* make(std::shared_ptr<EquipModel> model, CallbackHelper* confirm, CallbackHelper* back);
  // Null also when the item has no row.
  static SellConfirmDialog* make(Item item, CallbackHelper* confirm, CallbackHelper* back);
  // The stack's price: the unit price at the world's item sale rate, truncated, times the count.
  static int itemStackPrice(int price, float itemsale, int count);

  // Either may be null.
  void setCallbacks(CallbackHelper* confirm, CallbackHelper* back);
  // Each runs its callback at once, completes the dialog and removes it.
  void confirmClicked(engine::Node* sender);
  void backClicked(engine::Node* sender);

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void close(engine::Retained<CallbackHelper>& callback);
  void fillEquip(const EquipModel& model);
  void fillItem(const Item& item);

  engine::Retained<CallbackHelper> _confirm;
  engine::Retained<CallbackHelper> _back;
  // Not retained: parts of the layout tree; null once removed.
  engine::Node* _name = nullptr;
  engine::Node* _price = nullptr;
  engine::Node* _level = nullptr;
  engine::Node* _levelPrefix = nullptr;
  engine::Sprite* _icon = nullptr;
  HeroRarity* _rarity = nullptr;
  engine::Node* _levelOnIcon = nullptr;
  engine::Sprite* _card = nullptr;
  HeroRarity* _cardRarity = nullptr;
  engine::Node* _equipInUseWarning = nullptr;
  LayoutMembers _members;
};

class SellConfirmDialogLoader : public NodeLoader<SellConfirmDialogLoader, SellConfirmDialog, engine::LayerBuilder> {};
