/*
 * Empties process-wide player state spread over many singletons and static holders. forget() works
 * straight down one list, and install() stores its address in RuntimeLinks, so a caller of that
 * link needs none of the headers included here. A new record about the player needs its own line
 * in forget(), or it outlives the change of player.
 */
#include "app/PlayerRecords.h"

#include <json/value.h>

#include <string>

#include "battle/BattleScene.h"
#include "data/SkinBag.h"
#include "data/User.h"
#include "modes/tower/GeocentricAdventureScene.h"
#include "runtime/BadgeManager.h"
#include "runtime/GameManager.h"
#include "runtime/RuntimeLinks.h"
#include "runtime/TutorialConfig.h"
#include "social/ChatHelper.h"
#include "social/FriendCheckScene.h"
#include "social/FriendsModel.h"
#include "social/PlayerSearchHelper.h"
#include "social/WorldChatHelper.h"

void PlayerRecords::forget() {
  User::Self()->clear();
  SkinBag::Self()->clear();
  TutorialConfig::sharedTutorialConfig()->clear();
  BadgeManager::shared()->clear();
  GameManager::sharedGameManager()->forgetMapChoice();
  // After the player: the counters left are computed from nothing used.
  GeocentricAdventureScene::clearTowerState();
  BattleScene::clearInputs();
  // No clear call is used for these two: overwriting them with default values is what empties
  // them.
  FriendCheckScene::setPlayerDetailedInfo(PlayerDetailedInfo());
  FriendCheckScene::setPlayerInfo(std::string(), 0);
  // A default Json::Value is JSON null.
  FriendsModel::share()->reset(Json::Value());
  PlayerSearchHelper::share()->setSearchKey(std::string());
  ChatHelper* chat = ChatHelper::share();
  chat->setSelectedFriendId(0);
  chat->setSelectedSearchIndex(0);
  chat->cleanMap();
  WorldChatHelper::share()->clear();  // the last zone's lines, other players' words
}

void PlayerRecords::install() { RuntimeLinks::shared().forgetPlayer = &PlayerRecords::forget; }
