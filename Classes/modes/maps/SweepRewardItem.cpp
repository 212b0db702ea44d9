/*
 * Fills one result row from a map id and that map's reply. make() loads the layout first, which
 * binds the labels, and only then calls fill(), which writes name, gold, experience and the first
 * item.
 */
#include "modes/maps/SweepRewardItem.h"

#include "base/LoadCCB.h"
#include "data/GenericItem.h"
#include "modes/maps/SweepModel.h"

namespace {

int dropInt(const PvEServerResponse& view, const char* key) {
  const Json::Value& drop = view["drop"];
  // Missing keys, text and numbers beyond the int range all count as 0: a "gold" of 3000000000
  // fails isInt() and shows 0.
  if (!drop.isObject() || !drop[key].isInt()) return 0;
  return drop[key].asInt();
}

}  // namespace

SweepRewardItem::SweepRewardItem() {
  _members.add("_mapName", &_mapName);
  _members.add("_gold", &_gold);
  _members.add("_exp", &_exp);
  _members.add("_itemName", &_itemName);
  _members.add("_itemNum", &_itemNum);
}

SweepRewardItem* SweepRewardItem::create() { return engine::makeAutoreleased<SweepRewardItem>(); }

SweepRewardItem* SweepRewardItem::make(const std::pair<int, PvEServerResponse>& round) {
  auto* item = dynamic_cast<SweepRewardItem*>(loadCCB(kLayout, "SweepRewardItem", SweepRewardItemLoader::loader()));
  if (item) item->fill(round);
  return item;
}

void SweepRewardItem::fill(const std::pair<int, PvEServerResponse>& round) {
  const PvEServerResponse& view = round.second;
  setLabelText(_mapName, SweepModel::getNameForMap(round.first));
  setLabelText(_gold, std::to_string(dropInt(view, "gold")));
  setLabelText(_exp, std::to_string(dropInt(view, "exp")));
  // A reply that is no object is not indexed; a null value stands in for its drop.
  const Json::Value& drop = view.isObject() ? view["drop"] : Json::Value::nullSingleton();
  PvEServerResponse::ItemList items = view.getItemsFromJson(drop, false);
  if (items.empty()) {
    // With no item, the node holding the item name goes as a whole. Removal can destroy labels
    // that are not retained here, so both pointers are cleared with it.
    if (_itemName && _itemName->parent()) _itemName->parent()->removeFromParent(true);
    _itemName = _itemNum = nullptr;
    return;
  }
  setLabelText(_itemName, items.front().first->getLocalizedName());
  setLabelText(_itemNum, std::to_string(items.front().second));
}

bool SweepRewardItem::bindMember(engine::RefCounted* target, const std::string& name, engine::Node* node) {
  return target == static_cast<engine::RefCounted*>(this) && _members.bind(name, node);
}
