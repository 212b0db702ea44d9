#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/ActionBinder.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/layout/MemberBinder.h"
#include "social/BaseTableCell.h"

class FriendScene;

// A row of the player search: name and level, whether the player is followed or a friend, and the buttons to
// look at the lineup (tag 1) or to ask for friendship (any other tag).
class SearchCell : public BaseTableCell,
                   public engine::ActionBinder,
                   public engine::MemberBinder,
                   public HasLayoutMembers {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/FriendList_Search.ccbi";
  static constexpr int kLookTag = 1;

  // Null when the layout cannot be read.
  static SearchCell* make(FriendScene* owner);
  static SearchCell* create();
  SearchCell();

  // The search result of window row i.
  void updateUI(int index) override;
  void setHiglight(bool on) override;
  void onClickedButton(engine::Node* sender);
  int index() const { return _index; }

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  FriendScene* _owner = nullptr;  // not retained: the screen holds the list
  int _index = -1;
  // Not retained: parts of the layout tree.
  engine::Node* _yiguanzhu = nullptr;
  engine::Node* _menuButton = nullptr;
  engine::Node* _playerName = nullptr;
  engine::Node* _playerLevel = nullptr;
  engine::Node* _higlightNode = nullptr;
  LayoutMembers _members;
};

class SearchCellLoader : public NodeLoader<SearchCellLoader, SearchCell, engine::LayerBuilder> {};
