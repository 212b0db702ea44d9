#include "shop/ConsumptionRefundScene.h"

#include "runtime/PlaceholderScene.h"
#include "runtime/SceneIds.h"

engine::Scene* ConsumptionRefundScene::scene() { return makePlaceholderScene(kSceneConsumptionRefund); }
