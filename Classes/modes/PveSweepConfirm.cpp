#include "modes/PveSweepConfirm.h"

#include "modes/SweepModel.h"
#include "runtime/LayoutMembers.h"
#include "runtime/LoadCCB.h"

PveSweepConfirm* PveSweepConfirm::create() { return engine::makeAutoreleased<PveSweepConfirm>(); }

PveSweepConfirm* PveSweepConfirm::make(int map) {
  auto* dialog = dynamic_cast<PveSweepConfirm*>(loadCCB(kLayout, "PveSweepConfirm", PveSweepConfirmLoader::loader()));
  if (!dialog) return nullptr;
  dialog->_mapId = map;
  if (engine::Node* name = nodeByTagPath(dialog, {1, 1})) setLabelText(name, SweepModel::getNameForMap(map));
  return dialog;
}

void PveSweepConfirm::backClicked(engine::Node*) {
  engine::Retained<PveSweepConfirm> keep(this);
  onComplete();
  removeFromParent(true);
}

engine::ActionBinder::TapHandler PveSweepConfirm::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  return {};
}
