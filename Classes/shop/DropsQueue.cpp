/*
 * Puts a blocking layer on the parent first and then queues the drop dialogs there, tying the
 * layer's removal to the end of the queue.
 */
#include "shop/DropsQueue.h"

#include "base/CallbackHelper.h"
#include "runtime/DialogLayer.h"
#include "runtime/DroppedItemConfirmDialog.h"
#include "runtime/SequentialUIPlayer.h"

DialogLayer* showDropsOverBlocker(engine::Node* parent, const PvEServerResponse::ItemList& items) {
  if (!parent) return nullptr;
  DialogLayer* blocker = DialogLayer::create();
  parent->addChild(blocker);
  blocker->show();
  // The callback holds the layer weakly, so it does nothing if the layer has already gone with its
  // parent.
  engine::WeakRef<DialogLayer> shown(blocker);
  auto* queue = new SequentialUIPlayer(parent, CallbackHelper::create([shown] {
                                         if (DialogLayer* layer = shown.get()) {
                                           // Completing or removing the layer could release its
                                           // last reference between the two calls.
                                           engine::Retained<DialogLayer> keep(layer);
                                           layer->onComplete();
                                           layer->removeFromParent(true);
                                         }
                                       }));
  for (const auto& [item, count] : items)
    if (ConfirmDialog* dialog = DroppedItemConfirmDialog::create(item, count)) queue->add(dialog);
  queue->show(0);
  return blocker;
}
