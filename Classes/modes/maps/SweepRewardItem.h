#pragma once

#include <string>
#include <utility>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/PvEServerResponse.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Node.h"
#include "engine/ui/TextLabel.h"

// One row of a sweep's result: the map's name, the gold and experience it gave and its first item.
class SweepRewardItem : public engine::InputLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/ZoneMap_Bonus_SweepDone_List.ccbi";

  // key: the map id; the view holds the map's "drop".
  static SweepRewardItem* make(const std::pair<int, PvEServerResponse>& round);
  static SweepRewardItem* create();
  SweepRewardItem();

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void fill(const std::pair<int, PvEServerResponse>& round);

  engine::TextLabel* _mapName = nullptr;  // not retained: parts of the layout tree
  engine::TextLabel* _gold = nullptr;
  engine::TextLabel* _exp = nullptr;
  engine::TextLabel* _itemName = nullptr;
  engine::TextLabel* _itemNum = nullptr;
  LayoutMembers _members;
};

class SweepRewardItemLoader : public NodeLoader<SweepRewardItemLoader, SweepRewardItem, engine::LayerBuilder> {};
