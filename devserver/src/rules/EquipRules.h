#pragma once

#include "devserver/ServletCall.h"
#include "devserver/ServletReply.h"

#include <json/value.h>

namespace devserver::rules {

// The equipment servlets: improve, sell, put on / take off / swap sets, and combine. Costs and limits come from
// the client's own tables (equip.json, equiplvup.json, equip_combine.json, role_exp.json and the zone's world
// parameters), so what the server charges is what the screens show.
class EquipRules {
 public:
  static constexpr int kMaxContinuousLevels = 10;

  // "EnhancedEquipmentServlet" {"equipId":id} one level; {"type":2,"equipId":id} up to ten while gold lasts.
  // The whole piece and the gold; 6 at the level cap, 2 without the gold for one level.
  static ServletReply improve(ServletCall& call);
  // "SellServlet" {"type":2,"id":id}: an unworn piece is removed and its price credited.
  static ServletReply sell(ServletCall& call);
  // "MoveEquipServlet" {"equipId","cardId","pos"}: taken off when it is on that hero at that position, else put
  // on (the piece already there is taken off).
  static ServletReply move(ServletCall& call);
  // "MoveEquipServlet" {"type":1,"cardId","swapCardId"}: the two heroes trade every piece they wear.
  static ServletReply swap(ServletCall& call);
  // "CompositeEquipServlet" {"compositeId":recipe,"equips":[ids]}: the recipe item and the unworn materials of
  // its prototypes are consumed with "goldCost" gold; the new piece, and the equipment book when it is new.
  static ServletReply combine(ServletCall& call);

  // The gold a piece sells for, as the client computes it: price × (equipsale + total × equiplvsale / 100),
  // the sale rates being the world parameters divided by 100, in single precision, truncated.
  static int sellPrice(int price, int levelTotal, float equipSale, float equipLvSale);
  // A piece's attributes at a level: each base attribute of its prototype raised by a tenth per level above 1.
  static Json::Value attributesAt(const Json::Value& prototype, int level);
};

}  // namespace devserver::rules
