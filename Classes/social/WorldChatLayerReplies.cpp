// The world chat window's road to a sender: name and level, the card, the lineup and the follow.
#include "data/L10NPrototype.h"
#include "data/User.h"
#include "runtime/GameManager.h"
#include "runtime/HintDialog.h"
#include "runtime/SceneIds.h"
#include "social/CheckChatPlayerLayer.h"
#include "social/FriendCheckScene.h"
#include "social/FriendUseEyeConfirm.h"
#include "social/FriendsModel.h"
#include "social/PlayerDetailedInfo.h"
#include "social/SocialJson.h"
#include "social/SocialNames.h"
#include "social/SocialRequest.h"
#include "social/WorldChatHelper.h"
#include "social/WorldChatLayer.h"

namespace {

// The look type goes out with the request and comes back in the answer, where ReceiveDetailed
// singles out only kLookFree.
constexpr int kLookFree = 0;
constexpr int kLookPaid = 1;
constexpr int kLookItem = 2;

GameManager* manager() { return GameManager::sharedGameManager(); }

}  // namespace

// Cards, confirms and hints go beside the window when it has a parent, otherwise inside it.
// ReceiveFollow searches the same children, so whatever it has to find must be added through here.
engine::Node* WorldChatLayer::host() { return parent() ? parent() : this; }

// A touch starts a chain: role info, then the card, then a lineup or follow request from the
// card's buttons. An index without a line and the player's own line end it here.
void WorldChatLayer::onLineTouched(int index) {
  const WorldMessage* line = WorldChatHelper::share()->get(index);
  if (!line || line->fromId == User::Self()->roleId) return;
  // Kept because the card's buttons run later and read the id from this field, not from the line.
  _senderId = line->fromId;
  social_request::send(this, social_message::kGetRoleInfo, social_request::playerData(_senderId), true,
                       &WorldChatLayer::ReceiveRoleInfo);
}

void WorldChatLayer::ReceiveRoleInfo(WebSocketDelegate*, JsonResponse* response) {
  social_request::endSpinner();
  // A null response still opens the message box, with an empty text.
  if (!response || response->getErrCode() != 0) {
    manager()->showMessageBox(response ? response->getErrMsg() : std::string());
    return;
  }
  // Level and name start from 0 and empty so that a member absent from this answer cannot show the
  // previous sender's value.
  _senderLevel = 0;
  _senderName.clear();
  social_json::readInt(response->getData(), "level", _senderLevel);
  social_json::readText(response->getData(), "roleName", _senderName);
  // ReceiveDetailed sets the name and level again only for a free look, so for the other two types
  // the scene relies on this call.
  FriendCheckScene::setPlayerInfo(_senderName, _senderLevel);
  showPlayerCard();
}

void WorldChatLayer::showPlayerCard() {
  CheckChatPlayerLayer* card = CheckChatPlayerLayer::make();
  if (!card) return;
  card->setPlayerLv(_senderLevel);
  card->setPlayerName(_senderName);
  card->setCloseDelegate([](WorldChatDialog* dialog) { dialog->removeFromParent(true); });
  // The card may hang under the window's parent and so outlive the window. Its callbacks hold a
  // weak reference and do nothing once the window is gone.
  engine::WeakRef<WorldChatLayer> self(this);
  card->setCheckDelegate([self](WorldChatDialog*) {
    WorldChatLayer* window = self.get();
    if (!window) return;
    // The friend list is consulted when the button is pressed, not when the card opens. A friend
    // is looked up at once with kLookFree; for anyone else the confirm's two callbacks choose
    // between kLookPaid and kLookItem.
    if (const PlayerInfo* buddy = FriendsModel::share()->getFriend(window->_senderId)) {
      FriendCheckScene::setPlayerInfo(buddy->name, buddy->level);
      window->askLineup(kLookFree);
      return;
    }
    FriendUseEyeConfirm* confirm = FriendUseEyeConfirm::make(window, window->_senderLevel, window->_senderName.c_str(),
                                                             CallbackHelper::create([self] {
                                                               if (WorldChatLayer* w = self.get())
                                                                 w->askLineup(kLookPaid);
                                                             }),
                                                             CallbackHelper::create([self] {
                                                               if (WorldChatLayer* w = self.get())
                                                                 w->askLineup(kLookItem);
                                                             }));
    if (!confirm) return;
    window->host()->addChild(confirm);
    confirm->show();
  });
  card->setAddFriendDelegate([self](WorldChatDialog*) {
    if (WorldChatLayer* window = self.get())
      social_request::send(window, social_message::kSocialFollow, social_request::playerData(window->_senderId), false,
                           &WorldChatLayer::ReceiveFollow);
  });
  host()->addChild(card);
  card->show();
}

void WorldChatLayer::askLineup(int type) {
  social_request::send(this, social_message::kGetPlayerDetail, social_request::playerData(_senderId, type), true,
                       &WorldChatLayer::ReceiveDetailed);
}

void WorldChatLayer::ReceiveDetailed(WebSocketDelegate*, JsonResponse* response) {
  social_request::endSpinner();
  if (!social_request::succeeded(response)) return;
  // The id comes from the answer, so the friend check below concerns the player whose lineup
  // arrived even if _senderId has changed since.
  const std::int64_t id = social_request::playerIdOf(response);
  if (social_request::typeOf(response) == kLookFree) {
    // A friend who left meanwhile is not shown for free.
    const PlayerInfo* buddy = FriendsModel::share()->getFriend(id);
    if (!buddy) return;
    FriendCheckScene::setPlayerInfo(buddy->name, buddy->level);
  }
  // Name, level and lineup are handed over through static setters, so they must be in place before
  // the scene is pushed.
  PlayerDetailedInfo lineup;
  lineup.loadFromJson(response->getData());
  FriendCheckScene::setPlayerDetailedInfo(lineup);
  manager()->pushSceneWithID(kSceneFriendCheck, kTransitionFadeBack);
}

void WorldChatLayer::ReceiveFollow(WebSocketDelegate*, JsonResponse* response) {
  social_request::endSpinner();
  if (!social_request::succeeded(response)) return;
  if (HintDialog* hint = HintDialog::make(localizedString("error50"))) {
    host()->addChild(hint);
    hint->show();
  }
  // The window keeps no pointer to the card, so the first child of that type is taken. It is
  // removed after the loop, because removal changes the children being walked.
  CheckChatPlayerLayer* card = nullptr;
  for (engine::Node* child : host()->children())
    if (!card) card = dynamic_cast<CheckChatPlayerLayer*>(child);
  if (card) card->removeFromParent(true);
}
