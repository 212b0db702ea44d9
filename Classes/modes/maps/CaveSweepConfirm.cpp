/*
 * Lets the player choose one of two cave routes and starts the sweep for it. The choice has no
 * field of its own: it is the selected state of the two tap items, which the click handlers set in
 * opposition before updateUI redraws labels and masks from it. confirmClicked reads the same state
 * and hands the route to the sweep model.
 */
#include "modes/maps/CaveSweepConfirm.h"

#include "base/LoadCCB.h"
#include "data/L10NPrototype.h"
#include "modes/ModeHint.h"
#include "modes/maps/SweepModel.h"
#include "runtime/GameManager.h"

namespace {

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

CaveSweepConfirm* CaveSweepConfirm::make(int mapId) {
  auto* dialog =
      dynamic_cast<CaveSweepConfirm*>(loadCCB(kLayout, "CaveSweepConfirm", CaveSweepConfirmBuilderLoader::loader()));
  if (!dialog) return nullptr;
  dialog->_mapId = mapId;
  dialog->updateUI();
  return dialog;
}

CaveSweepConfirm* CaveSweepConfirm::create() { return engine::makeAutoreleased<CaveSweepConfirm>(); }

CaveSweepConfirm::CaveSweepConfirm() : MapSweepConfirm(false) {
  _members.add("_labelPleasePick", &_labelPleasePick);
  _members.add("_labelGoldPath", &_labelGoldPath);
  _members.add("_labelGhostPath", &_labelGhostPath);
  _members.add("_ghostButton", &_ghostButton);
  _members.add("_goldButton", &_goldButton);
  _members.add("_goldMask", &_goldMask);
  _members.add("_ghostMask", &_ghostMask);
}

bool CaveSweepConfirm::hasPickedGold() const { return _goldButton && _goldButton->isSelected(); }

bool CaveSweepConfirm::hasPickedGhost() const { return _ghostButton && _ghostButton->isSelected(); }

void CaveSweepConfirm::updateUI() {
  MapSweepConfirm::updateUI();
  const bool gold = hasPickedGold();
  const bool ghost = hasPickedGhost();
  showNode(_labelPleasePick, !gold && !ghost);
  showNode(_labelGhostPath, ghost);
  showNode(_labelGoldPath, gold);
  // With no pick both masks show; after a pick only the picked route's mask stays.
  showNode(_goldMask, (!gold && !ghost) || gold);
  showNode(_ghostMask, (!gold && !ghost) || ghost);
}

void CaveSweepConfirm::goldClicked(engine::Node*) {
  // Selecting one item does not release the other here, so both are set to keep at most one route
  // picked.
  if (_goldButton) _goldButton->selected();
  if (_ghostButton) _ghostButton->unselected();
  updateUI();
}

void CaveSweepConfirm::ghostClicked(engine::Node*) {
  if (_ghostButton) _ghostButton->selected();
  if (_goldButton) _goldButton->unselected();
  updateUI();
}

// The checks run before the activity indicator is shown, so a refused confirmation does not leave
// it on screen.
void CaveSweepConfirm::confirmClicked(engine::Node*) {
  if (!hasPicked()) {
    showModeHint(this, localizedString("error32"));
    return;
  }
  if (!hasEnergyForSweep()) return;
  GameManager::sharedGameManager()->showActivityIndicator();
  // A pick is certain at this point, so not gold means ghost.
  _sweepModel->sweepCaveMap(_mapId, hasPickedGold() ? SweepModel::Gold : SweepModel::Ghost);
}

engine::ActionBinder::TapHandler CaveSweepConfirm::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target == static_cast<engine::RefCounted*>(this)) {
    if (name == "goldClicked") return [this](engine::Node* sender) { goldClicked(sender); };
    if (name == "ghostClicked") return [this](engine::Node* sender) { ghostClicked(sender); };
  }
  // Other names, the confirm button's included, are left to the base dialog.
  return MapSweepConfirm::bindTap(target, name);
}
