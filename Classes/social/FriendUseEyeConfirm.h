#pragma once

#include <string>

#include "base/CallbackHelper.h"
#include "base/LayoutMembers.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/scene/Node.h"
#include "runtime/ConfirmDialog.h"

// Asks how to pay for a look at another player's lineup: with gems (the pay choice) or with one eye item (the
// item choice). It checks nothing itself: the server refuses a look that cannot be paid for.
class FriendUseEyeConfirm : public ConfirmDialog {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Friend_UseEyeConfirm.ccbi";
  // Button tags of "onClickedButton".
  static constexpr int kPayTag = 1;
  static constexpr int kItemTag = 2;
  static constexpr int kCloseTag = 3;

  static FriendUseEyeConfirm* create();
  FriendUseEyeConfirm();
  // Filled for the opponent, keeping both callbacks; the parent is not used. The caller adds and shows it;
  // null when the layout cannot be read.
  static FriendUseEyeConfirm* make(engine::Node* parent, int level, const char* name, CallbackHelper* pay,
                                   CallbackHelper* item);

  // A level of 0 or less hides the level and its title.
  void updateUI(int level, const char* name);
  void setFufeiCB(CallbackHelper* cb) { _pay = cb; }
  void setDaojuCB(CallbackHelper* cb) { _item = cb; }
  // By the pressed item's tag: pay, item (each runs its callback on the next frame and closes) or close.
  void onClickedButton(engine::Node* sender);
  void onClickRecharge(engine::Node* sender);

  TapHandler bindTap(engine::RefCounted* target, const std::string& name) override;
  ButtonHandler bindButton(engine::RefCounted* target, const std::string& name) override;
  bool bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) override;
  const LayoutMembers& layoutMembers() const override { return _members; }

 private:
  void close();

  engine::Retained<CallbackHelper> _pay;
  engine::Retained<CallbackHelper> _item;
  // Not retained: parts of the layout tree.
  engine::Node* _playerLevel = nullptr;
  engine::Node* _playerName = nullptr;
  engine::Node* _costDiamond = nullptr;
  engine::Node* _myDiamond = nullptr;
  engine::Node* _costEye = nullptr;
  engine::Node* _myEye = nullptr;
  engine::Node* _playerLevelTitle = nullptr;
  LayoutMembers _members;
};

class FriendUseEyeConfirmLoader
    : public NodeLoader<FriendUseEyeConfirmLoader, FriendUseEyeConfirm, engine::LayerBuilder> {};
