#pragma once

#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/ScrollArea.h"
#include "runtime/DialogLayer.h"

// The fate list of the own side during a battle replay: the heroes, skins and active fates of the battle
// script rather than the player's cards. Reads the fate list's layout.
class GABattleFateLayer : public DialogLayer,
                          public engine::MemberBinder,
                          public engine::ActionBinder,
                          public HasLayoutMembers {
 public:
  static GABattleFateLayer* create();
  GABattleFateLayer();
  // Filled from the battle scene's own-side lists; null when the layout cannot be read.
  static GABattleFateLayer* make();

  // The container of one block per hero that has fates, stacked upwards; count is set to the blocks made and
  // height grows by their heights. The three lists are parallel.
  static engine::Node* setFate(const std::vector<int>& heroIds, const std::vector<int>& skinIds,
                               const std::vector<std::string>& fateLists, int& height, int& count);

  void closeClicked(engine::Node* sender);
  engine::ScrollArea* scrollView() const { return _scrollViewNode; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::ScrollArea* _scrollViewNode = nullptr;  // not retained: part of the layout tree
  LayoutMembers _members;
};

class GABattleFateLayerLoader : public NodeLoader<GABattleFateLayerLoader, GABattleFateLayer, engine::LayerBuilder> {};
