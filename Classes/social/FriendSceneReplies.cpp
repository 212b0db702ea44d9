// The friends screen's requests and the handlers of their answers.
#include "base/CallbackHelper.h"
#include "battle/BattleScene.h"
#include "data/L10NPrototype.h"
#include "data/ReadJsonValue.h"
#include "runtime/GameManager.h"
#include "runtime/HintDialog.h"
#include "runtime/SceneIds.h"
#include "social/ChatHelper.h"
#include "social/FriendCheckScene.h"
#include "social/FriendScene.h"
#include "social/FriendsModel.h"
#include "social/MessageModel.h"
#include "social/PlayerDetailedInfo.h"
#include "social/PlayerSearchHelper.h"
#include "social/SocialNames.h"
#include "social/SocialRequest.h"

namespace {

// ReceiveFollow checks for this error code: the player's messages are then dropped, unless the
// player is still a mutual friend.
constexpr int kPlayerGone = 100;

GameManager* manager() { return GameManager::sharedGameManager(); }

// Null means the id is not in the mutual list, and the callers use that as their test for "not a
// friend".
PlayerInfo* mutualFriend(std::int64_t id) { return FriendsModel::share()->getFriend(id); }

}  // namespace

// Shared by accepting a request and by adding a search result, so ReceiveFollow has to serve both:
// it updates a matching search result if one is held and reloads the list either way.
void FriendScene::sendFollow(std::int64_t id) {
  social_request::send(this, social_message::kSocialFollow, social_request::playerData(id), false,
                       &FriendScene::ReceiveFollow);
}

// The type goes out with the request and is read back from the answer, where it tells
// ReceiveDetailed which list to look in: 0 for the mutual friends, anything else for the selected
// search result.
void FriendScene::sendLineup(std::int64_t id, int type) {
  social_request::send(this, social_message::kGetPlayerDetail, social_request::playerData(id, type), true,
                       &FriendScene::ReceiveDetailed);
}

void FriendScene::onClickMessageAgree(const LocalMessage& entry) { sendFollow(entry.getPlayerId()); }

// Only the request goes out here. The entry stays in the catalog until ReceiveUnFan gets a
// successful answer, so a failed request loses nothing.
void FriendScene::onClickMessageIgnore(const LocalMessage& entry) {
  social_request::send(this, social_message::kSocialUnfan, social_request::playerData(entry.getPlayerId()), false,
                       &FriendScene::ReceiveUnFan);
}

void FriendScene::onClickSearchMakeFriend(int index) {
  if (const PlayerInfo* player = PlayerSearchHelper::share()->getSearchPlayerByIndex(index))
    sendFollow(player->playerId);
}

void FriendScene::search() {
  JsonRequest* request = PlayerSearchHelper::share()->createSearchRequest();
  if (!request) return;  // no further page: the window moved over the results held
  request->setCodec(1);
  social_request::send(this, social_message::kSearchPlayer, request->getData(), true, &FriendScene::ReceiveSearch);
}

void FriendScene::MenuHandler(int action, int argument) {
  const std::int64_t selected = ChatHelper::share()->getSelectedFriendId();
  switch (action) {
    case kRemoveFriend:
      social_request::send(this, social_message::kSocialUnfollow, social_request::playerData(selected), false,
                           &FriendScene::ReceiveUnFollow);
      break;
    case kFriendlyFight:
      // Checked before sending, so a player who is no longer a mutual friend gets a message box
      // and no request is made.
      if (!mutualFriend(selected)) {
        manager()->showMessageBox(localizedString("msg_5"));
        return;
      }
      social_request::send(this, social_message::kSocialFight, social_request::playerData(selected), true,
                           &FriendScene::ReceiveFriendFight);
      break;
    case kFriendLineup:
      sendLineup(selected, 0);
      break;
    // The argument becomes the request's type. The eye dialog passes 1 or 2, never 0, so the
    // answer is matched with the search result and not with the friend list. Without a selected
    // result nothing is sent.
    case kSearchedLineup:
      if (const PlayerInfo* player =
              PlayerSearchHelper::share()->getSearchPlayerByIndex(ChatHelper::share()->getSelectedSearchIndex()))
        sendLineup(player->playerId, argument);
      break;
    default:
      break;
  }
}

// Does nothing when no dialog carries the tag, so callers need not know whether it is open.
void FriendScene::closeChild(int tag) {
  if (auto* dialog = dynamic_cast<DialogLayer*>(childByTag(tag))) {
    // Holds the dialog through both calls, since either may drop the last other reference to it.
    engine::Retained<DialogLayer> keep(dialog);
    dialog->onComplete();
    dialog->removeFromParent(true);
  }
}

void FriendScene::ReceiveFollow(WebSocketDelegate*, JsonResponse* response) {
  social_request::endSpinner();
  // A null response counts as code -1 and so takes the failure branch. That is why the success
  // branch can read the response without a check.
  const int code = response ? response->getErrCode() : -1;
  const std::int64_t id = social_request::playerIdOf(response);
  if (code != 0) {
    if (code == kPlayerGone && !mutualFriend(id)) MessageModel::share()->cleanMessages(id, true);
    if (HintDialog* hint = HintDialog::make(response ? response->getErrMsg() : std::string())) {
      addChild(hint);
      hint->show();
    }
  } else {
    // The answer's status is copied onto the search result still held for that player, so that the
    // reload below draws the new relationship.
    PlayerInfo player;
    player.loadFromJson(response->getData()["player"]);
    if (PlayerInfo* result = PlayerSearchHelper::share()->findResult(player.playerId))
      result->setRelationShip(player.status);
  }
  // Runs after failures too, because code 100 may have removed messages.
  reloadCurrent();
}

void FriendScene::ReceiveUnFan(WebSocketDelegate*, JsonResponse* response) {
  social_request::endSpinner();
  if (!social_request::succeeded(response)) return;
  // The messages go only after the server has agreed, and before the reload, so the redrawn list
  // no longer has them.
  MessageModel::share()->cleanMessages(social_request::playerIdOf(response), true);
  reloadCurrent();
}

void FriendScene::ReceiveUnFollow(WebSocketDelegate*, JsonResponse* response) {
  social_request::endSpinner();
  if (!social_request::succeeded(response)) return;  // both dialogs stay open
  closeChild(kDetailedListTag);
  closeChild(kDeleteConfirmTag);
  ChatHelper::share()->removeFriend(social_request::playerIdOf(response));
  reloadCurrent();
}

void FriendScene::ReceiveFriendFight(WebSocketDelegate*, JsonResponse* response) {
  social_request::endSpinner();
  if (!social_request::succeeded(response)) return;
  const Json::Value& data = response->getData();
  MessageModel* store = MessageModel::share();
  int left = 0;
  // A missing, non-numeric or negative count keeps the stored one: 3 replaces it, -1 does not.
  if (jsonToInt(data["fight_num"], left) && left >= 0) store->setFightCount(left);
  PlayerInfo* buddy = mutualFriend(social_request::playerIdOf(response));
  // Stamps the friend with the store's current daily value, in the local list only; a friend no
  // longer held is skipped.
  if (buddy) buddy->fightDay = store->getDailyValue();
  const Json::Value& script = data["fightMsg"];
  // A friend removed while the fight was asked for has no name at hand: the battle plays without one.
  BattleScene::setTargetRoleInfo(buddy ? buddy->name : std::string(), buddy ? buddy->level : 0);
  // A script without a reason gives 0.
  BattleScene::setReason(readJsonValue("reason", script, 0));
  BattleScene::setBattleRuntimeData(script);
  // The battle covers this screen and its callback may run after the screen is gone. A weak
  // reference neither keeps the screen alive nor dangles: the result is then simply dropped.
  engine::WeakRef<FriendScene> self(this);
  BattleScene::setCompletedCallBack(CallbackHelper::create([self] {
    if (FriendScene* screen = self.get()) screen->OnBattleEnd(BattleScene::isWin());
  }));
  // The battle takes its setup through static setters, so all of it has to be in place before the
  // scene is pushed.
  BattleScene::setReplaying(true);
  manager()->pushSceneWithID(kSceneBattle, kTransitionNone);
}

void FriendScene::ReceiveDetailed(WebSocketDelegate*, JsonResponse* response) {
  social_request::endSpinner();
  if (!social_request::succeeded(response)) return;
  // The name and level come from the lists held here, while the answer supplies the lineup. With
  // no matching player the check scene is not opened.
  const PlayerInfo* player =
      social_request::typeOf(response) != 0
          ? PlayerSearchHelper::share()->getSearchPlayerByIndex(ChatHelper::share()->getSelectedSearchIndex())
          : mutualFriend(social_request::playerIdOf(response));
  if (!player) return;
  PlayerDetailedInfo lineup;
  lineup.loadFromJson(response->getData());
  FriendCheckScene::setPlayerDetailedInfo(lineup);
  FriendCheckScene::setPlayerInfo(player->name, player->level);
  manager()->pushSceneWithID(kSceneFriendCheck, kTransitionFadeBack);
}

void FriendScene::ReceiveSearch(WebSocketDelegate*, JsonResponse* response) {
  social_request::endSpinner();
  if (!social_request::succeeded(response)) return;
  // Stored before the reload and the count below, as both depend on the results the helper holds.
  PlayerSearchHelper::share()->setSearchResponse(response);
  reloadCurrent();
  const bool found = PlayerSearchHelper::share()->sizeOfSearchPlayers() > 0;
  if (_noSearchedPlayer) {
    setLabelText(_noSearchedPlayer, localizedString("msg_19"));
    // The label shows only for an empty result, so a later search that finds someone hides it
    // again.
    _noSearchedPlayer->setVisible(!found);
  }
  showSearchState();
}

// Neither argument is read: the call only redraws the current tab.
void FriendScene::ReceiveMessage(WebSocketDelegate*, JsonResponse*) { reloadCurrent(); }
