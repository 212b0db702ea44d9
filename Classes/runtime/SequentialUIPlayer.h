#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "engine/scene/Node.h"
#include "runtime/SequencedDialog.h"
#include "runtime/UIWithOnCompleteCallback.h"

// Shows queued dialogs on a parent one after another, then schedules its completion. Made with new; it
// deletes itself when the queue runs empty or on abort(), and must not be touched after either.
class SequentialUIPlayer : public UIWithOnCompleteCallback {
 public:
  // parent is not retained: the caller keeps it alive as long as the player. onComplete may be null.
  SequentialUIPlayer(engine::Node* parent, CallbackHelper* onComplete);

  // Queues (and retains) a dialog that has no parent yet.
  void add(SequencedDialog* dialog);
  void setDialogDisplayDelegate(std::function<void(SequencedDialog*)> fn) { _displayDelegate = std::move(fn); }
  // Shows the next dialog with this delay (reused for the rest); with an empty queue it finishes.
  void show(float delay);
  // Deletes the player: queued dialogs are never shown, the completion never runs, and the dialog on
  // screen no longer reaches the player when it completes.
  void abort();
  // The same, doing nothing for a null player.
  static void abort(SequentialUIPlayer* player);
  // Aborts every player still running (their screens have gone).
  static void abortAll();

 private:
  ~SequentialUIPlayer() override;

  struct Queued {
    SequencedDialog* dialog;
    engine::Retained<engine::Node> hold;
  };

  engine::Node* _parent;  // not retained
  std::deque<Queued> _queue;
  std::function<void(SequencedDialog*)> _displayDelegate;
  // Callbacks left in dialogs check it, so none reaches a deleted player.
  std::shared_ptr<char> _alive = std::make_shared<char>();
};
