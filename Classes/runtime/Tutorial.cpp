/*
 * Runs a tutorial overlay from launch to completion. Launching marks it done, loads its layout and
 * shows it directly, after a story dialog, or through a sequential player. A tap on the target is
 * first claimed, then replayed: the end of the touch sends a new began, and the overlay answers
 * that one by sending the ended, leaving and declining the touch. Skipping and the "Ending"
 * timeline also go through leave, which completes the dialog and raises the completed trigger.
 */
#include "runtime/Tutorial.h"

#include <cmath>

#include "base/CallbackHelper.h"
#include "base/LoadCCB.h"
#include "base/ValueFormat.h"
#include "engine/base/Log.h"
#include "engine/input/TouchRouter.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Stage.h"
#include "engine/services/Audio.h"
#include "runtime/GameManager.h"
#include "runtime/PvEDialogLayer.h"
#include "runtime/RuntimeLinks.h"
#include "runtime/SequentialUIPlayer.h"
#include "runtime/TutorialConfig.h"

namespace {

// A finger that travels this far is dragging, not tapping.
const float kTapSlopInches = 0.04375f;

// Inside the node's box, taken in its parent's space.
bool hits(engine::Node* node, engine::Touch* touch) {
  // The bounding box is in the parent's space, so a node without a parent cannot be tested. The
  // null check covers a layout that binds no such node.
  if (!node || !node->parent()) return false;
  return node->boundingBox().contains(node->parent()->touchToNodeSpace(touch));
}

}  // namespace

// Ties the layout's names to the fields; bindMember fills them in as the layout is read.
Tutorial::Tutorial() {
  _members.add("_target", &_target);
  _members.add("_skip", &_skip, true);
}

Tutorial* Tutorial::create() { return engine::makeAutoreleased<Tutorial>(); }

bool Tutorial::init() {
  if (!DialogLayer::init()) return false;
  _completesOnForward = true;
  _forwarding = false;
  _moved = false;
  setVisible(false);  // until displayed
  return true;
}

Tutorial* Tutorial::make(const std::string& ccbi) {
  if (ccbi.empty()) return nullptr;
  // A layout whose root is of another type also gives null.
  return dynamic_cast<Tutorial*>(loadCCB(ccbi, kClassName, TutorialBuilderLoader::loader()));
}

void Tutorial::installLinks() {
  RuntimeLinks& links = RuntimeLinks::shared();
  links.tutorialFor = [](const std::string& trigger) {
    return TutorialConfig::sharedTutorialConfig()->getTutorialName(trigger);
  };
  links.launchTutorial = [](const std::string& name, engine::Node* node, int z, SequentialUIPlayer* player) {
    if (player)
      launchTutorial(player, name);
    else
      launchTutorial(node, name, z);
  };
  links.hasDoneTutorial = [](const std::string& name) {
    return TutorialConfig::sharedTutorialConfig()->hasDoneTutorial(name);
  };
}

Tutorial* Tutorial::prepare(const std::string& name) {
  if (name.empty()) return nullptr;
  TutorialConfig* config = TutorialConfig::sharedTutorialConfig();
  // Marked before the layout is read, so a failed load does not undo it.
  config->setTutorialDone(name);
  Tutorial* overlay = make(config->getTutorialCcbiFilename(name));
  if (!overlay) {
    engine::Log::logf(engine::LogLevel::Warn, "game", "tutorial %s: overlay cannot be read", name.c_str());
    return nullptr;
  }
  // display looks up the sound by this name, so it must be set before the overlay is shown.
  overlay->_name = name;
  return overlay;
}

void Tutorial::launchTutorial(engine::Node* node, const std::string& name, int z) {
  if (!node) return;
  engine::Retained<Tutorial> overlay(prepare(name));
  if (!overlay) return;
  int dialogId = TutorialConfig::sharedTutorialConfig()->getTutorialDialogId(name);
  // A dialog id of 0 means there is no story. If the story layer cannot be made, the overlay is
  // shown straight away as well.
  PvEDialogLayer* story = dialogId != 0 ? PvEDialogLayer::create(dialogId) : nullptr;
  if (!story) {
    overlay->_completesOnForward = true;
    node->addChild(overlay.get(), z);
    overlay->show(0);
    return;
  }
  node->addChild(story, z);
  // The overlay waits, held by this callback, until the story has been read; it goes with the story.
  engine::WeakRef<engine::Node> parent(node);
  story->setOnCompleteCallback(CallbackHelper::create([overlay, parent, z]() mutable {
    engine::Node* at = parent.get();
    // The screen may have gone while the story was being read; the weak reference then gives null
    // and the overlay is not shown.
    if (!overlay || !at) return;
    overlay->_completesOnForward = true;
    at->addChild(overlay.get(), z);
    // Moving empties the callback's own hold, so a second run would stop at the check above, while
    // this local keeps the overlay through show.
    engine::Retained<Tutorial> shown = std::move(overlay);
    shown->show(0);
  }));
  story->show(0);
}

void Tutorial::launchTutorial(SequentialUIPlayer* player, const std::string& name) {
  if (!player) return;
  engine::Retained<Tutorial> overlay(prepare(name));
  if (!overlay) return;
  int dialogId = TutorialConfig::sharedTutorialConfig()->getTutorialDialogId(name);
  // The story is queued before the overlay because the player shows dialogs in the order they were
  // added.
  if (dialogId != 0)
    if (PvEDialogLayer* story = PvEDialogLayer::create(dialogId)) player->add(story);
  overlay->_completesOnForward = true;
  player->add(overlay.get());
}

void Tutorial::display() {
  DialogLayer::display();
  if (engine::Timelines* timelines = engine::Timelines::of(this)) {
    // Set before the run, so that the timeline's end cannot be missed.
    timelines->setCompletedCallback(this, [this] { onTimelineDone(); });
    timelines->run(kStartTimeline);
  }
  std::string sfx = TutorialConfig::sharedTutorialConfig()->getTutorialSFX(_name);
  if (!sfx.empty()) engine::Audio::shared().playEffect(sfx);
}

void Tutorial::onTimelineDone() {
  engine::Timelines* timelines = engine::Timelines::of(this);
  // The callback is not tied to one timeline: the end of "Default Timeline" is ignored here, and
  // only "Ending" closes the overlay.
  if (!timelines || timelines->lastCompleted() != kEndTimeline) return;
  engine::Retained<Tutorial> keep(this);  // leaving drops the parent's reference
  raiseSceneTrigger();
  leave();
}

void Tutorial::leave() {
  // Removal comes first, so the overlay is already off its parent when onComplete raises the next
  // trigger. The hold keeps it alive until then.
  engine::Retained<Tutorial> keep(this);
  removeFromParent(true);
  onComplete();
}

void Tutorial::onComplete() {
  DialogLayer::onComplete();
  // Raised after the dialog's own completion, so whoever waits on this dialog is served before a
  // chained tutorial is looked for.
  GameManager::sharedGameManager()->launchTutorialFromUI(kCompletedTrigger);
}

void Tutorial::raiseSceneTrigger() {
  GameManager::sharedGameManager()->playTutorialWhenNeeded(engine::Stage::shared().running());
}

bool Tutorial::onTouchBegan(engine::Touch* touch) {
  _moved = false;
  _start = touchToNodeSpace(touch);
  // Skip is tested before the target, so it wins where the two overlap, and it acts on the press
  // without waiting for the release.
  if (hits(_skip, touch)) {
    engine::Retained<Tutorial> keep(this);
    raiseSceneTrigger();
    leave();
    return true;
  }
  // A touch elsewhere, or a first press on the target, is claimed here and goes no further; only
  // the replayed began passes.
  if (!hits(_target, touch) || !_forwarding) return true;
  // The tap handed back: its end follows on the next frame, after the overlay has gone, and the began is
  // left unclaimed so the widget beneath takes it.
  engine::TouchRouter::shared().reinject(touch, engine::TouchPhase::Ended);
  // leave's own hold ends when it returns, and this object is still in use below.
  engine::Retained<Tutorial> keep(this);
  if (_completesOnForward) leave();
  raiseSceneTrigger();
  return false;
}

void Tutorial::onTouchMoved(engine::Touch* touch) {
  engine::Point at = touchToNodeSpace(touch);
  float points = std::hypot(at.x - _start.x, at.y - _start.y);
  // Measured from the start of the touch, so small steps add up: at 0.02, 0.04 and then 0.05 inch
  // from it, the third counts as a drag.
  if (!_moved && convertDistanceFromPointToInch(points) < kTapSlopInches) return;
  _moved = true;
  _start = at;
}

void Tutorial::onTouchEnded(engine::Touch* touch) {
  if (_moved || !hits(_target, touch)) return;
  // Set before the began is sent again, since this flag is how onTouchBegan tells the replay from
  // a fresh press.
  _forwarding = true;
  engine::TouchRouter::shared().reinject(touch, engine::TouchPhase::Began);
}

bool Tutorial::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  // Accepts only names offered to this overlay itself; for another target it returns false and
  // leaves the fields alone.
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
