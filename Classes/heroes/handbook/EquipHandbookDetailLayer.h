#pragma once

#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellList.h"
#include "heroes/handbook/EquipGotListSource.h"
#include "heroes/handbook/EquipTargetDataSource.h"

class EquipHandbookCell;
class EquipPrototype;

// One piece of the equipment handbook: its icon and name, the pieces it is combined from, its attributes and
// passive, the pieces it is a material for and where it is found. Tapping a material or a target shows that
// piece on the same page (there is no history: close goes back to the handbook).
class EquipHandbookDetailLayer : public engine::InputLayer,
                                 public engine::ActionBinder,
                                 public engine::MemberBinder,
                                 public engine::LayoutLoaded,
                                 public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/HeroesHandbook_Equip_Detailed.ccbi";
  static constexpr int kMaterialSlots = 3;

  static EquipHandbookDetailLayer* create();
  EquipHandbookDetailLayer();
  // A new scene holding the loaded page.
  static engine::Scene* scene();

  // Shows the equipment prototype; nothing changes for an id without a row.
  void setCard(int id);
  // A material cell was tapped.
  void onClickEquipCell(EquipHandbookCell* cell, int index);
  const EquipPrototype* getCurrentCard() const { return _currentCard; }
  void setCanCombineLIst();
  std::vector<const EquipPrototype*> getCanCombineList() const { return _canCombine; }
  void homeClicked(engine::Node* sender);
  void closeClicked(engine::Node* sender);

  engine::CellList* targetTable() const { return _targetTable.get(); }
  engine::CellList* gotListTable() const { return _gotListTable.get(); }

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void showMaterials();
  void showAttributes();
  void showPassive();
  engine::Retained<engine::CellList> makeTable(engine::Node* holder, engine::CellSource* source,
                                               engine::CellListener* listener, bool horizontal);

  EquipTargetDataSource _targetSource;
  EquipGotListSource _gotListSource;
  engine::Retained<engine::CellList> _targetTable;
  engine::Retained<engine::CellList> _gotListTable;
  const EquipPrototype* _currentCard = nullptr;  // a table row
  std::vector<const EquipPrototype*> _canCombine;
  // Not retained: parts of the layout tree.
  engine::Node* _titleName = nullptr;
  EquipHandbookCell* _currentEquip = nullptr;
  EquipHandbookCell* _needEquip[kMaterialSlots] = {};
  engine::Node* _needEquipNode[kMaterialSlots] = {};
  engine::Node* _needEquipBackground = nullptr;
  engine::Node* _needEquipLabel = nullptr;
  engine::Node* _targetEquipLabel = nullptr;
  engine::Node* _attributes = nullptr;
  engine::Node* _equipTargetTableviewNode = nullptr;
  engine::Node* _equipGotListTableviewNode = nullptr;
  LayoutMembers _members;
};

class EquipHandbookDetailLayerLoader
    : public NodeLoader<EquipHandbookDetailLayerLoader, EquipHandbookDetailLayer, engine::LayerBuilder> {};
