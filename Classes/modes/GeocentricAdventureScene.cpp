#include "modes/GeocentricAdventureScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* GeocentricAdventureScene::scene() { return makePlaceholderScene(kSceneGeocentricAdventure); }
