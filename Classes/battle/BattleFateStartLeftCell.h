#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "battle/BattleFateStartIcon.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Node.h"

// A near-side row of the fate-start layer: the hero's icon and the number of its active fates.
class BattleFateStartLeftCell : public engine::InputLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static BattleFateStartLeftCell* create();
  BattleFateStartLeftCell();

  // The fates text is the hero's comma-separated active fate indices; empty pieces do not count.
  void setCard(int heroId, int skinId, const std::string& fates);
  // The number of non-empty pieces of a comma-separated text.
  static int fateCount(const std::string& fates);

  BattleFateStartIcon* icon() const { return _icon; }

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  BattleFateStartIcon* _icon = nullptr;  // not retained: part of the layout tree
  LayoutMembers _members;
};

class BattleFateStartLeftCellLoader
    : public NodeLoader<BattleFateStartLeftCellLoader, BattleFateStartLeftCell, engine::LayerBuilder> {};
