#include "battle/OpenShowLayer.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* OpenShowLayer::scene() { return makePlaceholderScene(kSceneOpenShow); }
