/*
 * Loads the fight question, fills in the friend and the fights left, and shows it. The confirm
 * button closes the dialog first and only then hands the fight to the delegate.
 */
#include "social/FriendPVPConfirm.h"

#include "base/LoadCCB.h"
#include "social/MessageModel.h"

FriendPVPConfirm* FriendPVPConfirm::make(engine::Node* parent, MenuDelegate* delegate) {
  auto* confirm =
      dynamic_cast<FriendPVPConfirm*>(loadCCB(kLayout, "FriendPVPConfirm", FriendPVPConfirmLoader::loader()));
  if (!confirm) return nullptr;
  confirm->setDelegate(delegate);
  confirm->showSelectedFriend();
  if (confirm->_fightNum) setLabelText(confirm->_fightNum, std::to_string(MessageModel::share()->getFightCount()));
  if (parent) parent->addChild(confirm);
  confirm->show();
  return confirm;
}

FriendPVPConfirm* FriendPVPConfirm::create() { return engine::makeAutoreleased<FriendPVPConfirm>(); }

FriendPVPConfirm::FriendPVPConfirm() {
  // Added to the inherited list, so FriendDialog::bindMember fills these too.
  _members.add("_fightNum", &_fightNum);
  _members.add("_playerNode", &_playerNode);
  _members.add("_TimsNode", &_TimsNode);
  _members.add("_tipsNode", &_tipsNode);
}

void FriendPVPConfirm::onClickedButton(engine::Node* sender) {
  const int tag = sender ? sender->tag() : -1;
  if (tag == kCloseTag) {
    close();
  } else if (tag == kFightTag && delegate()) {
    // close() may release the dialog, so it is held here, and the delegate is read before closing.
    engine::Retained<FriendPVPConfirm> keep(this);
    MenuDelegate* screen = delegate();
    close();
    screen->MenuHandler(MenuDelegate::kFriendlyFight, 0);
  }
}
