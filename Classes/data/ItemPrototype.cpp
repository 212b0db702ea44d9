/*
 * Reads an item row from JSON and derives what is displayed: name and description are looked up by
 * id, while the icon file comes from itemName.
 */
#include "data/ItemPrototype.h"

#include <rapidjson/document.h>

#include "data/L10NPrototype.h"
#include "data/ReadJsonValue.h"

std::optional<ItemPrototype> ItemPrototype::createByJson(const rapidjson::Value& json) {
  if (!isRowObject("ItemPrototype", json)) return std::nullopt;
  ItemPrototype p;
  p._id = readJsonValue("iD", json, 0);
  // Required because the icon file name is built from it; without it the row is rejected.
  if (!readRowTexts("ItemPrototype", p._id, json, {{"itemName", &p.itemName}})) return std::nullopt;
  p.price = readJsonValue("price", json, 0);
  p.type = readJsonValue("type", json, 0);
  p.useType = readJsonValue("useType", json, 0);
  p.useLevel = readJsonValue("useLevel", json, 0);
  p.showtype = readJsonValue("showtype", json, 0);
  p.consumption = readJsonValue("consumption", json, 0);
  return p;
}

// Item 100001 looks up "itemname100001"; itemName itself is not shown as the name.
std::string ItemPrototype::getLocalizedName() const { return localizedString("itemname" + std::to_string(_id)); }

std::string ItemPrototype::getLocalizedDesc() const { return localizedString("itemdescription" + std::to_string(_id)); }

std::string ItemPrototype::getIconFileName() const { return itemName + ".png"; }
