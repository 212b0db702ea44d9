/*
 * Opens the out-of-energy dialog and prepares what its two choices do. Both callbacks run later,
 * on a tap, so they hold the host weakly and look it up again; if it has gone, nothing opens.
 */
#include "modes/maps/PvpEnergyRoad.h"

#include "base/CallbackHelper.h"
#include "engine/scene/Node.h"
#include "modes/explore/ExploreHudItemsDialog.h"
#include "modes/maps/RefillEnergyConfirmDialog.h"
#include "modes/maps/RunOutOfEnergy.h"
#include "runtime/GameManager.h"

namespace pvp_energy_road {

void showOutOfPvpEnergy(engine::Node* host, const std::shared_ptr<UserModel>& userModel) {
  if (!host) return;
  engine::WeakRef<engine::Node> weakHost(host);
  // The callback's own shared pointer keeps the user model alive until the refill dialog takes it
  // over.
  std::shared_ptr<UserModel> model = userModel;
  CallbackHelper* buy = CallbackHelper::create([weakHost, model] {
    engine::Node* on = weakHost.get();
    RefillEnergyConfirmDialog* refill = on ? RefillEnergyConfirmDialog::make(model, "pvp") : nullptr;
    if (!refill) return;
    refill->setOnCompleteCallback(CallbackHelper::create([] {}));
    on->addChild(refill);
    refill->show(0);
  });
  CallbackHelper* use = CallbackHelper::create([weakHost] { popItemsUI(weakHost.get()); });
  RunOutOfEnergy* dialog = RunOutOfEnergy::make("pvp", buy, use, nullptr);
  if (!dialog) return;
  // The delegate is set before show, so that it is in place when the dialog is displayed.
  dialog->setOnDisplayDelegate(
      [](DialogLayer* d) { GameManager::sharedGameManager()->launchTutorialFromUI("run-out-energy", d); });
  host->addChild(dialog);
  dialog->show(0);
}

void popItemsUI(engine::Node* host) {
  ExploreHudItemsDialog* items = host ? ExploreHudItemsDialog::make() : nullptr;
  if (!items) return;
  host->addChild(items);
  items->show(0);
}

}  // namespace pvp_energy_road
