/*
 * Builds the removal question from its layout, fills in the selected friend and turns its two
 * button tags into closing or a kRemoveFriend call on the delegate.
 */
#include "social/FriendDeleteConfirm.h"

#include "base/LoadCCB.h"

FriendDeleteConfirm* FriendDeleteConfirm::make(MenuDelegate* delegate) {
  auto* confirm =
      dynamic_cast<FriendDeleteConfirm*>(loadCCB(kLayout, "FriendDeleteConfirm", FriendDeleteConfirmLoader::loader()));
  if (!confirm) return nullptr;
  confirm->setDelegate(delegate);
  confirm->showSelectedFriend();
  return confirm;
}

FriendDeleteConfirm* FriendDeleteConfirm::create() { return engine::makeAutoreleased<FriendDeleteConfirm>(); }

void FriendDeleteConfirm::onClickedButton(engine::Node* sender) {
  // Without a sender the tag is -1, which matches neither button.
  const int tag = sender ? sender->tag() : -1;
  if (tag == kCloseTag)
    close();
  else if (tag == kRemoveTag && delegate())
    delegate()->MenuHandler(MenuDelegate::kRemoveFriend, 0);
}
