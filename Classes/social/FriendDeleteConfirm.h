#pragma once

#include "base/NodeLoader.h"
#include "engine/layout/LayerBuilder.h"
#include "social/FriendDialog.h"

// Asks whether to remove the selected friend: tag 1 closes, tag 2 asks the screen to remove it and stays open
// until the server accepts (the screen closes it then).
class FriendDeleteConfirm : public FriendDialog {
 public:
  static constexpr const char* kLayout = "CCBPublish/CCB/Friend_DeleteConfirm.ccbi";
  static constexpr int kCloseTag = 1;
  static constexpr int kRemoveTag = 2;

  // Filled for the selected friend; the caller adds it with its tag and shows it. Null when the layout cannot
  // be read.
  static FriendDeleteConfirm* make(MenuDelegate* delegate);
  static FriendDeleteConfirm* create();

  void onClickedButton(engine::Node* sender) override;
};

class FriendDeleteConfirmLoader
    : public NodeLoader<FriendDeleteConfirmLoader, FriendDeleteConfirm, engine::LayerBuilder> {};
