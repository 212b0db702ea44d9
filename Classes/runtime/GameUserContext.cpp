/*
 * Forwards the player object's questions: map rules go to the game manager's static functions, the
 * HUD hero position to its shared instance, and the time to a link that may be unset.
 */
#include "runtime/GameUserContext.h"

#include "runtime/GameManager.h"
#include "runtime/RuntimeLinks.h"

std::int64_t GameUserContext::serverTimeMs() const {
  RuntimeLinks& links = RuntimeLinks::shared();
  // The link is tested before the call; while it is unset, the fallback context's clock answers.
  return links.serverTimeMs ? links.serverTimeMs() : UserContext::fallback().serverTimeMs();
}

int GameUserContext::previousMap(int map) const { return GameManager::previousMap(map); }

int GameUserContext::inferFirstMapInRegion(int region) const { return GameManager::inferFirstMapInRegion(region); }

bool GameUserContext::isCaveMap(int map) const { return GameManager::isCaveMap(map); }

bool GameUserContext::isGrassMap(int map) const { return GameManager::isGrassMap(map); }

std::deque<int> GameUserContext::getRegionMapIds(int region) const { return GameManager::getRegionMapIds(region); }

int GameUserContext::getUserHudHeroPos() const { return GameManager::sharedGameManager()->getUserHudHeroPos(); }

void GameUserContext::setUserHudHeroPos(int site) { GameManager::sharedGameManager()->setUserHudHeroPos(site); }
