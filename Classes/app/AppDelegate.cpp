/*
 * Runs the game's start-up sequence and pairs what stops in the background with what starts again
 * on return. Launch works from the ground up: links and records, configuration, view size, node
 * builders, search paths, then the event bus, and only after these the first scene. The hooks in
 * RuntimeLinks are optional, so each is tested before it is called.
 */
#include "app/AppDelegate.h"

#include "app/GameLoaders.h"
#include "app/PlayerRecords.h"
#include "data/PrototypeLoader.h"
#include "engine/base/Clock.h"
#include "engine/input/KeyRouter.h"
#include "engine/services/AppConfig.h"
#include "engine/services/Audio.h"
#include "engine/services/Files.h"
#include "runtime/BadgeManager.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/RuntimeLinks.h"
#include "runtime/Tutorial.h"
#include "shop/OfferWallDuoMeng.h"
#include "shop/OfferWallTapjoy.h"
#include "social/SocialHandler.h"

// Order decides which of two files with the same name is found. The writable folder stands ahead
// of "Json" but behind the CCBPublish folders and "Sound", so a downloaded file replaces a
// packaged table, not a texture or layout of the same name found earlier.
std::vector<std::string> AppDelegate::searchPaths(const std::string& writablePath) {
  return {
      "CCBPublish/Textures/resources-iphone",
      "CCBPublish/Textures/resources-small",
      "CCBPublish",
      "CCBPublish/CCB",
      "CCBPublish/Heros",
      "CCBPublish/NPC",
      "CCBPublish/Effect",
      "CCBPublish/Textures",
      "CCBPublish/Textures/Effect",
      "CCBPublish/Textures/BattleAnimation",
      "CCBPublish/Textures/SkillIcon",
      "CCBPublish/Sound",
      "CCBPublish/Textures/Avatar/Avatar_card",
      "CCBPublish/Textures/Avatar/Avatar_Dialog",
      "CCBPublish/Textures/Avatar/Avatar_Eye",
      "CCBPublish/Textures/Avatar/Avatar_Icon",
      "CCBPublish/Textures/Avatar/Avatar_Boss",
      "CCBPublish/Textures/ItemIcon",
      "CCBPublish/Textures/EquipIcon",
      "CCBPublish/Textures/Dungeon",
      "CCBPublish/Textures/MapObjects",
      "Sound",
      "CCBPublish/Font",
      writablePath,
      "Json",
  };
}

void AppDelegate::onLaunched() {
  RuntimeLinks& links = RuntimeLinks::shared();
  // Both installs come before the first look at a link, so a link they set is already there when
  // it is tested.
  Tutorial::installLinks();
  PlayerRecords::install();
  if (links.startTaskTimer) links.startTaskTimer();

  // The file may hold addresses and client secrets: only its key names reach the log.
  engine::AppConfig::shared().load("config.plist");
  engine::AppConfig::shared().describe();

  engine::View::shared().setDesignFixedWidth(640, 960);

  // Also hands GameManager its scene factory, so it has to come before the first scene is run
  // below.
  game_loaders::registerStartupLoaders();

  engine::Files& files = engine::Files::shared();
  files.setSearchPaths(searchPaths(files.writablePath()));

  SocialHandler::share();

  // Without the link the channel is an empty string, and onStart still runs.
  std::string channel = links.channelFlag ? links.channelFlag() : std::string();

  GameEventManager* bus = GameEventManager::shared();
  // The listeners join before onStart, so that they are on the bus when the start is announced.
  if (links.makeAnalyticsListener) bus->addListenner(links.makeAnalyticsListener());
  bus->addListenner(BadgeManager::shared());
  bus->onStart(channel.c_str());

  // Milliseconds are cut to whole seconds: 5999 gives the seed 5. Two launches within one second
  // therefore share a seed.
  engine::Random::shared().seed(static_cast<long>(engine::Clock::wallMs() / 1000));

  GameManager::sharedGameManager()->runSceneWithID(kSceneLogo, kTransitionFade);

  PrototypeLoader::shared()->loadLocalization();

  if (links.channelKeys) engine::KeyRouter::shared().add(links.channelKeys);
}

// Each stop here has its counterpart in onEnteringForeground; an addition to one side needs its
// partner on the other.
void AppDelegate::onEnteredBackground() {
  engine::Stage::shared().stopFrames();
  engine::Audio::shared().pauseMusic();
  engine::Audio::shared().pauseAllEffects();
  OfferWallTapjoy::shared()->onAppPause();
  OfferWallDuoMeng::shared()->onAppPause();
}

void AppDelegate::onEnteringForeground() {
  engine::Stage::shared().startFrames();
  engine::Audio::shared().resumeMusic();
  engine::Audio::shared().resumeAllEffects();
  OfferWallTapjoy::shared()->onAppResume();
  OfferWallDuoMeng::shared()->onAppResume();
  // The session check comes after frames and sound are running again, and before the channel is
  // asked to connect.
  GameManager::sharedGameManager()->checkSession();
  RuntimeLinks& links = RuntimeLinks::shared();
  if (links.connectChannel) links.connectChannel();
}
