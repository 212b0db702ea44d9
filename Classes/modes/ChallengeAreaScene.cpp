/*
 * Asks the shared placeholder maker for a scene under this id.
 */
#include "modes/ChallengeAreaScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* ChallengeAreaScene::scene() { return makePlaceholderScene(kSceneChallengeArea); }
