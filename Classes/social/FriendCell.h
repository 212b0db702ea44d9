#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "social/BaseTableCell.h"

// A row of the mutual friends: name, level and how long ago the friend logged in.
class FriendCell : public BaseTableCell, public engine::MemberBinder, public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/FriendList_PvP.ccbi";

  // Null when the layout cannot be read.
  static FriendCell* make();
  static FriendCell* create();
  FriendCell();

  // The i-th mutual friend; nothing for an index the list no longer holds.
  void updateUI(int index) override;
  void setHiglight(bool on) override;

  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  // Not retained: parts of the layout tree.
  engine::Node* _playerName = nullptr;
  engine::Node* _playerLevel = nullptr;
  engine::Node* _loginTime = nullptr;
  engine::Node* _higlightNode = nullptr;
  LayoutMembers _members;
};

class FriendCellLoader : public NodeLoader<FriendCellLoader, FriendCell, engine::LayerBuilder> {};
