#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/TapItem.h"

class RatingStar;
class RegionMapScene;

// One map's button on a region map: its number in the region, stars, and whether it is new, closed or waits
// for a level. A tap selects the map on the region screen.
class ZoneMapCell : public engine::InputLayer,
                    public engine::ActionBinder,
                    public engine::MemberBinder,
                    public engine::LayoutLoaded,
                    public HasLayoutMembers {
 public:
  static ZoneMapCell* create();
  ZoneMapCell();

  // The screen is not retained: it holds the cell.
  void updateUI(int map, RegionMapScene* regionScreen);
  void setButtonEnabled(bool flag);
  bool isButtonEnabled() const { return _levelButton && _levelButton->isEnabled(); }
  int getMapId() const { return _map; }
  // The map's number as its button shows it: its place in the region, five less in region 1.
  static int numberInRegion(int map);

  void levelClicked(engine::Node* sender);

  void onLayoutLoaded(engine::Node*, engine::NodeBuilder*) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  int _map = 0;
  RegionMapScene* _regionScreen = nullptr;
  std::string _unlockLevelText;
  // Not retained: parts of the layout tree.
  engine::Node* _newLabel = nullptr;
  engine::Node* _lockLabel = nullptr;
  engine::Node* _id = nullptr;
  engine::Node* _unlockLevelLabel = nullptr;
  RatingStar* _stars = nullptr;
  engine::TapItem* _levelButton = nullptr;
  LayoutMembers _members;
};

class ZoneMapCellLoader : public NodeLoader<ZoneMapCellLoader, ZoneMapCell, engine::LayerBuilder> {};
