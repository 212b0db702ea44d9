#pragma once

#include <array>
#include <string>

#include <json/value.h>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "engine/ui/Sprite.h"
#include "runtime/HeroRarity.h"

// A borrowable tower hero: its owner, the hero and its equipment.
class GAInviteFriendCell : public engine::InputLayer, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_CrusadeMenu_InviteFriend_Cell.ccbi";
  static constexpr std::size_t kEquips = 6;

  // Null when the layout's root is not this cell.
  static GAInviteFriendCell* make();
  static GAInviteFriendCell* create();
  GAInviteFriendCell();

  // One "friends" entry of the tower state; the null value changes nothing.
  void setInfo(const Json::Value& entry);

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Not retained: parts of the layout tree.
  engine::Node* _friendName = nullptr;
  engine::Node* _friendLevel = nullptr;
  engine::Node* _cardTitle = nullptr;
  engine::Node* _cardName = nullptr;
  engine::Sprite* _cardIcon = nullptr;
  HeroRarity* _cardRarity = nullptr;
  engine::Node* _cardLevel = nullptr;
  std::array<engine::Sprite*, kEquips> _equips{};
  LayoutMembers _members;
};

class GAInviteFriendCellLoader : public NodeLoader<GAInviteFriendCellLoader, GAInviteFriendCell, engine::LayerBuilder> {
};
