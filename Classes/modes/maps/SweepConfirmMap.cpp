/*
 * Shows one map with its tries left, drops and any notice that keeps it closed, and starts or
 * sweeps it. make stores the id and runs fill, which removes the layout parts the map does not
 * need; they cannot come back, so a dialog serves a single map. Confirm leads to the explore
 * scene, while sweep opens a further box and leaves this one in place.
 */
#include "modes/maps/SweepConfirmMap.h"

#include "base/AssetNames.h"
#include "base/CallbackHelper.h"
#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/L10NPrototype.h"
#include "data/MapPrototype.h"
#include "data/User.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Textures.h"
#include "modes/ModeHint.h"
#include "modes/maps/CaveSweepConfirm.h"
#include "modes/maps/SweepModel.h"
#include "runtime/DialogClosing.h"
#include "runtime/GameManager.h"
#include "runtime/SceneIds.h"

namespace {

constexpr int kTransition = 3;

GameManager* manager() { return GameManager::sharedGameManager(); }

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

SweepConfirmMap* SweepConfirmMap::create() { return engine::makeAutoreleased<SweepConfirmMap>(); }

// These names are matched by bindMember during loading, before make calls fill.
SweepConfirmMap::SweepConfirmMap() {
  _members.add("_name", &_name);
  _members.add("_desc", &_desc);
  _members.add("_maxNum", &_maxNum);
  _members.add("_iconHolder", &_iconHolder);
  _members.add("_confirmButton", &_confirmButton);
  _members.add("_error1", &_error1);
  _members.add("_error2", &_error2);
}

SweepConfirmMap* SweepConfirmMap::make(int map) {
  auto* dialog = dynamic_cast<SweepConfirmMap*>(loadCCB(kLayout, "SweepConfirmMap", SweepConfirmMapLoader::loader()));
  if (!dialog) return nullptr;
  dialog->_mapId = map;
  dialog->fill();
  return dialog;
}

void SweepConfirmMap::fill() {
  const MapPrototype* row = DBTableBase<MapPrototype, int>::findByID(_mapId);
  const User* user = User::Self();
  // Without a daily limit the number's whole parent node is removed. The label goes with it, so
  // the pointer is cleared to avoid a later use of a destroyed node.
  if (!row || row->dailyRule < 1) {
    if (_maxNum && _maxNum->parent()) _maxNum->parent()->removeFromParent(true);
    _maxNum = nullptr;
  } else {
    // A dailyRule of 2 with 2 tries played leaves 0 and disables confirm; with 1 played it shows 1
    // and the button is left alone.
    const int left = row->dailyRule - user->getPlayedTimesTodayForMap(_mapId);
    setLabelText(_maxNum, std::to_string(left));
    if (left < 1 && _confirmButton) _confirmButton->setEnabled(false);
  }
  setLabelText(_name, row ? row->getLocalizedName() : std::string());
  setLabelText(_desc, row ? row->getLocalizedDesc() : std::string());
  // Slot i takes entry i - 1: with three icons, slot 3 takes entry 2 and any slot after it is
  // removed.
  for (int i = 1; i <= kDropSlots && _iconHolder; ++i) {
    engine::Node* slot = _iconHolder->childByTag(i);
    if (!slot) continue;
    if (!row || static_cast<std::size_t>(i) > row->dropIcons.size()) {
      slot->removeFromParent(true);
      continue;
    }
    const std::string& value = row->dropIcons[static_cast<std::size_t>(i - 1)];
    // Only a plain name may become a picture's file name.
    const std::string file = asset_names::fileName("", value, ".png", "cave drop icon");
    // An empty file name leaves the layout's own picture in the slot; the label below is still
    // filled from the value.
    if (auto* picture = dynamic_cast<engine::Sprite*>(slot); picture && !file.empty())
      picture->setTexture(engine::Textures::shared().add(file));
    if (engine::Node* label = slot->childByTag(1)) setLabelText(label, localizedString("show" + value));
  }
  // An open map needs no notice. Confirm may already be off here because of the daily limit, and
  // it stays off.
  if (user->hasAccessToMap(_mapId)) {
    showNode(_error1, false);
    showNode(_error2, false);
    return;
  }
  showNode(_desc, false);
  if (_confirmButton) _confirmButton->setEnabled(false);
  const std::string level = row ? std::to_string(row->lvRule) : std::string();
  // The precondition is tested first, so a player who misses both conditions sees _error1, which
  // names the level and the previous map. Only one who misses just the level sees _error2.
  if (!user->hasPassedPreCondForMap(_mapId)) {
    showNode(_error2, false);
    if (_error1) {
      setLabelText(_error1->childByTag(1), level);
      setLabelText(_error1->childByTag(2), SweepModel::getNameForMap(GameManager::previousMap(_mapId)));
    }
  } else if (!user->hasMetLvCondForMap(_mapId)) {
    showNode(_error1, false);
    if (_error2) setLabelText(_error2->childByTag(1), level);
  }
}

void SweepConfirmMap::backClicked(engine::Node*) { completeAndRemove(this); }

void SweepConfirmMap::confirmClicked(engine::Node*) {
  if (_confirmButton && !_confirmButton->isEnabled()) return;
  // The indicator goes up first and the scene change is scheduled instead of being run inside the
  // tap. The callback captures nothing, so it does not depend on this dialog still being alive.
  manager()->showActivityIndicator(this);
  manager()->selectMap(_mapId);
  CallbackHelper::create([] { manager()->replaceSceneWithID(kSceneExplore, kTransition); })->scheduleOnce();
}

// Having passed the map is enough here; no star count is asked for.
void SweepConfirmMap::sweepClicked(engine::Node*) {
  if (!User::Self()->hasPassedMap(_mapId)) {
    showModeHint(this, localizedString("error31"));
    return;
  }
  // The box goes on the running scene rather than on this dialog's parent, and it is made only
  // when there is a scene to hold it.
  engine::Node* running = engine::Stage::shared().running();
  CaveSweepConfirm* sweep = running ? CaveSweepConfirm::make(_mapId) : nullptr;
  if (!sweep) return;
  running->addChild(sweep);
  sweep->show();
}

engine::ActionBinder::TapHandler SweepConfirmMap::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  if (name == "confirmClicked") return [this](engine::Node* sender) { confirmClicked(sender); };
  if (name == "sweepClicked") return [this](engine::Node* sender) { sweepClicked(sender); };
  return {};
}

bool SweepConfirmMap::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
