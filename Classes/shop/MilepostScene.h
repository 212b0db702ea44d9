#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellList.h"
#include "engine/ui/CellSource.h"

// The mileposts (scene 48): the player's growth milestones, one large picture row each with its reached mark.
// The number of milestones is the tag of the node that gives the list its place; nothing is sent.
class MilepostScene : public engine::InputLayer,
                      public engine::ActionBinder,
                      public engine::MemberBinder,
                      public engine::LayoutLoaded,
                      public HasLayoutMembers,
                      public engine::CellSource,
                      public engine::CellListener {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Milepost.ccbi";
  static constexpr float kCellWidth = 580;
  static constexpr float kCellHeight = 550;

  // A new scene holding the screen; never null.
  static engine::Scene* scene();
  static MilepostScene* create();
  MilepostScene();

  void closeClicked(engine::Node* sender);
  engine::CellList* table() const { return _table.get(); }

  // The tag of the list's node; a negative tag gives none.
  int cellCount(engine::CellList* list) override;
  engine::Size cellSize(engine::CellList* list) override;
  engine::ListCell* cellAt(engine::CellList* list, int index) override;

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::Retained<engine::CellList> _table;
  engine::Node* _tableviewNode = nullptr;  // not retained: part of the layout tree
  LayoutMembers _members;
};

class MilepostSceneLoader : public NodeLoader<MilepostSceneLoader, MilepostScene, engine::LayerBuilder> {};
