/*
 * Adds a map's drop icons and the campaign sweep request to the shared sweep dialog. make stores
 * only the map id; drawing waits for onEnter, and confirming leaves the rest to the base class,
 * which reacts to the notices.
 */
#include "modes/maps/PveSweepConfirm.h"

#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/MapPrototype.h"
#include "modes/maps/MapDropIcon.h"
#include "modes/maps/SweepModel.h"
#include "runtime/GameManager.h"

namespace {

constexpr int kDropSlots = 4;

}  // namespace

PveSweepConfirm* PveSweepConfirm::create() { return engine::makeAutoreleased<PveSweepConfirm>(); }

PveSweepConfirm::PveSweepConfirm() : MapSweepConfirm(true) { _members.add("_iconHolder", &_iconHolder); }

PveSweepConfirm* PveSweepConfirm::make(int map) {
  auto* dialog = dynamic_cast<PveSweepConfirm*>(loadCCB(kLayout, "PveSweepConfirm", PveSweepConfirmLoader::loader()));
  if (!dialog) return nullptr;
  dialog->_mapId = map;
  return dialog;
}

void PveSweepConfirm::onEnter() {
  // The base subscribes to the notices first, then the energy, cost and drops are drawn.
  MapSweepConfirm::onEnter();
  updateUI();
}

void PveSweepConfirm::updateUI() {
  MapSweepConfirm::updateUI();
  if (!_iconHolder) return;
  const MapPrototype* row = DBTableBase<MapPrototype, int>::findByID(_mapId);
  for (int i = 1; i <= kDropSlots; ++i) {
    engine::Node* slot = _iconHolder->childByTag(i);
    if (!slot) continue;
    const bool has = row && static_cast<std::size_t>(i) <= row->dropIcons.size();
    // Unused slots are hidden, not removed, because updateUI can run many times and must find them
    // again.
    slot->setVisible(has);
    if (has) fillMapDropIcon(slot, row->dropIcons[static_cast<std::size_t>(i - 1)]);
  }
}

void PveSweepConfirm::confirmClicked(engine::Node*) {
  // When energy is short the base has already opened its dialog, so no indicator is shown and no
  // request sent.
  if (!hasEnergyForSweep()) return;
  GameManager::sharedGameManager()->showActivityIndicator();
  _sweepModel->sweepPveMap(_mapId);
}
