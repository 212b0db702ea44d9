#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/StorePrototype.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/PushButton.h"
#include "engine/ui/Sprite.h"

class StoreScene;

// One row of the store's item and gift panes: the goods, their unit price and currency, the VIP level they
// need and the day's quota; its buy button opens the purchase dialog.
class StoreItem : public engine::InputLayer,
                  public engine::MemberBinder,
                  public engine::ActionBinder,
                  public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/ShopMenuList.ccbi";

  static StoreItem* create();
  StoreItem();
  // Null when the layout cannot be read. The scene is not retained: it owns the table holding the row.
  static StoreItem* make(const StorePrototype& row, StoreScene* scene);

  // Draws nothing when the row's item has no row.
  void updateUI();
  void buyClicked(engine::Node* sender, int events);

  const StorePrototype& row() const { return _row; }
  engine::PushButton* buyButton() const { return _buyButton; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted*, const std::string&) override { return {}; }
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  StorePrototype _row;
  StoreScene* _scene = nullptr;
  // Not retained: parts of the layout tree.
  engine::Node* _name = nullptr;
  engine::Node* _desc = nullptr;
  engine::Node* _cost = nullptr;
  engine::Node* _vipHint = nullptr;
  engine::Node* _vipLevel = nullptr;
  engine::Sprite* _icon = nullptr;
  engine::PushButton* _buyButton = nullptr;
  engine::Node* _consumeUnit = nullptr;
  engine::Node* _buyQuotaReachedNode = nullptr;
  engine::Node* _buyQuotaLeftNode = nullptr;
  LayoutMembers _members;
};

class StoreItemBuilderLoader : public NodeLoader<StoreItemBuilderLoader, StoreItem, engine::LayerBuilder> {};
