/*
 * Builds the tower's confirm pop-ups from one table and runs the callback of the button tapped.
 * GADialogue::make picks the layout by kind and fills in the numbers for Reset and Revive; the
 * caller then sets the callbacks. Both buttons end in close.
 */
#include "modes/tower/GADialogue.h"

#include "base/LayoutMembers.h"
#include "base/LoadCCB.h"
#include "data/WorldParPrototype.h"
#include "modes/tower/GeocentricAdventureScene.h"

namespace {

struct Kind {
  const char* name;
  const char* layout;
  const char* rootClass;
};

// The root class names differ, but make passes the same loader for each, so one class serves the
// five layouts.
const Kind kKinds[] = {
    {"CallFriend", "CCBPublish/CCB/Activity_CrusadeMenu_Confirm_CallFriend.ccbi", "GADialogueCallFriend"},
    {"UncallFriend", "CCBPublish/CCB/Activity_CrusadeMenu_Confirm_UncallFriend.ccbi", "GADialogueUncallFriend"},
    {"InviteFriend", "CCBPublish/CCB/Activity_CrusadeMenu_Confirm_InvitePlayer.ccbi", "GADialogueInviteFriend"},
    {"Reset", "CCBPublish/CCB/Activity_CrusadeMenu_Confirm_Reset.ccbi", "GADialogueReset"},
    {"Revive", "CCBPublish/CCB/Activity_CrusadeMenu_Confirm_Revive.ccbi", "GADialogueRevive"},
};

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

GADialogue* GADialogue::create() { return engine::makeAutoreleased<GADialogue>(); }

GADialogue* GADialogue::make(const std::string& kind) {
  for (const Kind& k : kKinds) {
    if (kind != k.name) continue;
    auto* dialog = dynamic_cast<GADialogue*>(loadCCB(k.layout, k.rootClass, GADialogueLoader::loader()));
    if (!dialog) return nullptr;
    if (kind == "Reset") dialog->fillReset();
    if (kind == "Revive") dialog->fillRevive();
    return dialog;
  }
  return nullptr;
}

void GADialogue::fillReset() {
  // Read once while the dialog is made; a later change of the counter does not reach an open
  // dialog.
  setLabelText(nodeByTagPath(this, {1, 1, 1, 1, 1}), std::to_string(GeocentricAdventureScene::s_resetCount));
}

// The labels sit one level below the groups to switch, hence the calls to parent(). With 2 free
// revivals left the free group shows 2 and the price and its icon are hidden; with 0 the price
// from the world parameters shows instead.
void GADialogue::fillRevive() {
  engine::Node* base = nodeByTagPath(this, {1, 1, 1});
  if (!base) return;
  engine::Node* priceIcon = base->childByTag(1);
  engine::Node* price = nodeByTagPath(base, {2, 1});
  engine::Node* free = nodeByTagPath(base, {3, 1});
  const int left = GeocentricAdventureScene::s_revivalFreeCount;
  const bool isFree = left > 0;
  if (free) showNode(free->parent(), isFree);
  showNode(priceIcon, !isFree);
  if (price) showNode(price->parent(), !isFree);
  if (isFree)
    setLabelText(free, std::to_string(left));
  else
    setLabelText(price, std::to_string(WorldParPrototype::shared().towerreprice));
}

void GADialogue::close(engine::Retained<CallbackHelper>& callback) {
  // The callback reference points into this object, and removal may drop the last outside
  // reference, so the dialog is held until close returns.
  engine::Retained<GADialogue> keep(this);
  hide();
  onComplete();
  // Scheduled, not called directly, so it runs after the dialog has been taken off its parent.
  if (callback) callback->scheduleOnce();
  removeFromParent(true);
}

void GADialogue::onClickConfirm(engine::Node*) { close(_confirm); }

void GADialogue::onClickBack(engine::Node*) { close(_back); }

engine::ActionBinder::TapHandler GADialogue::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "onClickConfirm") return [this](engine::Node* sender) { onClickConfirm(sender); };
  if (name == "onClickBack") return [this](engine::Node* sender) { onClickBack(sender); };
  return {};
}
