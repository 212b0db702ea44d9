/*
 * Posts the claim when confirm is tapped and works through the reply in stages: transport,
 * parsing, server code, tag. Only a reply that passes them all updates the player, queues the drop
 * dialogs and schedules the completion callback; an earlier exit leaves the dialog open and ready
 * for another tap.
 */
#include "shop/DailyRewardLayer.h"

#include <json/value.h>

#include "data/PvEServerResponse.h"
#include "data/User.h"
#include "engine/net/HttpResult.h"
#include "net/ScreenServlet.h"
#include "runtime/DialogClosing.h"
#include "runtime/DroppedItemConfirmDialog.h"
#include "runtime/GameEventManager.h"
#include "runtime/GameManager.h"
#include "runtime/SequentialUIPlayer.h"

namespace {

GameManager* manager() { return GameManager::sharedGameManager(); }

}  // namespace

DailyRewardLayer* DailyRewardLayer::create() { return engine::makeAutoreleased<DailyRewardLayer>(); }

void DailyRewardLayer::confirmClicked(engine::Node*, int) {
  // A second tap while the first claim is out is ignored, so one reward isn't requested twice.
  if (_requesting) return;
  _requesting = true;
  manager()->showActivityIndicator(this);
  screen_servlet::post(
      kServlet, kServlet, "data={\"type\":1,\"id\":1}", false, this,
      [this](engine::HttpService* client, const engine::HttpResult& response) { recv(client, response); });
}

void DailyRewardLayer::recv(engine::HttpService*, const engine::HttpResult& response) {
  // Keeps the dialog alive to the end of this method, even if a call below drops the last other
  // reference.
  engine::Retained<DailyRewardLayer> keep(this);
  // Cleared before the first early return; otherwise a failed request would block the button for
  // good.
  _requesting = false;
  manager()->hideActivityIndicator();
  if (!manager()->checkResponse(response)) return;
  Json::Value reply;
  if (!screen_servlet::read(response, reply)) return;
  if (screen_servlet::code(reply) != 0) {
    manager()->showMessageBox(screen_servlet::desc(reply));
    return;
  }
  if (!response.call() || response.call()->tag() != kServlet) return;
  GameEventManager::shared()->checkUserData(reply, kEventReason);
  User::Self()->LoadFromJson(reply);
  if (engine::Node* host = parent()) {
    // The queue runs on the parent because this dialog is about to close. Without a parent the
    // drops aren't shown, but the player data and the callback are still handled.
    auto* queue = new SequentialUIPlayer(host, nullptr);
    if (reply.isMember("drop"))
      for (const auto& [item, count] : PvEServerResponse(reply).getItemsFromJson(reply["drop"], true))
        if (ConfirmDialog* dialog = DroppedItemConfirmDialog::create(item, count)) queue->add(dialog);
    queue->show(0);
  }
  scheduleOnceAndRelease(_completed);
}

engine::ActionBinder::ButtonHandler DailyRewardLayer::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target == static_cast<engine::RefCounted*>(this) && name == "confirmClicked")
    return [this](engine::Node* sender, int events) { confirmClicked(sender, events); };
  // Other names and targets go to the base dialog, which keeps its own buttons working.
  return ConfirmDialog::bindButton(target, name);
}
