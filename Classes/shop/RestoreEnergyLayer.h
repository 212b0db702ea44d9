#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "runtime/DialogLayer.h"

// The meditation (free energy) dialog: the three daily windows and the energy a meditation gives, the meditate
// button while a window is open and unused, otherwise the tip for the next one. Meditating posts
// "MeditationClicked"; the hub makes the claim and posts "EnergyRestored", which plays the arrival animation.
class RestoreEnergyLayer : public DialogLayer,
                           public engine::ActionBinder,
                           public engine::MemberBinder,
                           public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Bonus_Energy.ccbi";
  static constexpr const char* kRestoredTimeline = "Untitled Timeline";

  static RestoreEnergyLayer* make();
  static RestoreEnergyLayer* create();
  RestoreEnergyLayer();

  void onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) override;
  void onEnter() override;
  void onExit() override;
  // Shows the button or the tip by the meditation's state now.
  void updateState();

  void backClicked(engine::Node* sender);
  void meditationClicked(engine::Node* sender);

  bool isRestoring() const { return _restoring; }
  engine::Node* meditationNode() const { return _meditationNode; }
  engine::Node* nextTimeTipNode() const { return _nextTimeTipNode; }

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void onEnergyRestored();

  bool _restoring = false;  // while the arrival animation plays
  // Not retained: parts of the layout tree.
  engine::Node* _energyLabel = nullptr;
  engine::Node* _openTime1 = nullptr;
  engine::Node* _closeTime1 = nullptr;
  engine::Node* _openTime2 = nullptr;
  engine::Node* _closeTime2 = nullptr;
  engine::Node* _openTime3 = nullptr;
  engine::Node* _closeTime3 = nullptr;
  engine::Node* _meditationNode = nullptr;
  engine::Node* _nextTimeTipNode = nullptr;
  LayoutMembers _members;
};

class RestoreEnergyLayerLoader : public NodeLoader<RestoreEnergyLayerLoader, RestoreEnergyLayer, engine::LayerBuilder> {
};
