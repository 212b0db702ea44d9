#pragma once

#include <string>

#include "base/CallbackHelper.h"
#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "engine/scene/Node.h"
#include "social/FriendDialog.h"

class FriendScene;

// Asks how to pay for a look at another player's lineup: with gems (the pay choice) or with one eye item (the
// item choice). It checks nothing itself: the server refuses a look that cannot be paid for.
class FriendUseEyeConfirm : public FriendDialog {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Friend_UseEyeConfirm.ccbi";
  // Button tags of "onClickedButton".
  static constexpr int kPayTag = 1;
  static constexpr int kItemTag = 2;
  static constexpr int kCloseTag = 3;

  static FriendUseEyeConfirm* create();
  FriendUseEyeConfirm();
  // For the friends screen's search result at the selected index: loaded, added to the parent and shown; a
  // choice asks the owner for the paid look. Null when the layout cannot be read.
  static FriendUseEyeConfirm* make(engine::Node* parent, FriendScene* owner);
  // Filled for the opponent, keeping both callbacks; the parent is not used. The caller adds and shows it;
  // null when the layout cannot be read.
  static FriendUseEyeConfirm* make(engine::Node* parent, int level, const char* name, CallbackHelper* pay,
                                   CallbackHelper* item);

  // The search result at the selected index.
  void updateUI();
  // A level of 0 or less hides the level and its title.
  void updateUI(int level, const char* name);
  void setFufeiCB(CallbackHelper* cb) { _pay = cb; }
  void setDaojuCB(CallbackHelper* cb) { _item = cb; }
  // By the pressed item's tag: pay, item (each runs its callback on the next frame, tells the owner, and
  // closes) or close.
  void onClickedButton(engine::Node* sender) override;
  void onClickRecharge(engine::Node* sender);

 protected:
  TapHandler ownTap(const std::string& name) override;

 private:
  void showCosts();

  engine::Retained<CallbackHelper> _pay;
  engine::Retained<CallbackHelper> _item;
  // Not retained: parts of the layout tree.
  engine::Node* _costDiamond = nullptr;
  engine::Node* _myDiamond = nullptr;
  engine::Node* _costEye = nullptr;
  engine::Node* _myEye = nullptr;
  engine::Node* _playerLevelTitle = nullptr;
};

class FriendUseEyeConfirmLoader
    : public NodeLoader<FriendUseEyeConfirmLoader, FriendUseEyeConfirm, engine::LayerBuilder> {};
