/*
 * Runs the popup of one friend, where a button's tag picks closing, a lineup request, a fight or
 * removal confirmation, or the chat. The friend is whichever one ChatHelper holds as selected, so
 * that must be set before make is called. The lineup takes a round trip: the button sends the
 * request, and ReceiveDetailed fills the viewer's static data before pushing its scene.
 */
#include "social/FriendDetailedList.h"

#include "base/LoadCCB.h"
#include "data/L10NPrototype.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"
#include "social/ChatHelper.h"
#include "social/FriendCheckScene.h"
#include "social/FriendDeleteConfirm.h"
#include "social/FriendPVPConfirm.h"
#include "social/FriendScene.h"
#include "social/FriendsModel.h"
#include "social/MessageModel.h"
#include "social/PlayerDetailedInfo.h"
#include "social/SocialNames.h"
#include "social/SocialRequest.h"

FriendDetailedList* FriendDetailedList::make(MenuDelegate* delegate) {
  auto* popup =
      dynamic_cast<FriendDetailedList*>(loadCCB(kLayout, "FriendDetailedList", FriendDetailedListLoader::loader()));
  if (!popup) return nullptr;
  popup->setDelegate(delegate);
  popup->showSelectedFriend();
  return popup;
}

FriendDetailedList* FriendDetailedList::create() { return engine::makeAutoreleased<FriendDetailedList>(); }

void FriendDetailedList::onClickedButton(engine::Node* sender) {
  GameManager* manager = GameManager::sharedGameManager();
  const std::int64_t selected = ChatHelper::share()->getSelectedFriendId();
  switch (sender ? sender->tag() : -1) {
    case kClose:
      close();
      break;
    case kLineup:
      social_request::send(this, social_message::kGetPlayerDetail, social_request::playerData(selected, 0), true,
                           &FriendDetailedList::ReceiveDetailed);
      break;
    case kFight: {
      const MessageModel* store = MessageModel::share();
      // The friend's own mark comes before the shared count: a fightDay equal to the store's daily
      // value gives msg_6 even with no fights left, and only then does a count of 0 give msg_7.
      const PlayerInfo* buddy = selectedFriend();
      if (buddy && buddy->fightDay == store->getDailyValue())
        manager->showMessageBox(localizedString("msg_6"));
      else if (store->getFightCount() != 0)
        FriendPVPConfirm::make(parent(), delegate());
      else
        manager->showMessageBox(localizedString("msg_7"));
      break;
    }
    case kRemove:
      if (FriendDeleteConfirm* confirm = FriendDeleteConfirm::make(delegate())) {
        if (parent()) parent()->addChild(confirm, 0, FriendScene::kDeleteConfirmTag);
        confirm->show();
      }
      break;
    case kChat: {
      // close() takes the popup off its parent, which may drop the last reference; this one holds
      // it to the end of the case.
      engine::Retained<FriendDetailedList> keep(this);
      close();
      ChatHelper::share()->readBuddy(selected);
      manager->pushSceneWithID(kSceneChat, kTransitionNone);
      break;
    }
    default:
      break;
  }
}

void FriendDetailedList::ReceiveDetailed(WebSocketDelegate*, JsonResponse* response) {
  // The spinner ends before the checks, so a failed answer takes it away too.
  social_request::endSpinner();
  if (!social_request::succeeded(response)) return;
  // Looked up by the answer's player id, since the selection may have changed since the request.
  const PlayerInfo* buddy = FriendsModel::share()->getFriend(social_request::playerIdOf(response));
  if (!buddy) {
    // Removed while the request was out: no name to show.
    GameManager::sharedGameManager()->showMessageBox(localizedString("msg_5"));
    return;
  }
  PlayerDetailedInfo lineup;
  lineup.loadFromJson(response->getData());
  FriendCheckScene::setPlayerDetailedInfo(lineup);
  FriendCheckScene::setPlayerInfo(buddy->name, buddy->level);
  GameManager::sharedGameManager()->pushSceneWithID(kSceneFriendCheck, kTransitionFadeBack);
}
