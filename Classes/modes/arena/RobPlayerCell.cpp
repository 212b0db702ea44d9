/*
 * Builds one row from a player's data and hands its button's taps to the owning list. The
 * constructor registers the members that the layout binds while it loads, then make fills the
 * labels and the hero slots and removes the slots that have no hero. A row made with a null list,
 * like the one the dialog measures, ignores its button.
 */
#include "modes/arena/RobPlayerCell.h"

#include "base/LoadCCB.h"
#include "base/StringUtil.h"
#include "engine/ui/Textures.h"
#include "modes/arena/RobPlayersDialog.h"
#include "modes/arena/RobRecipeLook.h"
#include "runtime/HeroRarity.h"

RobPlayerCell* RobPlayerCell::create() { return engine::makeAutoreleased<RobPlayerCell>(); }

RobPlayerCell::RobPlayerCell() {
  _members.add("_name", &_name);
  _members.add("_level", &_level);
  // Layout names count from one and the array from zero: "_icon1" binds to _icons[0] and "_icon5"
  // to _icons[4].
  for (int i = 0; i < kIcons; ++i) _members.add("_icon" + std::to_string(i + 1), &_icons[static_cast<std::size_t>(i)]);
  _members.add("_robButton", &_robButton);
}

RobPlayerCell* RobPlayerCell::make(const RobPlayer& player, RobPlayersDialog* list) {
  auto* cell = dynamic_cast<RobPlayerCell*>(loadCCB(kLayout, "RobPlayerCell", RobPlayerCellLoader::loader()));
  if (!cell) return nullptr;
  cell->_player = player;
  cell->_list = list;
  if (cell->_name) setLabelText(cell->_name, player.getRoleName());
  if (cell->_level) setLabelText(cell->_level, itostr(player.getLevel()));
  std::vector<std::string> icons = player.getIconNames();
  std::vector<int> rarities = player.getRarities();
  for (int i = 0; i < kIcons; ++i) {
    auto at = static_cast<std::size_t>(i);
    // A reference, so that clearing it below clears the member and not a copy.
    engine::Node*& icon = cell->_icons[at];
    if (!icon) continue;
    // The rarity frame is the icon's sibling, tagged with the slot's number.
    auto* frame = dynamic_cast<HeroRarity*>(icon->parent() ? icon->parent()->childByTag(i + 1) : nullptr);
    // With three icon names, the slots at 3 and 4 go. The frame was looked up through the icon's
    // parent, so that lookup has to come before the icon is removed.
    if (at >= icons.size()) {
      if (frame) frame->removeFromParent(true);
      icon->removeFromParent(true);
      icon = nullptr;
      continue;
    }
    // A name that is not plain came back empty: the slot keeps its layout picture.
    if (!icons[at].empty()) rob_recipe_look::setSpriteTexture(icon, engine::Textures::shared().add(icons[at]));
    // The rarity list may be shorter than the icon list; a hero without an entry gets rarity 0.
    if (frame) frame->setRatity(static_cast<ERarity::Enum>(at < rarities.size() ? rarities[at] : 0));
  }
  return cell;
}

void RobPlayerCell::robClicked(engine::Node*, int) {
  if (_list) _list->rob(this, false);
}

engine::ActionBinder::TapHandler RobPlayerCell::bindTap(engine::RefCounted*, const std::string&) { return {}; }

engine::ActionBinder::ButtonHandler RobPlayerCell::bindButton(engine::RefCounted* target, const std::string& name) {
  if (target != static_cast<engine::RefCounted*>(this)) return {};
  if (name == "robClicked") return [this](engine::Node* sender, int events) { robClicked(sender, events); };
  return {};
}

bool RobPlayerCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
