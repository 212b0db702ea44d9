/*
 * Plays a queue of dialogs by chaining completions: each dialog's completion callback calls show
 * again, and the call that finds the queue empty completes and deletes the player. A set of live
 * players lets abortAll reach them.
 */
#include "runtime/SequentialUIPlayer.h"

#include <set>

namespace {
// Every player not deleted yet. Main thread only.
std::set<SequentialUIPlayer*>& livePlayers() {
  static auto* players = new std::set<SequentialUIPlayer*>();
  return *players;
}
}  // namespace

SequentialUIPlayer::SequentialUIPlayer(engine::Node* parent, CallbackHelper* onComplete) : _parent(parent) {
  setOnCompleteCallback(onComplete);
  livePlayers().insert(this);
}

SequentialUIPlayer::~SequentialUIPlayer() { livePlayers().erase(this); }

void SequentialUIPlayer::add(SequencedDialog* dialog) { _queue.push_back({dialog, dialog->dialogNode()}); }

void SequentialUIPlayer::show(float delay) {
  if (_queue.empty()) {
    onComplete();
    delete this;
    return;
  }
  SequencedDialog* dialog = _queue.front().dialog;
  // Added before the pop, because the queue's hold may be the last reference to the dialog.
  _parent->addChild(dialog->dialogNode());
  _queue.pop_front();  // the parent holds it now

  // Expires with the player, so a dialog that outlives it finds out before using the captured
  // pointer.
  std::weak_ptr<char> alive = _alive;
  dialog->setOnCompleteCallback(CallbackHelper::create([this, alive, delay] {
    if (!alive.expired()) show(delay);
  }));
  dialog->show(delay);
  // Setting this after show is in time, since show never displays the dialog within the call.
  dialog->setOnDisplayed([this, alive, dialog] {
    if (!alive.expired() && _displayDelegate) _displayDelegate(dialog);
  });
}

void SequentialUIPlayer::abort() { delete this; }

void SequentialUIPlayer::abort(SequentialUIPlayer* player) {
  if (player) player->abort();
}

// Each abort erases its player from the set through the destructor, so the loop starts again from
// the first entry instead of keeping an iterator.
void SequentialUIPlayer::abortAll() {
  while (!livePlayers().empty()) (*livePlayers().begin())->abort();
}
