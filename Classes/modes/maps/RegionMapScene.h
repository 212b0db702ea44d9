#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TapItem.h"
#include "runtime/DialogLayer.h"

class UserModel;
class ZoneBox;
class ZoneMapCell;

// The zone map of a campaign region: one cell per map of the region (tagged with its map id), the detail of
// the selected map (name, description, star bonus, tries left, drops, what keeps it closed), the region's star
// chests, confirm, which opens the explore screen on it, and sweep. The caller adds the dialog to a scene and
// shows it.
class RegionMapScene : public DialogLayer,
                       public engine::ActionBinder,
                       public engine::MemberBinder,
                       public HasLayoutMembers {
 public:
  static constexpr const char* kLayoutPattern = "CCBPublish/CCB/ZoneMap_%03d_NewNew.ccbi";

  static RegionMapScene* create();
  RegionMapScene();
  // The region's dialog with the map a player may open last selected; null when the region has no layout.
  static RegionMapScene* createLayer(int region);
  // The layout file of a region; empty for an id that cannot name one.
  static std::string layoutFile(int region);

  // Fills the detail panel for a map.
  void make(int map);
  // Only that map's button shows the selected state (it is disabled).
  void setRadioButton(int map);
  void mapClicked(int map);
  // Refreshes the cells and the chests.
  void updateUI();
  int getRegionId() const { return _region; }
  int getSelectedMap() const { return _selectedMap; }
  // The map ids of the region's buttons, in layout order.
  const std::vector<int>& getMapIds() const { return _maps; }

  void backClicked(engine::Node* sender);
  void confirmClicked(engine::Node* sender);
  void sweepClicked(engine::Node* sender);

  bool init() override;
  void onEnter() override;
  void onExit() override;

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void selectOpenMap();
  void fillDrops(int map);
  void showChestDrops();
  ZoneMapCell* cellOf(int map) const;

  int _region = 0;
  int _selectedMap = 0;
  std::vector<int> _maps;
  std::shared_ptr<UserModel> _userModel;
  // Not retained: parts of the layout tree.
  engine::Node* _levels = nullptr;
  engine::Node* _name = nullptr;
  engine::Node* _desc = nullptr;
  engine::Node* _iconHolder = nullptr;
  engine::Node* _maxNum = nullptr;
  engine::TapItem* _confirmButton = nullptr;
  engine::TapItem* _sweepButton = nullptr;
  ZoneBox* _zoneBox = nullptr;
  engine::Node* _error1 = nullptr;
  engine::Node* _error2 = nullptr;
  engine::Node* _bonusText = nullptr;
  engine::Node* _bonusGotLabel = nullptr;
  LayoutMembers _members;
};

class RegionMapBuilderLoader : public NodeLoader<RegionMapBuilderLoader, RegionMapScene, engine::LayerBuilder> {};
