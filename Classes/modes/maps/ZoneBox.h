#pragma once

#include <memory>
#include <string>
#include <utility>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"

class UserModel;

// A region's star chests on its region map: the stars earned, the condition of the next chest and that chest,
// claimable once the stars reach it. The chests open in table order; the region's own progress entry keeps the
// condition of the last one claimed.
class ZoneBox : public engine::InputLayer,
                public engine::ActionBinder,
                public engine::MemberBinder,
                public engine::LayoutLoaded,
                public HasLayoutMembers {
 public:
  static constexpr int kChests = 3;

  static ZoneBox* create();
  ZoneBox();

  // Binds the widget to a region and redraws it.
  void updateUI(std::shared_ptr<UserModel> userModel, int region);
  // (chest number 1..3, its star condition) of the first chest above the claimed mark; (-1, highest condition)
  // when every chest is claimed, (-1, 0) for a region without chests.
  static std::pair<int, int> getZoneBoxLevelConditionPair(int region);
  void playPerfect();
  int getRegionId() const { return _region; }

  void boxClicked(engine::Node* sender);
  void closedBoxClicked(engine::Node* sender);

  void onEnter() override;
  void onExit() override;
  void onLayoutLoaded(engine::Node*, engine::NodeBuilder*) override {}
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  std::shared_ptr<UserModel> _userModel;
  int _region = 0;
  // Not retained: parts of the layout tree.
  engine::Node* _boxNamesNode = nullptr;
  engine::Node* _boxButtonsNode = nullptr;
  engine::Node* _closedBoxButtonsNode = nullptr;
  engine::Node* _userStars = nullptr;
  engine::Node* _maxStars = nullptr;
  engine::Node* _getRewardHint = nullptr;
  engine::Node* _perfectLabel = nullptr;
  LayoutMembers _members;
};

class ZoneBoxLoader : public NodeLoader<ZoneBoxLoader, ZoneBox, engine::LayerBuilder> {};
