/*
 * Runs the map picker of one region. createLayer loads the region's layout, collects the map ids
 * from the tags of its cells, refreshes cells and chests, then selects a map. A selection is two
 * calls that belong together: setRadioButton stores the id that confirm and sweep later act on,
 * and make fills the panel for the same id. Between onEnter and onExit the screen also listens for
 * the star reward notice, plays the dropped items one after another and refreshes itself when they
 * are done.
 */
#include "modes/maps/RegionMapScene.h"

#include <cstdio>

#include "base/AssetNames.h"
#include "base/GameNames.h"
#include "base/LoadCCB.h"
#include "base/StringUtil.h"
#include "data/DBTableBase.h"
#include "data/GenericItem.h"
#include "data/L10NPrototype.h"
#include "data/MapPrototype.h"
#include "data/PvEServerResponse.h"
#include "data/User.h"
#include "engine/layout/Timelines.h"
#include "engine/services/Notifier.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Textures.h"
#include "modes/ModeHint.h"
#include "modes/maps/MapDropIcon.h"
#include "modes/maps/PveSweepConfirm.h"
#include "modes/maps/SweepModel.h"
#include "modes/maps/ZoneBox.h"
#include "modes/maps/ZoneMapCell.h"
#include "runtime/DialogClosing.h"
#include "runtime/DroppedItemConfirmDialog.h"
#include "runtime/ErrorDialog.h"
#include "runtime/GameManager.h"
#include "runtime/HeroRarity.h"
#include "runtime/SceneIds.h"
#include "runtime/SequentialUIPlayer.h"
#include "runtime/UserModel.h"

namespace {

constexpr int kMaxRegion = 999;  // three digits in the layout name
constexpr int kDropSlots = 4;
constexpr int kFullStars = 3;
constexpr int kTransition = 3;

GameManager* manager() { return GameManager::sharedGameManager(); }

// A null node is skipped, so a layout that lacks one of the optional parts still works.
void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

RegionMapScene* RegionMapScene::create() { return engine::makeAutoreleased<RegionMapScene>(); }

// bindMember looks names up in this table while the layout loads; a field left out here would stay
// null.
RegionMapScene::RegionMapScene() {
  _members.add("_levels", &_levels);
  _members.add("_name", &_name);
  _members.add("_desc", &_desc);
  _members.add("_iconHolder", &_iconHolder);
  _members.add("_maxNum", &_maxNum);
  _members.add("_confirmButton", &_confirmButton);
  _members.add("_sweepButton", &_sweepButton);
  _members.add("_zoneBox", &_zoneBox);
  _members.add("_error1", &_error1);
  _members.add("_error2", &_error2);
  _members.add("_bonusText", &_bonusText);
  _members.add("_bonusGotLabel", &_bonusGotLabel);
}

// The user model has to exist before updateUI hands it to the chest box. showChestDrops later
// reads the reply from this same model.
bool RegionMapScene::init() {
  if (!DialogLayer::init()) return false;
  _userModel = UserModel::make();
  return true;
}

// The observer captures a bare this, so it may live only until onExit removes it. The refresh on
// entry covers cells and chests but leaves the selected map and its panel alone.
void RegionMapScene::onEnter() {
  DialogLayer::onEnter();
  engine::Notifier::shared().observe(this, notification::kStarReward,
                                     [this](engine::RefCounted*) { showChestDrops(); });
  updateUI();
}

void RegionMapScene::onExit() {
  engine::Notifier::shared().removeAll(this);
  DialogLayer::onExit();
}

// Region 7 gives "CCBPublish/CCB/ZoneMap_007_NewNew.ccbi", 38 characters, well within the buffer.
// Region 1000 or -1 gives an empty string, which createLayer turns into null.
std::string RegionMapScene::layoutFile(int region) {
  if (region < 0 || region > kMaxRegion) return std::string();
  char path[64];
  std::snprintf(path, sizeof path, kLayoutPattern, region);
  return path;
}

RegionMapScene* RegionMapScene::createLayer(int region) {
  const std::string file = layoutFile(region);
  if (file.empty()) return nullptr;
  auto* dialog = dynamic_cast<RegionMapScene*>(loadCCB(file, "RegionMapScene", RegionMapBuilderLoader::loader()));
  if (!dialog) return nullptr;
  if (engine::Timelines* timelines = engine::Timelines::of(dialog); timelines && timelines->has("loop"))
    timelines->run("loop");
  // The order matters from here: updateUI loops over _maps and passes _region on, and
  // selectOpenMap picks from _maps, so both fields must be filled first. Tags are taken in child
  // order, which selectOpenMap treats as the order in which maps open.
  dialog->_region = region;
  if (dialog->_levels)
    for (engine::Node* cell : dialog->_levels->children()) dialog->_maps.push_back(cell->tag());
  dialog->updateUI();
  dialog->selectOpenMap();
  return dialog;
}

void RegionMapScene::selectOpenMap() {
  if (_maps.empty()) return;
  // Starting from the last map covers the case where no closed one is found. With maps 11, 12, 13
  // and only 13 closed, the loop stops at i = 2 and picks index 1, map 12. The choice skips
  // mapClicked, so a used-up daily limit raises no error box while the dialog is being built.
  std::size_t chosen = _maps.size() - 1;
  for (std::size_t i = 0; i < _maps.size(); ++i) {
    if (!User::Self()->hasAccessToMap(_maps[i])) {
      // The map before the first closed one; the first when that one is closed already.
      chosen = i == 0 ? 0 : i - 1;
      break;
    }
  }
  setRadioButton(_maps[chosen]);
  make(_maps[chosen]);
}

// Null when the cell container is not bound or the tagged child is of another type; the callers
// skip such a map.
ZoneMapCell* RegionMapScene::cellOf(int map) const {
  return _levels ? dynamic_cast<ZoneMapCell*>(_levels->childByTag(map)) : nullptr;
}

// Goes over all cells, so the one selected before is enabled again. A closed map is treated like
// an open one here; make shows why it cannot be entered.
void RegionMapScene::setRadioButton(int map) {
  _selectedMap = map;
  for (int each : _maps)
    if (ZoneMapCell* cell = cellOf(each)) cell->setButtonEnabled(each != map);
}

// At the daily limit the earlier selection and its panel stay as they are. The message is added to
// the parent, beside this dialog, and without a parent the tap has no effect.
void RegionMapScene::mapClicked(int map) {
  if (User::Self()->hasReachedDailyLimit(map)) {
    engine::Node* host = parent();
    ErrorDialog* dialog = host ? ErrorDialog::make() : nullptr;
    if (!dialog) return;
    dialog->setMessage(localizedString("error26"));
    dialog->setAutoRemoveFromParentUponConfirm(true);
    host->addChild(dialog);
    dialog->show();
    return;
  }
  setRadioButton(map);
  make(map);
}

void RegionMapScene::updateUI() {
  for (int map : _maps)
    if (ZoneMapCell* cell = cellOf(map)) cell->updateUI(map, this);
  if (_zoneBox) {
    _zoneBox->setVisible(!manager()->checkFunctionIsLock("zone-reward", false));
    _zoneBox->updateUI(_userModel, _region);
  }
}

// JsonCpp allows lookup by name only on an object or null, hence the type test before "drop" is
// read. When there is no parent, no "drop" object or no item in it, nothing is played and the
// closing callback below does not run.
void RegionMapScene::showChestDrops() {
  engine::Node* host = parent();
  if (!host || !_userModel) return;
  const Json::Value& reply = _userModel->lastReply();
  if (!reply.isObject() || !reply["drop"].isObject()) return;
  PvEServerResponse response(reply);
  const auto items = response.getItemsFromJson(reply["drop"], true);
  if (items.empty()) return;
  // The item dialogs sit on the parent and can outlast this screen, so the callback holds a weak
  // reference and stops when the screen is gone.
  engine::WeakRef<RegionMapScene> self(this);
  auto* player =
      new SequentialUIPlayer(host, CallbackHelper::create([self] {
                               RegionMapScene* screen = self.get();
                               if (!screen) return;
                               // The second value of the pair is the star count for the top chest;
                               // the perfect animation plays only when the region's stars equal it
                               // exactly.
                               const int highest = ZoneBox::getZoneBoxLevelConditionPair(screen->_region).second;
                               if (screen->_zoneBox && User::Self()->getLevelStars(screen->_region) == highest)
                                 screen->_zoneBox->playPerfect();
                               screen->updateUI();
                               manager()->launchTutorialFromUI("region-reward-end");
                             }));
  for (const auto& [item, count] : items)
    if (ConfirmDialog* dialog = DroppedItemConfirmDialog::create(item, count)) player->add(dialog);
  player->show(0);
}

void RegionMapScene::make(int map) {
  const MapPrototype* row = DBTableBase<MapPrototype, int>::findByID(map);
  // Buttons and notices are first put back to a known state, because the map shown before may have
  // been closed or used up. The branches below only switch parts off, so this reset must stay
  // ahead of them.
  if (_confirmButton) _confirmButton->setEnabled(true);
  if (_sweepButton) _sweepButton->setEnabled(true);
  showNode(_error1, true);
  showNode(_error2, true);
  showNode(_desc, true);
  const User* user = User::Self();
  if (GameManager::isPveMap(map)) {
    setLabelText(_bonusText, localizedString("levelstar" + std::to_string(map)));
    showNode(_bonusGotLabel, user->getLevelStars(map) == kFullStars);
  } else if (row && row->dailyRule > 0) {
    // With a dailyRule of 3 and 3 tries played today, left is 0 and confirm is switched off.
    const int left = row->dailyRule - user->getPlayedTimesTodayForMap(map);
    setLabelText(_maxNum, std::to_string(left));
    if (left < 1 && _confirmButton) _confirmButton->setEnabled(false);
  }
  setLabelText(_name, row ? row->getLocalizedName() : std::string());
  setLabelText(_desc, row ? row->getLocalizedDesc() : std::string());
  fillDrops(map);
  // An open map is finished here. Confirm is not enabled again, so the daily limit applied above
  // still holds.
  if (user->hasAccessToMap(map)) {
    showNode(_error1, false);
    showNode(_error2, false);
    return;
  }
  showNode(_desc, false);
  if (_confirmButton) _confirmButton->setEnabled(false);
  if (_sweepButton) _sweepButton->setEnabled(false);
  const std::string level = row ? std::to_string(row->lvRule) : std::string();
  // Just one notice remains for a closed map. If the precondition is met, only the level is
  // missing and _error2 names it; otherwise _error1 gives the level under tag 1 and the previous
  // map's name under tag 2.
  if (user->hasPassedPreCondForMap(map)) {
    showNode(_error1, false);
    if (_error2) setLabelText(_error2->childByTag(1), level);
  } else {
    showNode(_error2, false);
    if (_error1) {
      setLabelText(_error1->childByTag(1), level);
      setLabelText(_error1->childByTag(2), SweepModel::getNameForMap(GameManager::previousMap(map)));
    }
  }
}

// Slot tags count from 1 and dropIcons from 0: with two icons, slots 1 and 2 take entries 0 and 1
// while 3 and 4 are hidden. They are hidden, not removed, because the next selected map may need
// them.
void RegionMapScene::fillDrops(int map) {
  if (!_iconHolder) return;
  const MapPrototype* row = DBTableBase<MapPrototype, int>::findByID(map);
  for (int i = 1; i <= kDropSlots; ++i) {
    engine::Node* icon = _iconHolder->childByTag(i);
    if (!icon) continue;
    const bool has = row && static_cast<std::size_t>(i) <= row->dropIcons.size();
    icon->setVisible(has);
    if (has) fillMapDropIcon(icon, row->dropIcons[static_cast<std::size_t>(i - 1)]);
  }
}

void RegionMapScene::backClicked(engine::Node*) { completeAndRemove(this); }

void RegionMapScene::confirmClicked(engine::Node*) {
  if (_confirmButton && !_confirmButton->isEnabled()) return;
  // The id is copied first because completeAndRemove may release the dialog; no member is read
  // after that call.
  const int map = _selectedMap;
  completeAndRemove(this);
  GameManager::sharedGameManager()->selectMap(map);
  GameManager::sharedGameManager()->replaceSceneWithID(kSceneExplore, kTransition);
}

void RegionMapScene::sweepClicked(engine::Node*) {
  engine::Node* host = parent();
  // More than 2 means the full three stars. The sweep box is added to the parent and this dialog
  // stays open.
  if (User::Self()->getLevelStars(_selectedMap) > 2) {
    PveSweepConfirm* dialog = host ? PveSweepConfirm::make(_selectedMap) : nullptr;
    if (!dialog) return;
    host->addChild(dialog);
    dialog->show();
    return;
  }
  showModeHint(host, localizedString("error41"));
}

// An empty handler means that the name, or the target, is not one this dialog answers for.
engine::ActionBinder::TapHandler RegionMapScene::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  if (name == "confirmClicked") return [this](engine::Node* sender) { confirmClicked(sender); };
  if (name == "sweepClicked") return [this](engine::Node* sender) { sweepClicked(sender); };
  return {};
}

// Reuses the names of bindTap and drops the extra int argument, so a new action needs to be added
// only there.
engine::ActionBinder::ButtonHandler RegionMapScene::bindButton(engine::RefCounted* target, const std::string& name) {
  TapHandler tap = bindTap(target, name);
  if (!tap) return {};
  return [tap](engine::Node* sender, int) { tap(sender); };
}

bool RegionMapScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
