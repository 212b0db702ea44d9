#pragma once

#include <string>

#include "base/LayoutMembers.h"
#include "engine/layout/ActionBinder.h"
#include "runtime/ConfirmDialog.h"
#include "social/MenuDelegate.h"

class PlayerInfo;

// What the friend dialogs share: every button goes through "onClickedButton" and acts by its tag, the player's
// level and name show in `_playerLevel` and `_playerName`, an action goes back to the screen through its
// MenuDelegate, and closing completes the dialog and takes it off its parent.
class FriendDialog : public ConfirmDialog {
 public:
  FriendDialog();

  void setDelegate(MenuDelegate* delegate) { _delegate = delegate; }  // not retained: the screen below
  MenuDelegate* delegate() const { return _delegate; }
  virtual void onClickedButton(engine::Node* sender) = 0;
  void close();

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 protected:
  // The friend the friends screen last chose, while it is still a mutual friend; null otherwise.
  static PlayerInfo* selectedFriend();
  // The friend's level and name; both stay empty when it has left the friend list.
  void showSelectedFriend();
  void showPlayer(int level, const std::string& name);
  // Another selector of the dialog's own; empty when it has none of the name.
  virtual TapHandler ownTap(const std::string&) { return {}; }

  // Not retained: parts of the layout tree.
  engine::Node* _playerLevel = nullptr;
  engine::Node* _playerName = nullptr;
  LayoutMembers _members;

 private:
  MenuDelegate* _delegate = nullptr;
};
