/*
 * Steps through a chain of dialog rows linked by nextID. show() starts at _dialogId, each ended
 * touch moves _current to the next row, and a missing next row leads to end().
 */
#include "modes/PvEDialogLayer.h"

#include "data/DBTableBase.h"
#include "data/DialogPrototype.h"

namespace {

// Id 0 means no line, so a nextID of 0 closes the chain without a table lookup.
const DialogPrototype* line(int id) { return id == 0 ? nullptr : DBTableBase<DialogPrototype, int>::findByID(id); }

}  // namespace

PvEDialogLayer* PvEDialogLayer::create(int dialogId) {
  auto* layer = new PvEDialogLayer();
  if (!layer->init(dialogId)) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool PvEDialogLayer::init(int dialogId) {
  if (!DialogLayer::init()) return false;
  _dialogId = dialogId;
  return true;
}

void PvEDialogLayer::show(float delay) {
  if (!line(_dialogId)) {
    end();
    return;
  }
  _current = _dialogId;
  DialogLayer::show(delay);
}

void PvEDialogLayer::end() {
  engine::Retained<PvEDialogLayer> keep(this);  // removal may drop the last other reference
  hide();
  removeFromParent(true);
  // Runs after the removal, so keep must hold the layer alive until this returns.
  DialogLayer::onComplete();
}

bool PvEDialogLayer::onTouchBegan(engine::Touch*) { return true; }

void PvEDialogLayer::onTouchEnded(engine::Touch*) {
  const DialogPrototype* shown = line(_current);
  const DialogPrototype* next = shown ? line(shown->nextID) : nullptr;
  if (next)
    _current = next->id;
  else
    end();
}
