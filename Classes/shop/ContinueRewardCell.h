#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Sprite.h"

class GenericItem;
class HeroRarity;

// One day of the login calendar: the day, the reward's picture, name and number, and the taken mark.
class ContinueRewardCell : public engine::InputLayer,
                           public engine::ActionBinder,
                           public engine::MemberBinder,
                           public engine::LayoutLoaded,
                           public HasLayoutMembers {
 public:
  static constexpr const char* kTimeline = "Default Timeline";
  // Reward types of the calendar's rows.
  enum RewardType { kItem = 1, kEquip = 4, kCard = 5, kSkin = 8 };

  static ContinueRewardCell* create();
  ContinueRewardCell();

  // A reward whose row is missing (or a card id that is neither a hero's nor an NPC's) shows no picture and
  // no name.
  void fill(int day, int rewardType, int rewardId, int number);
  void setChecked(bool checked);
  // A layout member by its name; null for another name.
  engine::Node* boundMember(const std::string& name) const;

  void onLayoutLoaded(engine::Node*, engine::NodeBuilder*) override {}
  TapHandler bindTap(engine::RefCounted*, const std::string&) override { return {}; }
  ButtonHandler bindButton(engine::RefCounted*, const std::string&) override { return {}; }
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // The picture and title of a card (hero or NPC) or skin; null when the row is missing.
  const GenericItem* cardOf(int rewardType, int rewardId) const;

  engine::Node* _titleLabel = nullptr;  // not retained: parts of the layout tree
  engine::Sprite* _cardSprite = nullptr;
  engine::Node* _dayLabel = nullptr;
  engine::Sprite* _itemSprite = nullptr;
  engine::Node* _itemOverlayLabel = nullptr;
  HeroRarity* _rarity1 = nullptr;
  HeroRarity* _rarity2 = nullptr;
  engine::Node* _checkFlag = nullptr;
  HeroRarity* _equipRarity = nullptr;
  LayoutMembers _members;
};

class ContinueRewardCellLoader : public NodeLoader<ContinueRewardCellLoader, ContinueRewardCell, engine::LayerBuilder> {
};
