/*
 * Plays a short overlay and reports its end once. Loading binds the label and eyes, then hides the
 * eyes; the setters fill them and show those in use. startAnimation stores the callable and runs
 * the timeline, whose completion arrives through the listener that onEnter registers. The overlay
 * must therefore be on a running parent before it starts.
 */
#include "battle/FateSkillTransformLayer.h"

#include "base/LoadCCB.h"
#include "engine/layout/Timelines.h"

FateSkillTransformLayer* FateSkillTransformLayer::create() {
  return engine::makeAutoreleased<FateSkillTransformLayer>();
}

FateSkillTransformLayer::FateSkillTransformLayer() {
  _members.add("_fateNameLabel", &_fateNameLabel);
  // Layout names count from 1: index 0 binds "_eyeObjects1" and index 4 binds "_eyeObjects5".
  for (int i = 0; i < kEyes; ++i)
    _members.add("_eyeObjects" + std::to_string(i + 1), &_eyeObjects[static_cast<std::size_t>(i)]);
}

FateSkillTransformLayer* FateSkillTransformLayer::make() {
  return dynamic_cast<FateSkillTransformLayer*>(
      loadCCB(kLayout, "FateSkillTransformLayer", FateSkillTransformLayerLoader::loader()));
}

void FateSkillTransformLayer::onLayoutLoaded(engine::Node*, engine::NodeBuilder*) {
  // An eye the layout lacks stays null and is skipped.
  for (HeroEyeObject* eye : _eyeObjects)
    if (eye) eye->setVisible(false);
}

HeroEyeObject* FateSkillTransformLayer::eye(int index) const {
  return index >= 0 && index < kEyes ? _eyeObjects[static_cast<std::size_t>(index)] : nullptr;
}

void FateSkillTransformLayer::setFatename(const std::string& text) { setLabelText(_fateNameLabel, text); }

void FateSkillTransformLayer::setEyeTexture(int index, engine::Texture* texture) {
  if (HeroEyeObject* e = eye(index)) {
    e->setEyeTexture(texture);
    e->setVisible(true);
  }
}

void FateSkillTransformLayer::setEyeRarity(int index, int rarity) {
  if (HeroEyeObject* e = eye(index)) {
    e->setRarity(rarity);
    e->setVisible(true);
  }
}

void FateSkillTransformLayer::startAnimation(std::function<void(FateSkillTransformLayer*)> done) {
  // Stored before the run, so that a completion finds it in place.
  _done = std::move(done);
  if (engine::Timelines* timelines = engine::Timelines::of(this)) timelines->run(kTimeline);
}

void FateSkillTransformLayer::onEnter() {
  engine::InputLayer::onEnter();
  if (engine::Timelines* timelines = engine::Timelines::of(this)) timelines->setListener(this);
}

void FateSkillTransformLayer::onExit() {
  // Unregistered on leaving, so the timelines hold no listener that is off the stage.
  if (engine::Timelines* timelines = engine::Timelines::of(this)) timelines->setListener(nullptr);
  engine::InputLayer::onExit();
}

void FateSkillTransformLayer::onTimelineCompleted(const std::string& name) {
  if (name != kTimeline || !_done) return;
  // The callable may remove the overlay from its parent, which could free it in the middle of this
  // call.
  engine::Retained<FateSkillTransformLayer> keep(this);
  // Moved out and cleared before the call, so a second completion does nothing and the callable
  // may itself call startAnimation again.
  auto done = std::move(_done);
  _done = nullptr;
  done(this);
}

bool FateSkillTransformLayer::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
