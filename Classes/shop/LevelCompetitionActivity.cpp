#include "shop/LevelCompetitionActivity.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* LevelCompetitionActivity::scene() { return makePlaceholderScene(kSceneLevelCompetition); }
