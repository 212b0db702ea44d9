#include "shop/RankCompetitionActivity.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* RankCompetitionActivity::scene() { return makePlaceholderScene(kSceneRankCompetition); }
