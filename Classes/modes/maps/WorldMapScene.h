#pragma once

#include <initializer_list>
#include <string>

#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"

// The world map: a scrolling picture with one entry per campaign region and the special entries (grass,
// trial ground, world boss, caves, home, two special maps), each shown by its access rule. Its nodes are found
// by tag paths from the layout's root.
class WorldMapScene : public engine::InputLayer, public engine::ActionBinder, public engine::MemberBinder {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/WorldMap.ccbi";
  static constexpr const char* kFollowHelp = "CCBPublish/CCB/AnimationFollowHelp.ccbi";
  // Entry tags besides the region ids.
  static constexpr int kGrass = 90;
  static constexpr int kTrialGround = 91;
  static constexpr int kBoss = 92;
  static constexpr int kCaves = 99;
  static constexpr int kHome = 100;
  static constexpr int kSpecialMap1 = 1001;
  static constexpr int kSpecialMap2 = 1002;

  static WorldMapScene* create();
  // Scene 3; a bare scene when the layout cannot be read.
  static engine::Scene* scene();

  // Whether the entry of this tag is shown.
  static bool isEntryShown(int tag);
  void menuClicked(engine::Node* item);
  void update(float dt);

  void onEnter() override;
  void onExit() override;
  TapHandler bindTap(engine::RefCounted*, const std::string&) override { return {}; }
  bool bindMember(engine::RefCounted*, const std::string&, engine::Node*) override { return false; }

 private:
  void build();
  // A node of the scrolled map by its tag path from the scroll container.
  engine::Node* mapChild(std::initializer_list<int> tags) const;
  engine::Node* entryMenu() const;
  engine::Node* panelOf(int region) const;
};

class WorldMapSceneLoader : public NodeLoader<WorldMapSceneLoader, WorldMapScene, engine::LayerBuilder> {};
