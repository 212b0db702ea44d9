#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/base/RefCounted.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/LayoutLoaded.h"
#include "engine/layout/MemberBinder.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CellList.h"
#include "engine/ui/TapItem.h"
#include "modes/tower/GARandomFriendDelegate.h"
#include "modes/tower/GAUserFriendDelegate.h"

// The tower's borrow screen: the borrowable heroes of the tower state on a friends tab and an other players'
// tab. A confirmed pick hands the hero's "index" to the delegate and closes the screen; nothing is sent.
class GAInviteFriendsLayer : public engine::InputLayer,
                             public engine::MemberBinder,
                             public engine::ActionBinder,
                             public engine::LayoutLoaded,
                             public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Activity_CrusadeMenu_InviteFriend.ccbi";

  // A new autoreleased scene, never null.
  static engine::Scene* scene();
  static GAInviteFriendsLayer* create();
  GAInviteFriendsLayer();
  bool init() override;

  void setDelegate(std::function<void(int)> delegate) { _delegate = std::move(delegate); }
  // Rebuilds both lists from the tower state and reloads both tables.
  void setFriendState();
  // Asks with the "CallFriend" dialog; its confirm hands the index over and closes the screen.
  void pick(int index);

  const std::vector<int>& friendIndexes() const { return _friendIndexes; }
  const std::vector<int>& strangerIndexes() const { return _strangerIndexes; }
  engine::CellList* userFriendTable() const { return _userFriendTable.get(); }
  engine::CellList* randomFriendTable() const { return _randomFriendTable.get(); }

  void onClickClose(engine::Node* sender);
  void onClickUserFriendButton(engine::Node* sender);
  void onClickRandomFriendButton(engine::Node* sender);

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  void onLayoutLoaded(engine::Node* root, engine::NodeBuilder* builder) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  engine::CellList* makeTable(engine::Node* anchor, GAFriendListDelegate* source);

  // Not retained: parts of the layout tree.
  engine::Node* _userFriendTableViewNode = nullptr;
  engine::Node* _randomFriendTableViewNode = nullptr;
  engine::TapItem* _button1 = nullptr;
  engine::TapItem* _button2 = nullptr;
  engine::Node* _emptyTag = nullptr;
  LayoutMembers _members;

  engine::Retained<engine::CellList> _userFriendTable;
  engine::Retained<engine::CellList> _randomFriendTable;
  GAUserFriendDelegate _userFriendDelegate;
  GARandomFriendDelegate _randomFriendDelegate;
  std::vector<int> _friendIndexes;
  std::vector<int> _strangerIndexes;
  bool _friendsEmpty = false;
  std::function<void(int)> _delegate;
};

class GAInviteFriendsLayerLoader
    : public NodeLoader<GAInviteFriendsLayerLoader, GAInviteFriendsLayer, engine::LayerBuilder> {};
