/*
 * Fills a friend's hero cell from one JSON entry. The constructor registers the fields, bindMember
 * connects them during loading, and setInfo then writes owner, hero and equipment into the nodes
 * that were bound. Missing JSON fields fall back to 0 or empty text, while a missing table row or
 * texture leaves the old picture.
 */
#include "modes/tower/GAInviteFriendCell.h"

#include "base/LoadCCB.h"
#include "data/DBTableBase.h"
#include "data/EquipPrototype.h"
#include "data/HeroSkinPrototype.h"
#include "data/L10NPrototype.h"
#include "data/ReadJsonValue.h"

GAInviteFriendCell* GAInviteFriendCell::make() {
  return dynamic_cast<GAInviteFriendCell*>(loadCCB(kLayout, "GAInviteFriendCell", GAInviteFriendCellLoader::loader()));
}

GAInviteFriendCell* GAInviteFriendCell::create() { return engine::makeAutoreleased<GAInviteFriendCell>(); }

GAInviteFriendCell::GAInviteFriendCell() {
  _members.add("_friendName", &_friendName);
  _members.add("_friendLevel", &_friendLevel);
  _members.add("_cardTitle", &_cardTitle);
  _members.add("_cardName", &_cardName);
  _members.add("_cardIcon", &_cardIcon);
  _members.add("_cardRarity", &_cardRarity);
  _members.add("_cardLevel", &_cardLevel);
  // Registers "_equip0" to "_equip5", which have to match the names in the layout.
  for (std::size_t i = 0; i < kEquips; ++i) _members.add("_equip" + std::to_string(i), &_equips[i]);
}

void GAInviteFriendCell::setInfo(const Json::Value& entry) {
  if (!entry.isObject()) return;
  const int skinId = readJsonValue("skin_id", entry, 0);
  // The skin id completes the text keys: 1203 gives "skinname1203" and "cardname1203".
  const std::string skin = std::to_string(skinId);
  if (_friendName) setLabelText(_friendName, readJsonValue("roleName", entry, std::string()));
  if (_friendLevel) setLabelText(_friendLevel, std::to_string(readJsonValue("roleLevel", entry, 0)));
  if (_cardLevel) setLabelText(_cardLevel, std::to_string(readJsonValue("cardLevel", entry, 0)));
  if (_cardTitle) setLabelText(_cardTitle, localizedString("skinname" + skin));
  if (_cardName) setLabelText(_cardName, localizedString("cardname" + skin));
  if (const HeroSkinPrototype* row = DBTableBase<HeroSkinPrototype, int>::findByID(skinId))
    if (engine::Texture* texture = row->getIconTexture())
      if (_cardIcon) _cardIcon->setTexture(texture);
  if (_cardRarity) _cardRarity->setRatity(static_cast<ERarity::Enum>(readJsonValue("cardRarity", entry, 0)));
  const Json::Value& equips = entry["equips"];
  // Anything but an array counts as no equipment, so all six icons are hidden.
  const std::size_t count = equips.isArray() ? equips.size() : 0;
  for (std::size_t i = 0; i < kEquips; ++i) {
    engine::Sprite* icon = _equips[i];
    if (!icon) continue;
    // Set in both directions because a reused cell may have shown another number of items: with
    // four, icons 0 to 3 appear and 4 and 5 are hidden.
    icon->setVisible(i < count);
    if (i >= count) continue;
    const Json::Value& equip = equips[static_cast<Json::ArrayIndex>(i)];
    if (const EquipPrototype* row = DBTableBase<EquipPrototype, int>::findByID(readJsonValue("equipId", equip, 0))) {
      // The rarity frame is the icon's child tagged 1; the cast skips it when the layout has
      // another kind of node there.
      if (auto* frame = dynamic_cast<HeroRarity*>(icon->childByTag(1))) frame->setRatity(row->getRarity());
      if (engine::Texture* texture = row->getIconTexture()) icon->setTexture(texture);
    }
    // Outside the row check, so the level is updated even for an unknown equipment id.
    if (engine::Node* level = nodeByTagPath(icon, {2, 1}))
      setLabelText(level, std::to_string(readJsonValue("equipLevel", equip, 0)));
  }
}

bool GAInviteFriendCell::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
