#pragma once

#include <array>
#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "battle/BattleFateStartData.h"
#include "battle/BattleFateStartLeftCell.h"
#include "battle/BattleFateStartRightCell.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Node.h"

// Shown for a moment when a battle opens: the heroes of both sides, five rows a side, each with the number of
// fates the server activated for it.
class BattleFateStartLayer : public engine::InputLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/BattleFateStart.ccbi";
  static constexpr const char* kTimeline = "start";
  static constexpr int kRows = 5;

  static BattleFateStartLayer* create();
  BattleFateStartLayer();
  // The loaded layer with a row shown per hero (the first five of each side); null when the layout cannot be
  // read. The caller adds it and plays its timeline.
  static BattleFateStartLayer* make(const std::vector<BattleFateStartData>& near,
                                    const std::vector<BattleFateStartData>& far);
  void setPlayAnimation();

  BattleFateStartLeftCell* leftCell(int i) const;
  BattleFateStartRightCell* rightCell(int i) const;

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Not retained: parts of the layout tree.
  std::array<BattleFateStartLeftCell*, kRows> _leftCells{};
  std::array<BattleFateStartRightCell*, kRows> _rightCells{};
  LayoutMembers _members;
};

class BattleFateStartLayerLoader
    : public NodeLoader<BattleFateStartLayerLoader, BattleFateStartLayer, engine::LayerBuilder> {};
