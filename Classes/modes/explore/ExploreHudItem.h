#pragma once

#include "base/NodeLoader.h"
#include "data/Item.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Node.h"

// One row of the explore items list: the item's icon, count, name and description.
class ExploreHudItem : public engine::InputLayer, public engine::ActionBinder, public engine::MemberBinder {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/ItemList1.ccbi";

  static ExploreHudItem* create();
  // Null when the layout cannot be read.
  static ExploreHudItem* make();
  static ExploreHudItem* make(const Item& item);
  void updateUI(const Item& item);
  void setHighlight(bool on);
  const Item& item() const { return _item; }

  TapHandler bindTap(engine::RefCounted*, const std::string&) override { return {}; }
  bool bindMember(engine::RefCounted*, const std::string&, engine::Node*) override { return false; }

 private:
  Item _item;
};

class ExploreHudItemBuilderLoader
    : public NodeLoader<ExploreHudItemBuilderLoader, ExploreHudItem, engine::LayerBuilder> {};
