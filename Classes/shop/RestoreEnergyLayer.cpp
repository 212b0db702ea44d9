/*
 * Fills the meditation dialog from the world parameters once its layout has loaded, then lets a
 * per-frame timer choose between the meditate button and the tip while it is on stage. A tap on
 * the button only posts a notification. When kEnergyRestored comes back, the arrival timeline
 * starts and _restoring is raised, which keeps the tip hidden until that timeline completes. The
 * observer and the timer are set up in onEnter and dropped in onExit, so the two must stay paired.
 */
#include "shop/RestoreEnergyLayer.h"

#include <cstdio>

#include "base/DateTime.h"
#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "data/WorldParPrototype.h"
#include "engine/layout/Timelines.h"
#include "engine/services/Notifier.h"
#include "runtime/DialogClosing.h"
#include "shop/RestoreEnergyThing.h"

namespace {

// onEnter starts the timer under this name and onExit cancels it by the same name.
constexpr const char* kFrameTimer = "RestoreEnergyLayer::updateState";

// "08:05": the hour and minute of a time of day.
std::string hourMinute(const DateTime& time) {
  // Two-digit fields need five characters and the terminator; snprintf cuts longer text to fit.
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", time.hour(), time.minute());
  return text;
}

}  // namespace

RestoreEnergyLayer* RestoreEnergyLayer::create() { return engine::makeAutoreleased<RestoreEnergyLayer>(); }

RestoreEnergyLayer* RestoreEnergyLayer::make() {
  return dynamic_cast<RestoreEnergyLayer*>(loadCCB(kLayout, "RestoreEnergyLayer", RestoreEnergyLayerLoader::loader()));
}

RestoreEnergyLayer::RestoreEnergyLayer() {
  // bindMember looks names up in this table, so each must be spelled as in the layout. A member
  // that is not bound stays null, which is why the users below test their pointers first.
  _members.add("_energyLabel", &_energyLabel);
  _members.add("_openTime1", &_openTime1);
  _members.add("_closeTime1", &_closeTime1);
  _members.add("_openTime2", &_openTime2);
  _members.add("_closeTime2", &_closeTime2);
  _members.add("_openTime3", &_openTime3);
  _members.add("_closeTime3", &_closeTime3);
  _members.add("_meditationNode", &_meditationNode);
  _members.add("_nextTimeTipNode", &_nextTimeTipNode);
}

void RestoreEnergyLayer::onLayoutLoaded(engine::Node* node, engine::NodeBuilder* builder) {
  DialogLayer::onLayoutLoaded(node, builder);
  const WorldParPrototype& w = WorldParPrototype::shared();
  if (_energyLabel) setLabelText(_energyLabel, std::to_string(w.energyRegen1));
  const std::pair<engine::Node*, const DateTime*> times[] = {
      {_openTime1, &w.energyOpenTime1},   {_closeTime1, &w.energyCloseTime1}, {_openTime2, &w.energyOpenTime2},
      {_closeTime2, &w.energyCloseTime2}, {_openTime3, &w.energyOpenTime3},   {_closeTime3, &w.energyCloseTime3}};
  for (const auto& [label, time] : times)
    if (label) setLabelText(label, hourMinute(*time));
}

void RestoreEnergyLayer::onEnter() {
  DialogLayer::onEnter();
  // A flag left raised by an earlier stay on stage would keep the tip hidden.
  _restoring = false;
  engine::Notifier::shared().observe(this, notification::kEnergyRestored,
                                     [this](engine::RefCounted*) { onEnergyRestored(); });
  everyFrame(kFrameTimer, [this](float) { updateState(); });
}

void RestoreEnergyLayer::onExit() {
  cancelTimer(kFrameTimer);
  engine::Notifier::shared().removeAll(this);
  DialogLayer::onExit();
}

void RestoreEnergyLayer::updateState() {
  // Asked again on each frame, so a window that opens or closes while the dialog is up changes the
  // display without any event.
  const bool happened = RestoreEnergyThing().isHappened();
  if (_meditationNode) _meditationNode->setVisible(happened);
  // After a claim the window counts as used, so happened is false; without the _restoring test the
  // tip would appear over the arrival animation.
  if (_nextTimeTipNode) _nextTimeTipNode->setVisible(!happened && !_restoring);
}

void RestoreEnergyLayer::onEnergyRestored() {
  engine::Timelines* timelines = engine::Timelines::of(this);
  // Leaves before the flag is raised: with no timeline to run, no completion would ever lower it.
  if (!timelines || !timelines->has(kRestoredTimeline)) return;
  _restoring = true;
  // The callback may run after the dialog is gone, so it holds a weak reference and checks it.
  engine::WeakRef<RestoreEnergyLayer> self(this);
  timelines->setCompletedCallback(nullptr, [self, timelines] {
    RestoreEnergyLayer* layer = self.get();
    // The completed timeline is compared by name, so the end of another one does not lower the
    // flag.
    if (layer && timelines->lastCompleted() == kRestoredTimeline) layer->_restoring = false;
  });
  timelines->run(kRestoredTimeline);
}

void RestoreEnergyLayer::backClicked(engine::Node*) { completeAndRemove(this); }

void RestoreEnergyLayer::meditationClicked(engine::Node*) {
  engine::Notifier::shared().post(notification::kMeditationClicked);
}

engine::ActionBinder::TapHandler RestoreEnergyLayer::bindTap(engine::RefCounted* target, const std::string& name) {
  // Selectors aimed at another object get an empty handler, as do unknown names below.
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  if (name == "meditationClicked") return [this](engine::Node* sender) { meditationClicked(sender); };
  return {};
}

bool RestoreEnergyLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
