/*
 * Turns the server's answer to a gem claim into player data and a dialog. The reply is read, its
 * code checked, and only then merged; the gain is the difference in the player's gems across the
 * merge.
 */
#include "shop/GemClaim.h"

#include <json/value.h>

#include "data/DBTableBase.h"
#include "data/ItemPrototype.h"
#include "data/User.h"
#include "engine/net/HttpResult.h"
#include "engine/scene/Stage.h"
#include "net/ScreenServlet.h"
#include "runtime/DroppedItemConfirmDialog.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/SequentialUIPlayer.h"
#include "shop/ShopReply.h"

namespace gem_claim {

namespace {

constexpr int kGemsRow = 999998;

}  // namespace

bool finish(const engine::HttpResult& response, const char* eventReason) {
  GameManager* manager = GameManager::sharedGameManager();
  manager->hideActivityIndicator();
  Json::Value reply;
  if (!shop_reply::read(response, reply)) return false;
  if (screen_servlet::code(reply) != 0) {
    manager->showMessageBox(shop_reply::refusalText(screen_servlet::desc(reply)));
    return false;
  }
  // This call runs while the player still holds the values from before the claim.
  GameEventManager::shared()->checkUserData(reply, eventReason);
  User* user = User::Self();
  // The balance must be read before LoadFromJson overwrites it: 500 before and 620 after show a
  // gain of 120.
  const int before = user->coin;
  user->LoadFromJson(reply);
  const ItemPrototype* gems = DBTableBase<ItemPrototype, int>::findByID(kGemsRow);
  engine::Scene* running = engine::Stage::shared().running();
  // The reply is already merged here, so the claim counts as a success even without a dialog.
  if (!gems || !running) return true;
  if (ConfirmDialog* dialog = DroppedItemConfirmDialog::create(gems, user->coin - before)) {
    auto* queue = new SequentialUIPlayer(running, nullptr);
    queue->add(dialog);
    queue->show(0);
  }
  return true;
}

}  // namespace gem_claim
