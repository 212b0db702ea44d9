#include "devserver/src/zone/SocialHandlers.h"

#include "devserver/src/rules/QuestProgress.h"
#include "devserver/src/rules/TableRows.h"
#include "devserver/src/zone/ZoneNames.h"

namespace devserver::zone {

namespace {

std::int64_t int64Of(const Json::Value& v) { return v.isInt64() ? v.asInt64() : 0; }

int intOf(const Json::Value& row, const char* key) { return row[key].isInt() ? row[key].asInt() : 0; }

int worldPar(World& world, int zone, const char* key) {
  const Zone* z = world.findZone(zone);
  if (!z) return 0;
  auto chart = z->charts.find("r_worldpar");
  if (chart == z->charts.end() || !chart->second.rows.isObject()) return 0;
  return rules::TableRows::intOf(chart->second.rows, key, 0);
}

bool follows(const PlayerState& a, std::int64_t b) { return a.follows.count(b) != 0; }

bool mutual(World& world, const PlayerState& self, std::int64_t other) {
  const PlayerState* them = world.player(other);
  return them && follows(self, other) && follows(*them, self.roleId());
}

// The skin a hero of the type wears, 0 for its default look.
int wornSkin(const PlayerState& player, int heroType) {
  auto skins = player.keyed.find("skin");
  if (skins == player.keyed.end()) return 0;
  for (const auto& [id, skin] : skins->second)
    if (intOf(skin, "status") == 1 && intOf(skin, "cardId") == heroType) return intOf(skin, "skinId");
  return 0;
}

}  // namespace

Json::Value SocialHandlers::playerRow(World& world, const PlayerState& self, std::int64_t other) {
  Json::Value row(Json::objectValue);
  const PlayerState* them = world.player(other);
  auto since = self.follows.find(other);
  row["player_id"] = Json::Int64(other);
  row["status"] = mutual(world, self, other) ? 3 : 2;
  row["mdate"] = Json::Int64(since != self.follows.end() ? since->second : 0);
  row["name"] = them && them->role["roleName"].isString() ? them->role["roleName"] : Json::Value("");
  row["level"] = them ? Json::Int64(them->roleInt("level")) : Json::Int64(0);
  row["vip_level"] = them ? Json::Int64(them->roleInt("vipLevel")) : Json::Int64(0);
  row["login_date"] = Json::Int64(0);
  row["fight_day"] = 0;
  return row;
}

Json::Value SocialHandlers::friendRows(World& world, const PlayerState& self) {
  Json::Value rows(Json::arrayValue);
  for (const auto& [other, since] : self.follows)
    if (mutual(world, self, other)) rows.append(playerRow(world, self, other));
  return rows;
}

Json::Value SocialHandlers::lineup(const PlayerState& player) {
  Json::Value cards(Json::arrayValue);
  auto owned = player.keyed.find("card");
  if (owned == player.keyed.end()) return cards;
  auto equips = player.keyed.find("equip");
  for (const auto& [uid, card] : owned->second) {
    int site = intOf(card, "fightPos");
    if (!((site >= 1 && site <= 6) || (site >= 21 && site <= 27))) continue;
    Json::Value row(Json::objectValue);
    row["rarity"] = intOf(card, "rarity");
    row["config_id"] = intOf(card, "cardId");
    row["level"] = intOf(card, "level");
    row["fight_pos"] = site;
    for (const char* key : {"hp", "ad", "ap", "ar", "mr", "ms", "cdr", "iar", "imr", "ls", "sv", "cc"})
      row[key] = intOf(card, key);
    for (const char* key : {"as", "iarP", "imrP", "ccd"}) row[key] = card[key].isNumeric() ? card[key] : Json::Value(0);
    row["skin_id"] = wornSkin(player, intOf(card, "cardId") / 100);
    row["fate"] = card["fate"].isString() ? card["fate"] : Json::Value("");
    Json::Value worn(Json::arrayValue);
    if (equips != player.keyed.end())
      for (const auto& [id, equip] : equips->second) {
        if (int64Of(equip["cardId"]) != uid) continue;
        Json::Value e(Json::objectValue);
        e["config_id"] = intOf(equip, "equipId");
        e["level"] = intOf(equip, "equipLevel");
        e["passiveId"] = intOf(equip, "passiveID");
        e["pos"] = intOf(equip, "equipPos");
        e["pro"] = equip["equipPro"].isObject() ? equip["equipPro"] : Json::Value(Json::objectValue);
        worn.append(e);
      }
    row["equips"] = worn;
    cards.append(row);
  }
  return cards;
}

SocketReply SocialHandlers::playerDetail(ZoneSocketCall& call) {
  const std::int64_t target = int64Of(call.arg("player_id"));
  const PlayerState* them = call.world.player(target);
  if (!them || target == call.player.roleId()) return SocketReply::failure(kNoSuchPlayer, "没有这个玩家");
  const int type = call.arg("type").isInt() ? call.arg("type").asInt() : 0;
  Json::Value data(Json::objectValue);
  if (type == 1) {
    const int price = worldPar(call.world, call.player.zone, "friendwatchprice");
    if (call.player.roleInt("coin") < price) return SocketReply::failure(kNoGems, "宝石不足");
    call.delta.addRole("coin", -price);
    data["coin"] = Json::Int64(call.player.roleInt("coin"));
    data["gold"] = Json::Int64(call.player.roleInt("gold"));
  } else if (type == 2) {
    const int itemId = worldPar(call.world, call.player.zone, "friendwatchitem");
    auto& items = call.player.keyed["item"];
    auto held = items.end();
    for (auto it = items.begin(); it != items.end(); ++it)
      if (intOf(it->second, "itemId") == itemId && intOf(it->second, "itemNum") > 0) held = it;
    if (held == items.end()) return SocketReply::failure(kNoItem, "道具不足");
    Json::Value item = held->second;
    const int left = intOf(item, "itemNum") - 1;
    if (left > 0) {
      item["itemNum"] = left;
      call.delta.upsert("item", item);
    } else {
      call.delta.remove("item", held->first);
    }
    data["item_id"] = itemId;
    data["item_num"] = left;
  } else if (!mutual(call.world, call.player, target)) {
    return SocketReply::failure(kNotFriends, "不是好友");
  }
  data["cards"] = lineup(*them);
  return SocketReply::ok(data);
}

SocketReply SocialHandlers::follow(Server& server, ZoneSocketCall& call) {
  const std::int64_t target = int64Of(call.arg("player_id"));
  PlayerState* them = call.world.player(target);
  if (!them || target == call.player.roleId()) return SocketReply::failure(kNoSuchPlayer, "没有这个玩家");
  const std::int64_t now = call.world.nowMs();
  call.player.follows.emplace(target, now);
  call.world.markDirty(call.player.roleId());
  rules::QuestProgress::raise(call.world, call.player, rules::QuestProgress::kFollow);
  Json::Value data(Json::objectValue);
  data["social_version"] = Json::Int64(now);
  data["player"] = playerRow(call.world, call.player, target);
  // Sockets are bound to their role; a target without one hears nothing.
  Json::Value fan(Json::objectValue);
  fan["social_version"] = Json::Int64(now);
  server.push(static_cast<AccountId>(target), message::kSocialFanPush, fan);
  return SocketReply::ok(data);
}

}  // namespace devserver::zone
