#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/Item.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/ImageTapItem.h"
#include "engine/ui/Sprite.h"

class BagScene;

// One stack of the bag: icon, name, description and count, with a use and a sell button.
class BagItem : public engine::InputLayer,
                public engine::MemberBinder,
                public engine::ActionBinder,
                public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/BagItemList.ccbi";

  static BagItem* create();
  BagItem();
  // Null when the item has no row or the layout cannot be read. The scene is not retained: it holds the row.
  static BagItem* make(const Item& item, BagScene* scene);

  void useClicked(engine::Node* sender);
  void sellClicked(engine::Node* sender);
  const Item& item() const { return _item; }
  engine::ImageTapItem* useMenuItem() const { return _useMenuItem; }
  engine::ImageTapItem* sellMenuItem() const { return _sellMenuItem; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  BagScene* _scene = nullptr;
  Item _item;
  // Not retained: parts of the layout tree.
  engine::ImageTapItem* _useMenuItem = nullptr;
  engine::ImageTapItem* _sellMenuItem = nullptr;
  engine::Node* _useLabel = nullptr;
  engine::Node* _sellLabel = nullptr;
  engine::Node* _name = nullptr;
  engine::Node* _desc = nullptr;
  engine::Node* _num = nullptr;
  engine::Sprite* _icon = nullptr;
  LayoutMembers _members;
};

class BagItemBuilderLoader : public NodeLoader<BagItemBuilderLoader, BagItem, engine::LayerBuilder> {};
