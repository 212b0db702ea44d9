/*
 * Builds one row of the sweep results from a map id and that map's reply. The plain make loads one
 * of two layouts, during which bindMember fills the node pointers; the other make then writes
 * name, gold, experience and items into them. Labels or an item holder that the layout lacks are
 * skipped.
 */
#include "modes/maps/CaveSweepRewardItem.h"

#include "base/LoadCCB.h"
#include "data/GenericItem.h"
#include "data/ReadJsonValue.h"
#include "modes/maps/SweepModel.h"

CaveSweepRewardItem* CaveSweepRewardItem::create() { return engine::makeAutoreleased<CaveSweepRewardItem>(); }

CaveSweepRewardItem::CaveSweepRewardItem() {
  _members.add("_mapName", &_mapName);
  _members.add("_gold", &_gold);
  _members.add("_exp", &_exp);
  _members.add("_items", &_items);
}

CaveSweepRewardItem* CaveSweepRewardItem::make(bool defaultRows) {
  return dynamic_cast<CaveSweepRewardItem*>(
      loadCCB(defaultRows ? kDefaultLayout : kLayout, "CaveSweepRewardItem", CaveSweepRewardItemLoader::loader()));
}

CaveSweepRewardItem* CaveSweepRewardItem::make(const std::pair<const int, PvEServerResponse>& entry, bool defaultRows) {
  CaveSweepRewardItem* row = make(defaultRows);
  if (!row) return nullptr;
  const PvEServerResponse& view = entry.second;
  // A reply that is not an object counts as having no drop, so its item list stays empty.
  const Json::Value& drop = view.isObject() ? view["drop"] : Json::Value::nullSingleton();
  if (row->_mapName) setLabelText(row->_mapName, SweepModel::getNameForMap(entry.first));
  if (row->_gold) setLabelText(row->_gold, std::to_string(readJsonValue("gold", drop, 0)));
  if (row->_exp) setLabelText(row->_exp, std::to_string(readJsonValue("exp", drop, 0)));
  PvEServerResponse::ItemList items;
  if (!drop.isNull()) items = view.getItemsFromJson(drop, false);
  auto next = items.begin();
  // Slots are tagged from 1 up to the holder's child count. With 4 slots and 2 items, tags 1 and 2
  // are filled and 3 and 4 hidden; items beyond the last slot are not shown.
  const int slots = row->_items ? static_cast<int>(row->_items->children().size()) : 0;
  for (int tag = 1; tag <= slots; ++tag) {
    engine::Node* slot = row->_items->childByTag(tag);
    // A gap in the tags uses up no item, because next advances only after a slot is filled.
    if (!slot) continue;
    if (next == items.end()) {
      slot->setVisible(false);
      continue;
    }
    setLabelText(slot->childByTag(1), next->first ? next->first->getLocalizedName() : std::string());
    setLabelText(slot->childByTag(2), std::to_string(next->second));
    ++next;
  }
  return row;
}

bool CaveSweepRewardItem::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
