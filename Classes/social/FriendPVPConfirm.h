#pragma once

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "social/FriendDialog.h"

// Asks whether to fight the selected friend, with the friendly fights left today: tag 1 closes, tag 2 closes
// and asks the screen for the fight.
class FriendPVPConfirm : public FriendDialog {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Friend_PvPConfirm.ccbi";
  static constexpr int kCloseTag = 1;
  static constexpr int kFightTag = 2;

  // Loaded, filled, added to the parent and shown; null when the layout cannot be read.
  static FriendPVPConfirm* make(engine::Node* parent, MenuDelegate* delegate);
  static FriendPVPConfirm* create();
  FriendPVPConfirm();

  void onClickedButton(engine::Node* sender) override;

 private:
  // Not retained: parts of the layout tree.
  engine::Node* _fightNum = nullptr;
  engine::Node* _playerNode = nullptr;
  engine::Node* _TimsNode = nullptr;
  engine::Node* _tipsNode = nullptr;
};

class FriendPVPConfirmLoader : public NodeLoader<FriendPVPConfirmLoader, FriendPVPConfirm, engine::LayerBuilder> {};
