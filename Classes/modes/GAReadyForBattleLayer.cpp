/*
 * Makes the ready-for-battle screen as a placeholder scene under its own id.
 */
#include "modes/GAReadyForBattleLayer.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* GAReadyForBattleLayer::scene() { return makePlaceholderScene(kSceneGAReadyForBattle); }
