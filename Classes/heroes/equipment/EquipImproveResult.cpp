/*
 * Compares a piece before and after an improvement and can stay open for several in a row. A tap
 * on ok or cont turns the after state into the new before state and schedules the opener's
 * callback. improvedInside then reads the piece's new state and plays the animation, and
 * animationEnded refills the texts. Both improve buttons stay disabled from the tap until resetUI,
 * so a second request cannot start from here in between.
 */
#include "heroes/equipment/EquipImproveResult.h"

#include <vector>

#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/EquipPrototype.h"
#include "data/User.h"
#include "heroes/equipment/EquipModel.h"
#include "runtime/AnimationUtil.h"
#include "runtime/GameManager.h"

namespace {

constexpr int kContinuousCriticalLevels = 10;
constexpr int kSingleCriticalLevels = 1;
constexpr const char* kDefaultTimeline = "Default Timeline";
constexpr const char* kCriticalTimeline = "Critical Timeline";

void setShown(engine::Node* node, bool shown) {
  if (node) node->setVisible(shown);
}

void setEnabled(engine::ImageTapItem* item, bool enabled) {
  if (item) item->setEnabled(enabled);
}

}  // namespace

EquipImproveResult* EquipImproveResult::create() { return engine::makeAutoreleased<EquipImproveResult>(); }

EquipImproveResult::EquipImproveResult() {
  _members.add("_okButton", &_okButton);
  _members.add("_backButton", &_backButton);
  _members.add("_contButton", &_contButton);
  _members.add("_name", &_name);
  _members.add("_icon", &_icon);
  _members.add("_rarity", &_rarity);
  _members.add("_levelAfter", &_levelAfter);
  _members.add("_changes", &_changes);
  _members.add("_gold", &_gold);
  _members.add("_goldMulti", &_goldMulti);
  _members.add("_contLabel", &_contLabel);
  _members.add("_improveCount", &_improveCount);
  _members.add("_improveInfoNode", &_improveInfoNode);
  _members.add("_maxLvHint", &_maxLvHint);
}

EquipImproveResult* EquipImproveResult::make() {
  return dynamic_cast<EquipImproveResult*>(
      loadCCB(kLayout, "EquipImproveResult", EquipImproveResultBuilderLoader::loader()));
}

EquipImproveResult* EquipImproveResult::make(const Equip& before, bool continuous, const Equip& after,
                                             CallbackHelper* ok, CallbackHelper* back, CallbackHelper* cont) {
  EquipImproveResult* dialog = make();
  // Without an equipment row the dialog is returned unfilled and without callbacks; it is null
  // only when the layout failed.
  if (!dialog || !DBTableBase<EquipPrototype, int>::findByID(after.equipId)) return dialog;
  dialog->setCallbacks(ok, back, cont);
  dialog->_before = before;
  dialog->_after = after;
  dialog->_continuous = continuous;
  dialog->resetUI();
  return dialog;
}

// The gain has to exceed the limit: a single improvement is critical from 2 levels, a continuous
// one from 11, while exactly 1 or 10 is still ordinary.
bool EquipImproveResult::isCritical(bool continuous, int levelsGained) {
  return levelsGained > (continuous ? kContinuousCriticalLevels : kSingleCriticalLevels);
}

void EquipImproveResult::setCallbacks(CallbackHelper* ok, CallbackHelper* back, CallbackHelper* cont) {
  _ok = ok;
  _back = back;
  _cont = cont;
}

// Each row shows name, old value and new value. The before lines hold "name#value" and the after
// list is used as bare values, so "Attack#100" with "120" fills Attack, 100 and 120. They are
// paired by index, which relies on both lists having the same order. The last row is reserved for
// the passive, so attribute lines beyond rows - 1 are not shown.
void EquipImproveResult::fillChanges() {
  if (!_changes) return;
  int rows = 0;
  while (_changes->childByTag(rows + 1)) ++rows;
  if (rows == 0) return;
  std::vector<std::string> lines = _before.getAttributes(false);
  std::vector<std::string> afterValues = _after.getAttributes(true);
  for (int k = 1; k < rows; ++k) {
    engine::Node* row = _changes->childByTag(k);
    if (static_cast<std::size_t>(k) > lines.size()) {
      row->setVisible(false);
      continue;
    }
    row->setVisible(true);
    const std::string& line = lines[static_cast<std::size_t>(k - 1)];
    auto hash = line.find('#');
    setLabelText(row->childByTag(1), line.substr(0, hash));
    setLabelText(row->childByTag(2), hash == std::string::npos ? std::string() : line.substr(hash + 1));
    std::size_t i = static_cast<std::size_t>(k - 1);
    setLabelText(row->childByTag(3), i < afterValues.size() ? afterValues[i] : std::string());
  }
  engine::Node* passiveRow = _changes->childByTag(rows);
  passiveRow->setVisible(_after.passiveID > 0);
  if (_after.passiveID <= 0) return;
  std::string afterText = EquipModel::make(_after)->getPassiveAttributeText();
  std::string beforeText = EquipModel::make(_before)->getPassiveAttributeText();
  // The passive row has two alternative children: one label for text without a '#', and a group of
  // three for text that splits into a prefix, an old and a new value.
  engine::Node* whole = passiveRow->childByTag(1);
  engine::Node* split = passiveRow->childByTag(2);
  auto p = afterText.find('#');
  setShown(whole, p == std::string::npos);
  setShown(split, p != std::string::npos);
  if (p == std::string::npos) {
    if (whole) setLabelText(whole->childByTag(1), afterText);
    return;
  }
  if (!split) return;
  setLabelText(split->childByTag(1), afterText.substr(0, p));
  // The position found in the after text also cuts the before text, which relies on equally long
  // prefixes: "Crit +#10" and "Crit +#12" give p = 6 and show "Crit +", 10 and 12. The size check
  // matters because substr throws when its start lies past the end.
  setLabelText(split->childByTag(2), p + 1 <= beforeText.size() ? beforeText.substr(p + 1) : std::string());
  setLabelText(split->childByTag(3), afterText.substr(p + 1));
}

// Enables all three buttons first, so they are usable even when the row is missing. At the level
// cap ok and cont are disabled again below, leaving back as the way out.
void EquipImproveResult::resetUI() {
  setEnabled(_okButton, true);
  setEnabled(_backButton, true);
  setEnabled(_contButton, true);
  const EquipPrototype* row = DBTableBase<EquipPrototype, int>::findByID(_after.equipId);
  if (!row) return;
  setLabelText(_name, row->getLocalizedName());
  if (_icon) _icon->setTexture(row->getIconTexture());
  if (_rarity) _rarity->setRatity(row->getRarity());
  setLabelText(_levelAfter, std::to_string(_after.equipLevel));
  setLabelText(_gold, std::to_string(_after.enhancedEquipmentGold));
  setLabelText(_goldMulti, std::to_string(_after.lastEnhancedEquipmentGold));
  bool canImprove = EquipModel::make(_after)->canImprove();
  setShown(_improveInfoNode, canImprove);
  setShown(_maxLvHint, !canImprove);
  setEnabled(_okButton, canImprove);
  setEnabled(_contButton, canImprove);
  setShown(_contLabel, _continuous);
  setShown(_improveCount, _continuous);
  // The count is the number of levels gained: going from 12 to 17 shows 5.
  if (_continuous) setLabelText(_improveCount, std::to_string(_after.equipLevel - _before.equipLevel));
  fillChanges();
}

void EquipImproveResult::improvedInside(CallbackHelper* done) {
  setEnabled(_okButton, false);
  setEnabled(_contButton, false);
  // Stored before anything plays, because animationEnded schedules it, possibly within this very
  // call.
  _afterAnimation = done;
  const Equip& owned = User::Self()->getEquipByDBId(_before.id);
  // A piece the player no longer owns keeps the last known after state.
  if (!owned.isNull()) _after = owned;
  bool critical = isCritical(_continuous, _after.equipLevel - _before.equipLevel);
  engine::Node* animation = loadCCB(_continuous ? kContAnimation : kAnimation);
  // Without an animation, or an icon to hang it on, the end step runs at once; otherwise the
  // buttons would stay disabled.
  if (!animation || !_icon) {
    animationEnded();
    return;
  }
  const engine::Size& size = _icon->contentSize();
  // The position is relative to the icon, so half its size centers the animation: 100 by 80 gives
  // 50, 40.
  animation->setPosition({size.width / 2, size.height / 2});
  _icon->addChild(animation);
  // Weak: the animation is a child of this dialog, so holding the dialog from it would keep both alive.
  engine::WeakRef<EquipImproveResult> self(this);
  engine::WeakRef<engine::Node> played(animation);
  playCCBAnimation(
      animation, kDefaultTimeline, CCBAnimationDelegate::create(kDefaultTimeline, [self, played, critical] {
        // The player may have closed the dialog while the animation was playing.
        EquipImproveResult* dialog = self.get();
        if (!dialog) return;
        if (!critical || !played.get()) {
          dialog->animationEnded();
          return;
        }
        // A critical result plays its second timeline on the same node, and only that one's end
        // finishes the improvement.
        playCCBAnimation(played.get(), kCriticalTimeline, CCBAnimationDelegate::create(kCriticalTimeline, [self] {
                           if (EquipImproveResult* d = self.get()) d->animationEnded();
                         }));
      }));
}

// The common end of every path through improvedInside. The texts and buttons are refreshed before
// the caller's callback is scheduled.
void EquipImproveResult::animationEnded() {
  resetUI();
  if (_afterAnimation) _afterAnimation->scheduleOnce();
  GameManager::sharedGameManager()->launchTutorialFromUI("improve-result");
}

// Moving _after into _before makes the next gain count from the current level: after 5 to 7, an
// improvement to 8 counts as 1, not 3. Back is left enabled, so the player can still leave.
void EquipImproveResult::again(engine::Retained<CallbackHelper>& callback, bool continuous) {
  _continuous = continuous;
  setEnabled(_okButton, false);
  setEnabled(_contButton, false);
  _before = _after;
  if (callback) callback->scheduleOnce();
}

void EquipImproveResult::okClicked(engine::Node*) { again(_ok, false); }

void EquipImproveResult::contClicked(engine::Node*) { again(_cont, true); }

void EquipImproveResult::backClicked(engine::Node*) {
  // Keeps the dialog alive through onComplete and the removal, either of which may drop the last
  // reference.
  engine::Retained<EquipImproveResult> keep(this);
  if (_back) _back->scheduleOnce();
  // Back also works during the animation. Once the dialog is gone the weak reference is empty and
  // animationEnded does not run, so the waiting callback is scheduled here.
  if (_afterAnimation) _afterAnimation->scheduleOnce();
  onComplete();
  removeFromParent(true);
}

bool EquipImproveResult::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}

// Handlers are given only for this dialog's own three actions. They capture a raw this, so they
// are valid only while the dialog lives.
engine::ActionBinder::TapHandler EquipImproveResult::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "okClicked") return [this](engine::Node* sender) { okClicked(sender); };
  if (name == "contClicked") return [this](engine::Node* sender) { contClicked(sender); };
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  return {};
}
