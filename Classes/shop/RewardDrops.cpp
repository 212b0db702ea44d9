/*
 * Turns the "drop" part of a server reply into a queue of item dialogs, with the caller's callback
 * handed to the queue.
 */
#include "shop/RewardDrops.h"

#include "base/CallbackHelper.h"
#include "data/PvEServerResponse.h"
#include "engine/scene/Stage.h"
#include "runtime/DroppedItemConfirmDialog.h"
#include "runtime/SequentialUIPlayer.h"

namespace reward_drops {

bool show(engine::Node* host, const Json::Value& reply, CallbackHelper* done) {
  if (!host) host = engine::Stage::shared().running();
  if (!host || !reply.isObject()) return false;
  auto items = PvEServerResponse(reply).getItemsFromJson(reply["drop"], true);
  // Tested before the queue exists, so `done` is left to the caller here.
  if (items.empty()) return false;
  auto* queue = new SequentialUIPlayer(host, done);
  // An item for which no dialog can be made is skipped and the rest still show.
  for (const auto& [item, count] : items)
    if (ConfirmDialog* dialog = DroppedItemConfirmDialog::create(item, count)) queue->add(dialog);
  queue->show(0);
  return true;
}

}  // namespace reward_drops
