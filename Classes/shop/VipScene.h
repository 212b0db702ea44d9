#pragma once

#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/VipPrototype.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"

// The VIP screen (scene 27): the player's VIP level, the gems still to recharge for the next one and a row of
// privileges per level; its button opens the recharge screen.
class VipScene : public engine::InputLayer,
                 public engine::ActionBinder,
                 public engine::MemberBinder,
                 public engine::LayoutLoaded,
                 public HasLayoutMembers,
                 public engine::CellSource {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/VipMenu.ccbi";

  // A new autoreleased scene holding the screen, never null.
  static engine::Scene* scene();
  static VipScene* create();
  VipScene();
  bool init() override;

  void updateUI();
  void closeClicked(engine::Node* sender);
  void onClickRecharge(engine::Node* sender);

  const std::vector<VipPrototype>& rows() const { return _rows; }
  engine::CellList* table() const { return _table.get(); }

  int cellCount(engine::CellList* list) override;
  engine::Size cellSizeAt(engine::CellList* list, int index) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  std::vector<VipPrototype> _rows;
  engine::Retained<engine::CellList> _table;
  // Not retained: parts of the layout tree.
  engine::Node* _tableViewHolder = nullptr;
  engine::Node* _gemNum = nullptr;
  engine::Node* _curVipLevel = nullptr;
  engine::Node* _nextVipLevel = nullptr;
  engine::Node* _maxVipHint = nullptr;
  LayoutMembers _members;
};

class VipSceneBuilderLoader : public NodeLoader<VipSceneBuilderLoader, VipScene, engine::LayerBuilder> {};
