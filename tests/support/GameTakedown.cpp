#include <set>
#include <vector>

#include "account/LoginScene.h"
#include "app/AppDelegate.h"
#include "base/AsyncFileLoader.h"
#include "battle/BattleScene.h"
#include "data/DBTableBase.h"
#include "data/FormulaCombinePrototype.h"
#include "data/L10NPrototype.h"
#include "data/LocalUserInfo.h"
#include "data/PrototypeLoader.h"
#include "data/RoleExpPrototype.h"
#include "data/Singleton.h"
#include "data/SkinBag.h"
#include "data/SqliteEntity.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"
#include "data/ZonePrototype.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "modes/tower/GeocentricAdventureScene.h"
#include "net/HttpHost.h"
#include "net/NetTextureCache.h"
#include "net/WebSocketDelegate.h"
#include "runtime/BadgeManager.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/RuntimeLinks.h"
#include "runtime/SequentialUIPlayer.h"
#include "runtime/TutorialConfig.h"
#include "social/FriendsModel.h"
#include "social/SocialHandler.h"
#include "social/SocialNames.h"
#include "tests/support/Takedown.h"

namespace {

// The event bus hears nobody; its listeners go, but for the badge counters, which stay for the process.
void dropEventListeners() {
  std::vector<GameEventListener*> listeners = GameEventManager::shared()->takeListeners();
  std::set<GameEventListener*> owned(listeners.begin(), listeners.end());
  owned.erase(BadgeManager::shared());
  for (GameEventListener* listener : owned) delete listener;
  BadgeManager::shared()->clear();
}

// The gate and the zone unknown, the channel closed and unheard, no picture downloaded.
void forgetServers() {
  for (HttpHost* host : {HttpHost::Gate(), HttpHost::Host()}) {
    host->reset();
    host->setClockPair(0, 0);
    host->setChannelToken("");
    host->setChannelUserId("");
  }
  WebSocketDelegate* channel = WebSocketDelegate::share();
  channel->reset();
  // The social handler listens on the channel for the life of the process, from its first use on: made now
  // when it was not, else it listens again.
  SocialHandler* social = SocialHandler::share();
  if (channel->listenerCount(social_message::kSocialSyncAnswer) == 0) {
    channel->listen(social_message::kSocialSyncAnswer, social, &SocialHandler::ListenerSyncData);
    channel->listen(social_message::kSocialFollowAnswer, social, &SocialHandler::ListenerSocailFollow);
  }
  NetTextureCache::m_textures.clear();
  NetTextureCache::m_sprites.clear();
}

// What the modes keep between their screens: the tower's run, the battle's inputs and what follows it, the
// friend lists.
void forgetModes() {
  GeocentricAdventureScene::clearTowerState();
  BattleScene::setCompletedCallBack(nullptr);
  BattleScene::setBattleRuntimeData(Json::Value());
  BattleScene::setReason(0);
  BattleScene::setSceneCCB("");
  BattleScene::setTargetRoleInfo("", -1);
  BattleScene::setReplaying(false);
  FriendsModel::share()->reset(Json::Value());
}

// The game's part: the player, their skins and tutorials forgotten; no table rows, texts, pending file loads,
// event listeners, badges, links between the parts or scene factory; the game manager, the device's zones,
// the tutorial configuration and the local database made again at their next use; no servers.
void takeDownGame() {
  // The delegate the native entry made when no test set its own (those take theirs down themselves).
  if (auto* delegate = dynamic_cast<AppDelegate*>(engine::App::shared().lifecycle())) {
    engine::App::shared().setLifecycle(nullptr);
    delete delegate;
  }
  SequentialUIPlayer::abortAll();  // their dialogs went with the stage
  LoginScene::resetFirstInit();
  User::Self()->clear();
  SkinBag::Self()->clear();
  TutorialConfig::purgeSharedConfig();
  DBTables::clearAll();
  FormulaCombinePrototype::_recipeDebrisToFormulaDict.clear();
  WorldParPrototype::shared() = WorldParPrototype();
  ZonePrototype::getZoneList().clear();
  RoleExpPrototype::resetCanRewardLevel();
  *Singleton<L10NPrototype>::getSingleton() = L10NPrototype();
  AsyncFileLoader::share()->cancelAll();
  PrototypeLoader* loader = PrototypeLoader::shared();
  loader->clear();
  loader->setZoneID(0);
  loader->setProgressDelegate({});
  loader->setLoadFinishedDelegate({});
  LocalUserInfo::forget();
  SqliteEntity::closeShared();
  dropEventListeners();
  RuntimeLinks::shared() = RuntimeLinks();
  GameManager::setSceneFactory(nullptr);
  GameManager::purgeSharedManager();
  forgetServers();
  forgetModes();
}

const bool kRegistered = (testing_support::addTakedown(testing_support::TakedownLayer::Game, takeDownGame), true);

}  // namespace
