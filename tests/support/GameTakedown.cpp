#include <set>
#include <vector>

#include "account/LoginScene.h"
#include "app/AppDelegate.h"
#include "app/PlayerRecords.h"
#include "base/AsyncFileLoader.h"
#include "data/DBTableBase.h"
#include "data/FormulaCombinePrototype.h"
#include "data/L10NPrototype.h"
#include "data/LocalUserInfo.h"
#include "data/PrototypeLoader.h"
#include "data/RoleExpPrototype.h"
#include "data/Singleton.h"
#include "data/SqliteEntity.h"
#include "data/WorldParPrototype.h"
#include "data/ZonePrototype.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "net/HttpHost.h"
#include "net/NetTextureCache.h"
#include "net/WebSocketDelegate.h"
#include "runtime/BadgeManager.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/RuntimeLinks.h"
#include "runtime/SequentialUIPlayer.h"
#include "runtime/TutorialConfig.h"
#include "shop/RewardPaneDelegate.h"
#include "social/SocialHandler.h"
#include "social/WorldChatHelper.h"
#include "tests/support/Takedown.h"

namespace {

// The event bus hears nobody; its listeners go, but for the badge counters, which stay for the process.
void dropEventListeners() {
  std::vector<GameEventListener*> listeners = GameEventManager::shared()->takeListeners();
  std::set<GameEventListener*> owned(listeners.begin(), listeners.end());
  owned.erase(BadgeManager::shared());
  for (GameEventListener* listener : owned) delete listener;
}

// The gate and the zone unknown, the channel closed and unheard (the social handler made again at its next
// use), no picture downloaded.
void forgetServers() {
  for (HttpHost* host : {HttpHost::Gate(), HttpHost::Host()}) {
    host->reset();
    host->setClockPair(0, 0);
    host->setChannelToken("");
    host->setChannelUserId("");
  }
  WebSocketDelegate* channel = WebSocketDelegate::share();
  channel->reset();
  SocialHandler::purgeShared();
  WorldChatHelper::purgeShared();
  NetTextureCache::m_textures.clear();
  NetTextureCache::m_sprites.clear();
}

// The game's part: every record of the player forgotten as the login road forgets them; no table rows, texts, pending
// file loads, event listeners, badges, links between the parts or scene factory; the game manager, the device's zones,
// the tutorial configuration and the local database made again at their next use; no servers.
void takeDownGame() {
  // The delegate the native entry made when no test set its own (those take theirs down themselves).
  if (auto* delegate = dynamic_cast<AppDelegate*>(engine::App::shared().lifecycle())) {
    engine::App::shared().setLifecycle(nullptr);
    delete delegate;
  }
  SequentialUIPlayer::abortAll();  // their dialogs went with the stage
  LoginScene::resetFirstInit();
  PlayerRecords::forget();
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
  RewardPaneDelegate::forgetChannel();
  forgetServers();
}

const bool kRegistered = (testing_support::addTakedown(testing_support::TakedownLayer::Game, takeDownGame), true);

}  // namespace
