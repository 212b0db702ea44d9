#pragma once

#include <memory>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TapItem.h"

class SweepModel;

// The trial ground (scene 28): the trial maps of one area, paged by area, each entering the explore screen, and
// the sweep of the whole area.
class ChallengeAreaScene : public engine::InputLayer,
                           public engine::ActionBinder,
                           public engine::MemberBinder,
                           public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/ZoneMap_BonusMenu.ccbi";
  // Row children by tag.
  enum RowTag { kPortrait = 1, kName = 2, kEnter = 3, kDailyLimit = 4, kLock = 6, kRarity = 7, kSeen = 8, kUnseen = 9 };

  static engine::Scene* scene();
  // Null when the layout's root is not this screen.
  static ChallengeAreaScene* make();
  static ChallengeAreaScene* create();
  ChallengeAreaScene();
  bool init() override;

  // The map of row i (from 1) of an area (from 1).
  static int mapOf(int area, int row);
  // "challengezone100" as a number.
  static int areaCount();

  void updateUI();
  void challengeClicked(engine::Node* sender);
  void closeClicked(engine::Node* sender);
  void sweepClicked(engine::Node* sender);
  void prevClicked(engine::Node* sender);
  void nextClicked(engine::Node* sender);

  int area() const { return _area; }
  const std::shared_ptr<SweepModel>& sweepModel() const { return _model; }

  void onEnter() override;
  void onExit() override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void onSwept();

  std::shared_ptr<SweepModel> _model;
  int _area = 1;
  // Not retained: parts of the layout tree.
  engine::Sprite* _areaIcon = nullptr;
  engine::Node* _areaName = nullptr;
  engine::Node* _energy = nullptr;
  engine::TapItem* _prevMenuItem = nullptr;
  engine::TapItem* _nextMenuItem = nullptr;
  engine::Node* _levels = nullptr;
  LayoutMembers _members;
};

class ChallengeAreaSceneLoader : public NodeLoader<ChallengeAreaSceneLoader, ChallengeAreaScene, engine::LayerBuilder> {
};
