#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/PvEServerResponse.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"

// One entry of a sweep's results: the map's name, the gold, the experience and the items.
class CaveSweepRewardItem : public engine::InputLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Sweep_SweepDoneList.ccbi";
  static constexpr const char* kDefaultLayout = "CCBPublish/CCB/Sweep_SweepDoneList_Default.ccbi";

  // An empty row of the chosen layout; null when its root is not this row.
  static CaveSweepRewardItem* make(bool defaultRows);
  // A row filled from a result entry (entry number, its drop view).
  static CaveSweepRewardItem* make(const std::pair<const int, PvEServerResponse>& entry, bool defaultRows);
  static CaveSweepRewardItem* create();
  CaveSweepRewardItem();

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Not retained: parts of the layout tree.
  engine::Node* _mapName = nullptr;
  engine::Node* _gold = nullptr;
  engine::Node* _exp = nullptr;
  engine::Node* _items = nullptr;
  LayoutMembers _members;
};

class CaveSweepRewardItemLoader
    : public NodeLoader<CaveSweepRewardItemLoader, CaveSweepRewardItem, engine::LayerBuilder> {};
