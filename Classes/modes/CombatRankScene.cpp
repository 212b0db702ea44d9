/*
 * Supplies the scene through the placeholder maker, using this screen's id.
 */
#include "modes/CombatRankScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* CombatRankScene::scene() { return makePlaceholderScene(kSceneCombatRank); }
