/*
 * Holds the dialog steps that sweep confirmations share: offering energy, playing the success
 * animation before the result, and following the sweep and energy notices. The steps keep no state
 * of their own; whatever a later callback needs is captured in it, with the host held weakly where
 * a dialog opens on a tap.
 */
#include "modes/maps/SweepSteps.h"

#include "base/CallbackHelper.h"
#include "base/GameNames.h"
#include "engine/scene/Node.h"
#include "engine/services/Notifier.h"
#include "modes/explore/ExploreHudItemsDialog.h"
#include "modes/maps/CaveSweepReward.h"
#include "modes/maps/RefillEnergyConfirmDialog.h"
#include "modes/maps/RunOutOfEnergy.h"
#include "modes/maps/SweepSuccessAnimation.h"
#include "runtime/GameManager.h"

namespace sweep_steps {

namespace {

GameManager* manager() { return GameManager::sharedGameManager(); }

// A missing payload or one that is not a boxed string gives empty text.
std::string textOf(engine::RefCounted* payload) {
  auto* text = dynamic_cast<engine::BoxedString*>(payload);
  return text ? text->value() : std::string();
}

// The dialog joins the host before show() runs. Null is accepted for either, so callers can pass
// on a failed load or a host that has gone.
void showOn(engine::Node* host, DialogLayer* dialog) {
  if (!host || !dialog) return;
  host->addChild(dialog);
  dialog->show();
}

}  // namespace

void showOutOfEnergy(engine::Node* host, const std::shared_ptr<UserModel>& userModel) {
  if (!host) return;
  // The buttons are tapped later, when the host may already be destroyed; the weak reference then
  // yields null and showOn() does nothing.
  engine::WeakRef<engine::Node> weakHost(host);
  std::shared_ptr<UserModel> model = userModel;
  CallbackHelper* buy = CallbackHelper::create([weakHost, model] {
    RefillEnergyConfirmDialog* refill = RefillEnergyConfirmDialog::make(model, "pve");
    if (refill) refill->setOnCompleteCallback(CallbackHelper::create([] {}));
    showOn(weakHost.get(), refill);
  });
  CallbackHelper* use = CallbackHelper::create([weakHost] {
    ExploreHudItemsDialog* items = ExploreHudItemsDialog::make();
    if (items) items->setCallback(CallbackHelper::create([] {}));
    showOn(weakHost.get(), items);
  });
  RunOutOfEnergy* dialog = RunOutOfEnergy::make("pve", buy, use, CallbackHelper::create([] {}));
  if (!dialog) return;
  // Set before the dialog is shown, so the tutorial trigger is in place when it is displayed.
  dialog->setOnDisplayDelegate(
      [](DialogLayer*) { GameManager::sharedGameManager()->launchTutorialFromUI("run-out-energy"); });
  showOn(host, dialog);
}

void showSweepResult(engine::Node* host, const std::shared_ptr<SweepModel>& model, bool campaign) {
  if (!host) return;
  engine::Retained<CaveSweepReward> reward(CaveSweepReward::make(model, campaign));
  if (!reward) return;
  // The reward is on the host from the start but stays hidden while the animation plays. The
  // callback holds a retained reference, so the dialog outlives the wait even if the host drops
  // it. Where the animation cannot play, the callback runs at once and the result appears
  // directly.
  reward->setVisible(false);
  host->addChild(reward.get());
  playSweepSuccess(host, [reward] {
    reward->setVisible(true);
    reward->show();
  });
}

// Both functions are copied into the observers, so whatever they capture has to stay valid for as
// long as the owner observes.
void observeSweepNotices(engine::RefCounted* owner, std::function<void()> swept, std::function<void()> refresh) {
  engine::Notifier& notifier = engine::Notifier::shared();
  notifier.observe(owner, notification::kAreaSwept, [swept](engine::RefCounted*) { swept(); });
  // Failure is fully handled here: the payload's text is shown and neither swept nor refresh is
  // called.
  notifier.observe(owner, notification::kAreaSweepFailed, [](engine::RefCounted* payload) {
    manager()->hideActivityIndicator();
    manager()->showMessageBox(textOf(payload), nullptr, -1);
  });
  notifier.observe(owner, notification::kRoleUpdated, [refresh](engine::RefCounted*) { refresh(); });
  notifier.observe(owner, notification::kPveEnergyRefilled, [refresh](engine::RefCounted*) { refresh(); });
  notifier.observe(owner, notification::kPveEnergyRefillFailed,
                   [](engine::RefCounted* payload) { manager()->showMessageBox(textOf(payload), nullptr, -1); });
}

}  // namespace sweep_steps
