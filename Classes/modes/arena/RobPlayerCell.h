/*
 * Declares a list row that keeps its own copy of the player it shows and a plain pointer back to
 * the list that made it. Rows come from make, which loads the layout and fills it; the binder
 * overrides connect the layout's nodes and button to the members and to robClicked.
 */
#pragma once

#include <array>
#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "data/RobPlayer.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"

class RobPlayersDialog;

// One owner of the owner list: name, level, heroes and the plunder button.
class RobPlayerCell : public engine::InputLayer,
                      public engine::ActionBinder,
                      public engine::MemberBinder,
                      public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/RobPlayerList.ccbi";
  static constexpr int kIcons = 5;

  // Returns null when the layout does not load as this class. The list may be null for a row that
  // is only measured.
  static RobPlayerCell* make(const RobPlayer& player, RobPlayersDialog* list);
  static RobPlayerCell* create();
  RobPlayerCell();

  void robClicked(engine::Node* sender, int events);
  const RobPlayer& player() const { return _player; }
  engine::Node* robButton() const { return _robButton; }
  // Counts from one like the layout names: icon(1) is _icons[0], while icon(0) and icon(6) give
  // null. A slot that make removed is null too.
  engine::Node* icon(int i) const { return i >= 1 && i <= kIcons ? _icons[static_cast<std::size_t>(i - 1)] : nullptr; }
  engine::Node* nameLabel() const { return _name; }

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  RobPlayer _player;
  RobPlayersDialog* _list = nullptr;  // not retained: the list outlives its rows
  engine::Node* _name = nullptr;      // not retained: parts of the layout tree
  engine::Node* _level = nullptr;
  // Null where the layout has no such icon or the player has no hero for the slot.
  std::array<engine::Node*, kIcons> _icons{};
  engine::Node* _robButton = nullptr;
  LayoutMembers _members;
};

class RobPlayerCellLoader : public NodeLoader<RobPlayerCellLoader, RobPlayerCell, engine::LayerBuilder> {};
