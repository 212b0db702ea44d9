#pragma once

#include <array>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Sprite.h"
#include "modes/boss/CombatRankHeroInfo.h"
#include "runtime/HeroRarity.h"

// A row of the hero combat-power ranking: the hero, its owner, the rank medal and six equipment pieces.
class CombatRankHeroCell : public engine::InputLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/RankingHero.ccbi";

  // Null when the layout's root is not this cell.
  static CombatRankHeroCell* make();
  static CombatRankHeroCell* create();
  CombatRankHeroCell();

  void fillCell(const CombatRankHeroInfo& row, bool own);

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Not retained: parts of the layout tree.
  engine::Node* _roleNameLabel = nullptr;
  engine::Node* _roleLvLabel = nullptr;
  engine::Node* _cardLvLabel = nullptr;
  engine::Node* _cardNameLabel = nullptr;
  engine::Node* _cardTitleLabel = nullptr;
  engine::Node* _combatPowerLabel = nullptr;
  engine::Node* _rankLabel = nullptr;
  engine::Sprite* _cardIcon = nullptr;
  HeroRarity* _cardRarity = nullptr;
  engine::Node* _rankIcon = nullptr;
  std::array<engine::Sprite*, 6> _equipIcons{};
  LayoutMembers _members;
};

class CombatRankHeroCellLoader : public NodeLoader<CombatRankHeroCellLoader, CombatRankHeroCell, engine::LayerBuilder> {
};
