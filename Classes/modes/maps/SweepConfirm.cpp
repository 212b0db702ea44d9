/*
 * Offers to sweep the maps of one area. make stores the models and the area, and fill then works
 * out once which maps the player's energy covers and whether confirm is enabled. Confirm sends
 * only the area, not the list worked out here, and refill swaps this box for the refill offer.
 */
#include "modes/maps/SweepConfirm.h"

#include <vector>

#include "base/LoadCCB.h"
#include "data/User.h"
#include "modes/maps/RefillEnergyConfirmDialog.h"
#include "modes/maps/SweepModel.h"
#include "runtime/DialogClosing.h"
#include "runtime/UserModel.h"

namespace {

const engine::Rgb kFits{0, 230, 0};
const engine::Rgb kDoesNotFit{230, 0, 0};

void showNode(engine::Node* node, bool visible) {
  if (requireNode<engine::Node>(node)) node->setVisible(visible);
}

}  // namespace

SweepConfirm::SweepConfirm() {
  _members.add("_levels", &_levels);
  _members.add("_energy", &_energy);
  _members.add("_noMapsLabel", &_noMapsLabel);
  _members.add("_notEnoughEnergy", &_notEnoughEnergy);
  _members.add("_consumeLabel", &_consumeLabel);
  _members.add("_consumeEnergy", &_consumeEnergy);
  _members.add("_confirmButton", &_confirmButton);
}

SweepConfirm* SweepConfirm::create() { return engine::makeAutoreleased<SweepConfirm>(); }

SweepConfirm* SweepConfirm::make(std::shared_ptr<SweepModel> model, int area) {
  auto* dialog = dynamic_cast<SweepConfirm*>(loadCCB(kLayout, "SweepConfirm", SweepConfirmLoader::loader()));
  if (!dialog) return nullptr;
  dialog->_model = std::move(model);
  dialog->_userModel = UserModel::make();
  dialog->_area = area;
  dialog->fill();
  return dialog;
}

void SweepConfirm::fill() {
  const int energy = User::Self()->energy;
  setLabelText(_energy, std::to_string(energy));
  const std::vector<int> maps = SweepModel::getSweepableMapsForArea(_area);
  showNode(_noMapsLabel, maps.empty());
  int total = 0;
  bool fitting = true;
  // Counts the maps already placed, apart from the tag, so a gap in the tags does not lose a map.
  std::size_t next = 0;
  if (requireNode<engine::Node>(_levels)) {
    // Taken before the loop because surplus labels are removed inside it; a live count would
    // shrink and end the loop early.
    const int labels = static_cast<int>(_levels->children().size());
    for (int tag = 1; tag <= labels; ++tag) {
      engine::Node* node = _levels->childByTag(tag);
      if (!node) continue;
      if (next >= maps.size()) {
        node->removeFromParent(true);
        continue;
      }
      const int map = maps[next++];
      // The first map that does not fit closes the list for all later ones. With energy 25 and
      // costs 10, 10, 8, 3 the total stops at 20: the third would make 28, and the fourth stays
      // red although 23 would fit.
      if (fitting && total + SweepModel::getEnergyCostForMap(map) <= energy)
        total += SweepModel::getEnergyCostForMap(map);
      else
        fitting = false;
      setLabelText(node, SweepModel::getNameForMap(map));
      node->setColor(fitting ? kFits : kDoesNotFit);
    }
  }
  // False when there is no map or when the first one already costs more than the player has.
  const bool any = total >= 1;
  if (requireNode<engine::TapItem>(_confirmButton)) _confirmButton->setEnabled(any);
  showNode(_consumeEnergy, any);
  showNode(_consumeLabel, any);
  showNode(_notEnoughEnergy, !any);
  if (any) setLabelText(_consumeEnergy, std::to_string(total));
}

void SweepConfirm::backClicked(engine::Node*) { completeAndRemove(this); }

void SweepConfirm::confirmClicked(engine::Node*) {
  // _sent keeps a second tap from sending the sweep again before the box is gone.
  if (_sent || !_model || (_confirmButton && !_confirmButton->isEnabled())) return;
  _sent = true;
  _model->sweepArea(_area);
  completeAndRemove(this);
}

// The offer goes on the parent, since this box is about to leave, and shares its user model. The
// box closes even when the offer could not be made.
void SweepConfirm::refillClicked(engine::Node*) {
  if (engine::Node* host = parent()) {
    if (RefillEnergyConfirmDialog* refill = RefillEnergyConfirmDialog::make(_userModel, "pve")) {
      host->addChild(refill);
      refill->show();
    }
  }
  completeAndRemove(this);
}

engine::ActionBinder::TapHandler SweepConfirm::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  if (name == "confirmClicked") return [this](engine::Node* sender) { confirmClicked(sender); };
  if (name == "refillClicked") return [this](engine::Node* sender) { refillClicked(sender); };
  return {};
}

bool SweepConfirm::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
