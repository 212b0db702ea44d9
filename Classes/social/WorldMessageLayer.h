#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"

// The player's banner notices inside the world chat window, in a list over its tag-1 child.
class WorldMessageLayer : public engine::InputLayer,
                          public engine::MemberBinder,
                          public engine::LayoutLoaded,
                          public engine::CellSource,
                          public engine::CellListener,
                          public HasLayoutMembers {
 public:
  static constexpr int kHolderTag = 1;

  static WorldMessageLayer* create();
  WorldMessageLayer();

  // The notices again.
  void updateUI();
  engine::CellList* table() const { return _table; }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::CellList* _table = nullptr;       // not retained: a child of the layout tree
  engine::Node* _tableViewLayer = nullptr;  // not retained: the tag-1 child
  LayoutMembers _members;
};

class WorldMessageLayerLoader : public NodeLoader<WorldMessageLayerLoader, WorldMessageLayer, engine::LayerBuilder> {};
