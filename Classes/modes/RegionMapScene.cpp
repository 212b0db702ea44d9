/*
 * Shows one region's maps and the details of the selected one, and starts the explore scene for
 * it. createLayer loads the region's layout, collects the map ids from the tags of the level
 * buttons and selects an open map. Each selection goes through setRadioButton, which records the
 * map, and then make, which fills the texts, drops and conditions. Confirm hands the recorded map
 * to the GameManager and changes the scene.
 */
#include "modes/RegionMapScene.h"

#include <cstdio>

#include "data/DBTableBase.h"
#include "data/GenericItem.h"
#include "data/L10NPrototype.h"
#include "data/MapPrototype.h"
#include "data/User.h"
#include "engine/layout/Timelines.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Textures.h"
#include "heroes/HeroRarity.h"
#include "modes/AssetNames.h"
#include "modes/SweepModel.h"
#include "runtime/GameManager.h"
#include "runtime/LoadCCB.h"
#include "runtime/SceneIds.h"
#include "runtime/StringUtil.h"
#include "shop/DialogClosing.h"

namespace {

constexpr int kMaxRegion = 999;  // three digits in the layout name
constexpr int kDropSlots = 4;
constexpr int kFullStars = 3;
constexpr int kTransition = 3;

void showNode(engine::Node* node, bool visible) {
  if (node) node->setVisible(visible);
}

}  // namespace

RegionMapScene* RegionMapScene::create() { return engine::makeAutoreleased<RegionMapScene>(); }

RegionMapScene::RegionMapScene() {
  _members.add("_levels", &_levels);
  _members.add("_name", &_name);
  _members.add("_desc", &_desc);
  _members.add("_iconHolder", &_iconHolder);
  _members.add("_maxNum", &_maxNum);
  _members.add("_confirmButton", &_confirmButton);
  _members.add("_error1", &_error1);
  _members.add("_error2", &_error2);
  _members.add("_bonusText", &_bonusText);
  _members.add("_bonusGotLabel", &_bonusGotLabel);
}

// An empty string marks a region outside 0 to 999, and createLayer then returns null without
// loading anything.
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
  // Not every layout need have this timeline, so it is looked up before it is run.
  if (engine::Timelines* timelines = engine::Timelines::of(dialog); timelines && timelines->has("loop"))
    timelines->run("loop");
  dialog->_region = region;
  if (dialog->_levels)
    for (engine::Node* cell : dialog->_levels->children()) dialog->_maps.push_back(cell->tag());
  dialog->selectOpenMap();
  return dialog;
}

// Picks the map just before the first closed one. With three maps of which the third is closed, i
// is 2 and the second map is chosen; with none closed the last one stays chosen. This relies on
// the layout listing the maps in the order they open.
void RegionMapScene::selectOpenMap() {
  if (_maps.empty()) return;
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

// Disables the button of the selected map and enables the others, so one is marked at a time.
// Closed maps stay tappable, which lets the player read their conditions.
void RegionMapScene::setRadioButton(int map) {
  _selectedMap = map;
  if (!_levels) return;
  for (engine::Node* cell : _levels->children())
    if (auto* button = dynamic_cast<engine::TapItem*>(cell)) button->setEnabled(cell->tag() != map);
}

void RegionMapScene::mapClicked(int map) {
  setRadioButton(map);
  make(map);
}

// Resets the button and the condition nodes first, because the same nodes serve one map after
// another. The daily limit and the access check can then only switch things off, so confirm stays
// enabled just for an open map with tries left.
void RegionMapScene::make(int map) {
  const MapPrototype* row = DBTableBase<MapPrototype, int>::findByID(map);
  if (_confirmButton) _confirmButton->setEnabled(true);
  // Both notes start visible because each closed case below hides only the other one.
  showNode(_error1, true);
  showNode(_error2, true);
  showNode(_desc, true);
  const User* user = User::Self();
  if (GameManager::isPveMap(map)) {
    setLabelText(_bonusText, localizedString("levelstar" + std::to_string(map)));
    showNode(_bonusGotLabel, user->getLevelStars(map) == kFullStars);
  } else if (row && row->dailyRule > 0) {
    // A dailyRule of 3 with 3 plays today leaves 0 and disables confirm. PvE maps take the branch
    // above and are not limited here.
    const int left = row->dailyRule - user->getPlayedTimesTodayForMap(map);
    setLabelText(_maxNum, std::to_string(left));
    if (left < 1 && _confirmButton) _confirmButton->setEnabled(false);
  }
  setLabelText(_name, row ? row->getLocalizedName() : std::string());
  setLabelText(_desc, row ? row->getLocalizedDesc() : std::string());
  fillDrops(map);
  if (user->hasAccessToMap(map)) {
    showNode(_error1, false);
    showNode(_error2, false);
    // Leaves confirm as the daily limit set it.
    return;
  }
  showNode(_desc, false);
  if (_confirmButton) _confirmButton->setEnabled(false);
  const std::string level = row ? std::to_string(row->lvRule) : std::string();
  // With the precondition met only the required level is shown; otherwise the first note gives the
  // level and the name of the map that comes before.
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

// Fills the slots tagged 1 to 4 from dropIcons, whose entries are either item ids or picture
// names. Slots beyond the list are hidden. Inside a slot, child 1 is the label and child 2 the
// rarity frame.
void RegionMapScene::fillDrops(int map) {
  if (!_iconHolder) return;
  const MapPrototype* row = DBTableBase<MapPrototype, int>::findByID(map);
  for (int i = 1; i <= kDropSlots; ++i) {
    auto* icon = dynamic_cast<engine::Sprite*>(_iconHolder->childByTag(i));
    if (!icon) continue;
    const bool has = row && static_cast<std::size_t>(i) <= row->dropIcons.size();
    icon->setVisible(has);
    if (!has) continue;
    const std::string& value = row->dropIcons[static_cast<std::size_t>(i - 1)];
    auto* frame = dynamic_cast<HeroRarity*>(icon->childByTag(2));
    // Nine digits at most keep std::stoi in range: 999999999 fits a 32-bit int, while ten digits
    // could overflow and throw.
    const int id = is_number(value) && value.size() <= 9 ? std::stoi(value) : 0;
    // Only 400000 to 599999 is looked up as an item; other values, and ids without an item, fall
    // through to the picture below.
    const GenericItem* item = id >= 400000 && id < 600000 ? GenericItem::getGenericItem(id) : nullptr;
    if (item) {
      if (engine::Texture* texture = item->getIconTexture()) icon->setTexture(texture);
      if (frame) {
        frame->setVisible(true);
        frame->setRatity(item->getRarity());
      }
      setLabelText(icon->childByTag(1), item->getLocalizedName());
      continue;
    }
    const std::string file = asset_names::fileName("", value, ".png", "RegionMapScene drop");
    // An empty name or a texture that fails to load leaves the slot's current picture in place.
    if (!file.empty())
      if (engine::Texture* texture = engine::Textures::shared().add(file)) icon->setTexture(texture);
    // The slot may have shown an item for the previous map, so its frame has to be hidden again.
    showNode(frame, false);
    setLabelText(icon->childByTag(1), localizedString("show" + value));
  }
}

void RegionMapScene::backClicked(engine::Node*) { completeAndRemove(this); }

void RegionMapScene::confirmClicked(engine::Node*) {
  // A tap that still arrives while the button is disabled must not start a closed or used-up map.
  if (_confirmButton && !_confirmButton->isEnabled()) return;
  // Copied first because removing the dialog may destroy it; no member is read after that.
  const int map = _selectedMap;
  completeAndRemove(this);
  GameManager::sharedGameManager()->selectMap(map);
  GameManager::sharedGameManager()->replaceSceneWithID(kSceneExplore, kTransition);
}

engine::ActionBinder::TapHandler RegionMapScene::bindTap(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "backClicked") return [this](engine::Node* sender) { backClicked(sender); };
  if (name == "confirmClicked") return [this](engine::Node* sender) { confirmClicked(sender); };
  // One handler serves all level buttons, since the sender's tag tells which map was tapped.
  if (name == "levelClicked")
    return [this](engine::Node* sender) {
      if (sender) mapClicked(sender->tag());
    };
  return {};
}

// Reuses the tap handlers for controls that also pass an event number, which is ignored. An
// unknown name must return an empty handler, since a lambda around an empty tap would throw when
// called.
engine::ActionBinder::ButtonHandler RegionMapScene::bindButton(engine::RefCounted* target, const std::string& name) {
  TapHandler tap = bindTap(target, name);
  if (!tap) return {};
  return [tap](engine::Node* sender, int) { tap(sender); };
}

bool RegionMapScene::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
