#pragma once

#include <array>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Sprite.h"
#include "modes/boss/CombatRankTeamInfo.h"
#include "runtime/HeroRarity.h"

// A row of the team combat-power ranking: the player, the rank medal and the five heroes.
class CombatRankTeamCell : public engine::InputLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/RankingTeam.ccbi";

  // Null when the layout's root is not this cell.
  static CombatRankTeamCell* make();
  static CombatRankTeamCell* create();
  CombatRankTeamCell();

  void fillCell(const CombatRankTeamInfo& row, bool own);

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Not retained: parts of the layout tree.
  engine::Node* _roleNameLabel = nullptr;
  engine::Node* _roleLvLabel = nullptr;
  engine::Node* _combatPowerLabel = nullptr;
  engine::Node* _rankLabel = nullptr;
  engine::Node* _rankIcon = nullptr;
  std::array<engine::Sprite*, 5> _icons{};
  std::array<HeroRarity*, 5> _rarityFrames{};
  std::array<engine::Node*, 5> _heroLvs{};
  std::array<engine::Node*, 5> _heroLvNodes{};
  LayoutMembers _members;
};

class CombatRankTeamCellLoader : public NodeLoader<CombatRankTeamCellLoader, CombatRankTeamCell, engine::LayerBuilder> {
};
