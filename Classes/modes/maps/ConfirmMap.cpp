/*
 * Builds a dialog about one map and fills it once from the user's progress and the map's table
 * row. make picks the layout and its slot count, load stores the map id, and fill then decides
 * which texts, drops, stars and error nodes stay visible and which buttons work. Afterwards the
 * dialog only reacts to taps: confirm runs the completion set by the caller, and sweep opens a
 * further dialog on the same parent. The widgets are bound by name while the layout loads, and a
 * widget that one layout lacks stays null and is skipped.
 */
#include "modes/maps/ConfirmMap.h"

#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/L10NPrototype.h"
#include "data/MapPrototype.h"
#include "data/User.h"
#include "engine/ui/Sprite.h"
#include "modes/maps/CaveSweepConfirm.h"
#include "modes/maps/MapDropIcon.h"
#include "modes/maps/PveSweepConfirm.h"
#include "modes/maps/SweepModel.h"
#include "runtime/GameManager.h"
#include "runtime/HeroRarity.h"
#include "runtime/HintDialog.h"

ConfirmMap::ConfirmMap() {
  _members.add("_name", &_name);
  _members.add("_desc", &_desc);
  _members.add("_iconHolder", &_iconHolder);
  _members.add("_maxNum", &_maxNum, true);
  _members.add("_confirmButton", &_confirmButton);
  _members.add("_sweepButton", &_sweepButton, true);
  _members.add("_error1", &_error1);
  _members.add("_error2", &_error2);
  _members.add("_stars", &_stars, true);
  _members.add("_bonusText", &_bonusText, true);
  _members.add("_bonusGotLabel", &_bonusGotLabel, true);
}

ConfirmMap* ConfirmMap::create() { return engine::makeAutoreleased<ConfirmMap>(); }

// The slot count must match the layout, because fill looks for drop slots tagged 1 to that count.
ConfirmMap* ConfirmMap::make(int mapId) {
  return GameManager::isPveMap(mapId) ? makeForPve(mapId) : makeForOther(mapId);
}

ConfirmMap* ConfirmMap::makeForPve(int mapId) { return load(kPveLayout, mapId, kPveSlots); }

ConfirmMap* ConfirmMap::makeForOther(int mapId) { return load(kOtherLayout, mapId, kOtherSlots); }

ConfirmMap* ConfirmMap::load(const char* layout, int mapId, int slots) {
  auto* dialog = dynamic_cast<ConfirmMap*>(loadCCB(layout, "ConfirmMap", ConfirmMapBuilderLoader::loader()));
  if (!dialog) return nullptr;
  // Set before fill, which reads every value through _mapId.
  dialog->_mapId = mapId;
  dialog->fill(slots);
  return dialog;
}

void ConfirmMap::fill(int slots) {
  const User* user = User::Self();
  const MapPrototype* row = DBTableBase<MapPrototype, int>::findByID(_mapId);
  int stars = user->getLevelStars(_mapId);
  // Campaign maps show stars and skip the daily count, even if their row has a daily rule. For
  // other maps a rule of 0, or a missing row, means no limit is shown.
  if (GameManager::isPveMap(_mapId)) {
    if (_stars) _stars->setRating(stars, false, nullptr);
    if (_bonusText) _bonusText->setText(localizedString("levelstar" + std::to_string(_mapId)));
    if (_bonusGotLabel) _bonusGotLabel->setVisible(stars >= kSweepStars);
  } else if (row && row->dailyRule > 0) {
    // With a rule of 3 and one try played, 2 are left; after the third, 0 are left and confirm is
    // disabled.
    int left = row->dailyRule - user->getPlayedTimesTodayForMap(_mapId);
    if (_maxNum) _maxNum->setText(std::to_string(left));
    if (left < 1 && _confirmButton) _confirmButton->setEnabled(false);
  }
  if (_name) _name->setText(row ? row->getLocalizedName() : std::string());
  if (_desc) _desc->setText(row ? row->getLocalizedDesc() : std::string());
  // Slot i takes dropIcons[i - 1]. With 4 slots and 2 icons, slots 3 and 4 are removed for good,
  // which works because fill runs once per dialog. Going by tag keeps the loop unaffected by the
  // removal.
  for (int i = 1; i <= slots && _iconHolder; ++i) {
    engine::Node* slot = _iconHolder->childByTag(i);
    if (!slot) continue;
    if (row && static_cast<std::size_t>(i) <= row->dropIcons.size()) {
      fillMapDropIcon(slot, row->dropIcons[static_cast<std::size_t>(i - 1)]);
    } else {
      slot->removeFromParent(true);
    }
  }
  // Returning here leaves confirm as the daily check set it, so an open map with no tries left
  // shows no error but cannot be entered.
  if (user->hasAccessToMap(_mapId)) {
    if (_error1) _error1->setVisible(false);
    if (_error2) _error2->setVisible(false);
    return;
  }
  if (_desc) _desc->setVisible(false);
  if (_confirmButton) _confirmButton->setEnabled(false);
  if (_sweepButton) _sweepButton->setEnabled(false);
  std::string level = row ? std::to_string(row->lvRule) : std::string();
  // _error2 is for a map whose precondition is met but whose level is not. _error1 is for an unmet
  // precondition: it names the required level and the previous map, whether or not the level is
  // met.
  if (user->hasPassedPreCondForMap(_mapId) && !user->hasMetLvCondForMap(_mapId)) {
    if (_error1) _error1->setVisible(false);
    if (_error2)
      if (engine::Node* label = _error2->childByTag(1)) setLabelText(label, level);
  } else if (!user->hasPassedPreCondForMap(_mapId)) {
    if (_error2) _error2->setVisible(false);
    if (_error1) {
      if (engine::Node* label = _error1->childByTag(1)) setLabelText(label, level);
      if (engine::Node* label = _error1->childByTag(2))
        setLabelText(label, SweepModel::getNameForMap(GameManager::previousMap(_mapId)));
    }
  }
}

void ConfirmMap::backClicked(engine::Node*) { removeFromParent(true); }

void ConfirmMap::confirmClicked(engine::Node*) {
  // The completion may remove this dialog from its parent and drop the last reference; the
  // retained handle keeps it alive for the removeFromParent that follows.
  engine::Retained<ConfirmMap> keep(this);
  onComplete();
  removeFromParent(true);
}

void ConfirmMap::sweepClicked(engine::Node*) {
  if (!parent()) return;
  // Too few stars do not disable the button; the tap answers with a hint instead. The sweep dialog
  // is added beside this one, which stays open.
  if (User::Self()->getLevelStars(_mapId) >= kSweepStars) {
    // A cave is swept along one of its two paths.
    DialogLayer* sweep = GameManager::isCaveMap(_mapId) ? static_cast<DialogLayer*>(CaveSweepConfirm::make(_mapId))
                                                        : PveSweepConfirm::make(_mapId);
    if (sweep) {
      parent()->addChild(sweep);
      sweep->show();
    }
    return;
  }
  if (HintDialog* hint = HintDialog::make(localizedString("error41"))) {
    parent()->addChild(hint);
    hint->show();
  }
}

engine::ActionBinder::TapHandler ConfirmMap::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  if (name == "confirmClicked") return [this](engine::Node* sender) { confirmClicked(sender); };
  if (name == "sweepClicked") return [this](engine::Node* sender) { sweepClicked(sender); };
  return {};
}

// Rejects names meant for another target; for this one, the table filled in the constructor says
// which field receives the node.
bool ConfirmMap::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
