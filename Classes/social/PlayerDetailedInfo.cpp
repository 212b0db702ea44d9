/*
 * Turns a lineup reply into a list of cards and a list of equipment pieces, then finds them by ids
 * assigned here. A card's id comes from its row's position and a piece's from a running count;
 * each piece also carries its card's id, which ties the two lists together.
 */
#include "social/PlayerDetailedInfo.h"

#include "social/SocialJson.h"

namespace {

// A missing or mistyped value reads as 0, so an incomplete row still loads.
int intOf(const Json::Value& row, const char* key) { return row[key].isInt() ? row[key].asInt() : 0; }

double realOf(const Json::Value& row, const char* key) { return row[key].isNumeric() ? row[key].asDouble() : 0; }

template <class List, class T>
bool copyById(const List& list, int uid, T& out) {
  for (const T& element : list)
    if (element.id == uid) {
      out = element;
      return true;
    }
  return false;
}

}  // namespace

void PlayerDetailedInfo::loadFromJson(const Json::Value& data) {
  // Data without "cards" keeps the earlier lineup, but a "cards" that is not an array leaves both
  // lists empty, since they are cleared before that check.
  if (!data.isObject() || !data.isMember("cards")) return;
  _cards.clear();
  _equips.clear();
  const Json::Value& rows = data["cards"];
  if (!rows.isArray()) return;
  int equipId = 0;
  for (Json::ArrayIndex p = 0; p < rows.size(); ++p) {
    const Json::Value& row = rows[p];
    if (!row.isObject()) continue;
    int rarity = intOf(row, "rarity");
    // Rarities above 4 are not shown; the unique ids keep their gap.
    if (rarity > 4) continue;
    Card card;
    // Ids count rows, not kept cards: rarities 2, 5, 3 give ids 1 and 3.
    card.id = static_cast<int>(p) + 1;
    card.cardId = intOf(row, "config_id");
    card.level = intOf(row, "level");
    card.fightPos = intOf(row, "fight_pos");
    card.rarity = rarity;
    // Pairs each key with the integer field it fills, so a new integer stat needs one more entry.
    for (auto [key, field] : {std::pair{"hp", &Card::hp},
                              {"ad", &Card::ad},
                              {"ap", &Card::ap},
                              {"ar", &Card::ar},
                              {"mr", &Card::mr},
                              {"ms", &Card::ms},
                              {"cdr", &Card::cdr},
                              {"iar", &Card::iar},
                              {"imr", &Card::imr},
                              {"ls", &Card::ls},
                              {"sv", &Card::sv},
                              {"cc", &Card::cc}})
      card.*field = intOf(row, key);
    card.as = realOf(row, "as");
    card.iarP = realOf(row, "iarp");
    card.imrP = realOf(row, "imrp");
    card.ccd = realOf(row, "ccd");
    card.setSkinID(intOf(row, "skin_id"));
    if (row["fate"].isString()) card.fate = row["fate"].asString();
    _cards.push_back(card);
    const Json::Value& equips = row["equips"];
    if (!equips.isArray()) continue;
    for (const Json::Value& e : equips) {
      if (!e.isObject()) continue;
      Equip piece;
      // Runs on across cards: after a card with two pieces, the next card's first piece is 3.
      piece.id = ++equipId;
      piece.equipId = intOf(e, "config_id");
      piece.equipLevel = intOf(e, "level");
      piece.passiveID = intOf(e, "passiveId");
      piece.cardId = card.id;
      piece.equipPos = intOf(e, "pos");
      const Json::Value& pro = e["pro"];
      // Attributes are stored under the names the reply uses; values that are not numbers are
      // skipped.
      if (pro.isObject())
        for (const std::string& name : pro.getMemberNames())
          if (pro[name].isNumeric()) piece.getAttribute().setAttr(name, pro[name].asDouble());
      _equips.push_back(piece);
    }
  }
}

void PlayerDetailedInfo::loadFromString(const std::string& text) {
  Json::Value data = social_json::parse(text);
  if (!data.isNull()) loadFromJson(data);
}

bool PlayerDetailedInfo::getCardByUID(int uid, Card& out) const { return copyById(_cards, uid, out); }

bool PlayerDetailedInfo::getEquipByUID(int uid, Equip& out) const { return copyById(_equips, uid, out); }
