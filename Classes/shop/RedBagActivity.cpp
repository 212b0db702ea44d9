#include "shop/RedBagActivity.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* RedBagActivity::scene() { return makePlaceholderScene(kSceneRedBag); }
