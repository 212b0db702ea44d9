/*
 * Answers the social messages of the zone socket and tells the other player when a relation or
 * message concerns them. Each request arrives with the caller's state; the handler finds the other
 * role, lets the shared _rules decide and change the relations, and builds the reply from what the
 * rules hold afterwards. Pushes to the other side go out only after the rules have accepted the
 * change, and carry that side's own social version, not the caller's. Lineups are the exception to
 * the rules' work: they are read straight from the other player's cards, skins and equipment,
 * after a payment or a friendship check.
 */
#include "devserver/src/zone/SocialHandlers.h"

#include "devserver/src/rules/FunctionLocks.h"
#include "devserver/src/rules/QuestProgress.h"
#include "devserver/src/rules/TableRows.h"
#include "devserver/src/rules/Utf8.h"
#include "devserver/src/zone/ZoneNames.h"
#include "devserver/src/zone/ZoneService.h"

#include <algorithm>
#include <vector>

namespace devserver::zone {

namespace {

using rules::SocialRules;

// Reads a missing or non-integer value as 0, so a malformed player id ends up as a lookup of role
// 0.
std::int64_t int64Of(const Json::Value& v) { return v.isInt64() ? v.asInt64() : 0; }

int intOf(const Json::Value& row, const char* key) { return row[key].isInt() ? row[key].asInt() : 0; }

// A number from the zone's "r_worldpar" table; a missing zone, table or key all give 0, and
// callers cannot tell these from a stored 0.
int worldPar(World& world, int zone, const char* key) {
  const Zone* z = world.findZone(zone);
  if (!z) return 0;
  auto chart = z->charts.find("r_worldpar");
  if (chart == z->charts.end() || !chart->second.rows.isObject()) return 0;
  return rules::TableRows::intOf(chart->second.rows, key, 0);
}

// The skin a hero of the type wears, 0 for its default look.
int wornSkin(const PlayerState& player, int heroType) {
  auto skins = player.keyed.find("skin");
  if (skins == player.keyed.end()) return 0;
  // The first skin with status 1 for this hero decides, in the order of the map.
  for (const auto& [id, skin] : skins->second)
    if (intOf(skin, "status") == 1 && intOf(skin, "cardId") == heroType) return intOf(skin, "skinId");
  return 0;
}

// Main and support sites are two separate ranges; a card with any other position, 0 included,
// stays out of the lineup.
bool mainSite(int site) { return site >= 1 && site <= 6; }

bool supportSite(int site) { return site >= 21 && site <= 27; }

SocketReply noSuchPlayer() { return SocketReply::failure(SocialRules::kNoSuchPlayer, "没有这个玩家"); }

SocketReply badRequest(const char* what) { return SocketReply::failure(SocialRules::kBadRequest, what); }

}  // namespace

void SocialHandlers::install(ZoneService& s) {
  // Each route's closure shares ownership of this one set, so it lives as long as a route does and
  // all routes work on the same _rules.
  auto handlers = std::make_shared<SocialHandlers>(s.server(), s.world());
  auto route = [&s, handlers](const char* type, SocketReply (SocialHandlers::*handler)(ZoneSocketCall&)) {
    s.onZoneSocket(type, [handlers, handler](ZoneSocketCall& call) { return ((*handlers).*handler)(call); });
  };
  route(message::kSocialSync, &SocialHandlers::sync);
  route(message::kMessageDelivered, &SocialHandlers::delivered);
  // A follow is the friends screen's road, which its function lock opens.
  s.onZoneSocket(message::kSocialFollow, rules::FunctionLocks::guard("friend", [handlers](ZoneSocketCall& call) {
                   return handlers->follow(call);
                 }));
  route(message::kSocialUnfollow, &SocialHandlers::unfollow);
  route(message::kSocialUnfan, &SocialHandlers::unfan);
  route(message::kSocialFight, &SocialHandlers::fight);
  route(message::kGetPlayerDetail, &SocialHandlers::playerDetail);
  route(message::kGetRoleInfo, &SocialHandlers::roleInfo);
  route(message::kSearchPlayer, &SocialHandlers::search);
  route(message::kSendMessage, &SocialHandlers::sendMessage);
}

PlayerState* SocialHandlers::target(ZoneSocketCall& call) {
  PlayerState* them = call.world.player(int64Of(call.arg("player_id")));
  // Naming oneself gives null just like an unknown id, so the callers answer "no such player" for
  // both and never relate a player to themselves.
  return them == &call.player ? nullptr : them;
}

void SocialHandlers::tell(PlayerState& to, const Json::Value& message) {
  Json::Value data(Json::objectValue);
  data["social_version"] = Json::Int64(to.social.version);
  data["messages"].append(message);
  // The push is addressed by role id, cast to the id type that push() takes.
  _server.push(static_cast<AccountId>(to.roleId()), message::kMessagePush, data);
}

void SocialHandlers::pushVersion(PlayerState& to, const char* type) {
  Json::Value data(Json::objectValue);
  data["social_version"] = Json::Int64(to.social.version);
  _server.push(static_cast<AccountId>(to.roleId()), type, data);
}

SocketReply SocialHandlers::sync(ZoneSocketCall& call) {
  PlayerState& self = call.player;
  _rules.prepare(self);
  // Set before touch() and before the relation rows are built for the reply.
  self.social.loginMs = call.world.nowMs();
  _rules.touch(self);
  Json::Value data(Json::objectValue);
  data["social_version"] = Json::Int64(self.social.version);
  data["fight_num"] = _rules.fightsLeft(self);
  data["daily_value"] = Json::Int64(_rules.dailyValue());
  data["friends"] = _rules.relationRows(self);
  data["messages"] = Json::Value(Json::arrayValue);
  // The inbox is copied, not emptied: messages leave it through the acknowledgement, so a client
  // that loses this reply can sync again.
  for (const Json::Value& m : self.social.inbox) data["messages"].append(m);
  SocketReply reply = SocketReply::ok(data);
  reply.evenWithoutId = true;  // its listeners wait for it
  return reply;
}

SocketReply SocialHandlers::delivered(ZoneSocketCall& call) {
  _rules.acknowledge(call.player, call.arg("message_ids"));
  // An acknowledgement gets no answer.
  return SocketReply::none();
}

SocketReply SocialHandlers::follow(ZoneSocketCall& call) {
  _rules.prepare(call.player);
  PlayerState* them = target(call);
  if (!them) return noSuchPlayer();
  // A false result skips the quest step and both pushes, yet the caller still gets a success with
  // the current version and the player's row, so a repeated request is harmless to the client.
  if (_rules.follow(call.player, *them)) {
    rules::QuestProgress::raise(call.world, call.player, rules::QuestProgress::kFollow);
    pushVersion(*them, message::kSocialFanPush);
    // The message is queued by deliver() first and pushed second, so tell() sends the version as
    // it stands after queuing.
    tell(*them, _rules.deliver(*them, call.player, SocialRules::kRequest, ""));
  }
  Json::Value data(Json::objectValue);
  data["social_version"] = Json::Int64(call.player.social.version);
  data["player"] = _rules.playerRow(call.player, them->roleId());
  return SocketReply::ok(data);
}

SocketReply SocialHandlers::unfollow(ZoneSocketCall& call) {
  _rules.prepare(call.player);
  PlayerState* them = target(call);
  if (!them) return noSuchPlayer();
  // Only a relation that was really ended is announced; otherwise the caller just gets its current
  // version.
  if (_rules.unfollow(call.player, *them))
    tell(*them, _rules.deliver(*them, call.player, SocialRules::kUnfriended, ""));
  Json::Value data(Json::objectValue);
  data["social_version"] = Json::Int64(call.player.social.version);
  return SocketReply::ok(data);
}

SocketReply SocialHandlers::unfan(ZoneSocketCall& call) {
  _rules.prepare(call.player);
  PlayerState* them = target(call);
  if (!them) return noSuchPlayer();
  // The other side hears of this as a version push alone, with no message put in its queue, unlike
  // an unfollow.
  if (_rules.unfan(call.player, *them)) pushVersion(*them, message::kSocialUnfanPush);
  Json::Value data(Json::objectValue);
  data["social_version"] = Json::Int64(call.player.social.version);
  SocketReply reply = SocketReply::ok(data);
  // The answer goes out under its own message type instead of the default one.
  reply.type = message::kSocialIgnoreAnswer;
  return reply;
}

SocketReply SocialHandlers::fight(ZoneSocketCall& call) {
  _rules.prepare(call.player);
  PlayerState* them = target(call);
  if (!them) return noSuchPlayer();
  int code = 0;
  std::string why;
  // An empty result means the fight was refused, with the reason in code and why; the known codes
  // get a fixed text and the rest pass on the text from the rules.
  auto script = _rules.fight(call.player, *them, &code, &why);
  if (!script) {
    switch (code) {
      case SocialRules::kNotFriends:
        return SocketReply::failure(code, "不是好友");
      case SocialRules::kFoughtToday:
        return SocketReply::failure(code, "今天已经切磋过了");
      case SocialRules::kNoFightsLeft:
        return SocketReply::failure(code, "今天的切磋次数已用完");
      default:
        return SocketReply::failure(code, why);
    }
  }
  Json::Value data(Json::objectValue);
  data["fightMsg"] = *script;
  data["fight_num"] = _rules.fightsLeft(call.player);
  return SocketReply::ok(data);
}

Json::Value SocialHandlers::lineup(const PlayerState& player) {
  Json::Value cards(Json::arrayValue);
  auto owned = player.keyed.find("card");
  if (owned == player.keyed.end()) return cards;
  std::vector<std::pair<int, std::int64_t>> sited;  // (order, uid): main sites by site, then support sites
  for (const auto& [uid, card] : owned->second) {
    const int site = intOf(card, "fightPos");
    // The order key puts main sites first: site 3 sorts as 3 and support site 21 as 121. Cards
    // that share a site fall back to the lower uid, so the result is stable.
    if (mainSite(site) || supportSite(site)) sited.emplace_back(mainSite(site) ? site : 100 + site, uid);
  }
  std::sort(sited.begin(), sited.end());
  auto equips = player.keyed.find("equip");
  for (const auto& [order, uid] : sited) {
    const Json::Value& card = owned->second.at(uid);
    Json::Value row(Json::objectValue);
    row["rarity"] = intOf(card, "rarity");
    row["config_id"] = intOf(card, "cardId");
    row["level"] = intOf(card, "level");
    row["fight_pos"] = intOf(card, "fightPos");
    // These stats keep their names and are whole numbers; a missing one is sent as 0 so that each
    // row has the same members.
    for (const char* key : {"hp", "ad", "ap", "ar", "mr", "ms", "cdr", "iar", "imr", "ls", "sv", "cc"})
      row[key] = intOf(card, key);
    // The player state's keys are the client's card keys; the lineup's are its own.
    const std::pair<const char*, const char*> reals[] = {
        {"as", "as"}, {"iarp", "iarP"}, {"imrp", "imrP"}, {"ccd", "ccd"}};
    // Fractional stats are copied as stored, since intOf() would turn a value such as 0.5 into 0.
    for (const auto& [out, in] : reals) row[out] = card[in].isNumeric() ? card[in] : Json::Value(0);
    // The hero type is the card id without its last two digits: card 30105 belongs to hero 301.
    row["skin_id"] = wornSkin(player, intOf(card, "cardId") / 100);
    row["fate"] = card["fate"].isString() ? card["fate"] : Json::Value("");
    Json::Value worn(Json::arrayValue);
    if (equips != player.keyed.end())
      for (const auto& [id, equip] : equips->second) {
        // An equipment row's "cardId" holds the uid of the card that wears it, not a config id, so
        // it is compared with uid.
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
  _rules.prepare(call.player);
  // Resolved before anything is charged, so a wrong id costs nothing.
  const PlayerState* them = target(call);
  if (!them) return noSuchPlayer();
  const int type = call.arg("type").isInt() ? call.arg("type").asInt() : 0;
  Json::Value data(Json::objectValue);
  // Types 1 and 2 pay and skip the friendship test; any other type, a missing one included, is
  // free but needs a mutual relation.
  if (type == 1) {
    // The price comes from the caller's zone, whichever zone the other player is in.
    const int price = worldPar(call.world, call.player.zone, "friendwatchprice");
    if (call.player.roleInt("coin") < price) return SocketReply::failure(kNoGems, "宝石不足");
    call.delta.addRole("coin", -price);
    data["coin"] = Json::Int64(call.player.roleInt("coin"));
    data["gold"] = Json::Int64(call.player.roleInt("gold"));
  } else if (type == 2) {
    const int itemId = worldPar(call.world, call.player.zone, "friendwatchitem");
    auto& items = call.player.keyed["item"];
    auto held = items.end();
    // The loop does not stop at a match, so with several stacks the last one in map order is used;
    // empty stacks are passed over.
    for (auto it = items.begin(); it != items.end(); ++it)
      if (intOf(it->second, "itemId") == itemId && intOf(it->second, "itemNum") > 0) held = it;
    if (held == items.end()) return SocketReply::failure(kNoItem, "道具不足");
    // Works on a copy, so the change reaches the state and the reply through the delta.
    Json::Value item = held->second;
    const int left = intOf(item, "itemNum") - 1;
    // A stack of 3 is stored again as 2, while a stack of 1 leaves 0 and its row is removed
    // instead of kept with no items.
    if (left > 0) {
      item["itemNum"] = left;
      call.delta.upsert("item", item);
    } else {
      call.delta.remove("item", held->first);
    }
    data["item_id"] = itemId;
    data["item_num"] = left;
  } else if (!_rules.mutual(call.player, them->roleId())) {
    return SocketReply::failure(SocialRules::kNotFriends, "不是好友");
  }
  data["cards"] = lineup(*them);
  return SocketReply::ok(data);
}

SocketReply SocialHandlers::roleInfo(ZoneSocketCall& call) {
  // Name and level are open to everyone: no friendship or payment is asked for.
  const PlayerState* them = target(call);
  if (!them) return noSuchPlayer();
  Json::Value data(Json::objectValue);
  data["roleName"] = rules::TableRows::textOf(them->role, "roleName");
  data["level"] = Json::Int64(them->roleInt("level"));
  return SocketReply::ok(data);
}

SocketReply SocialHandlers::search(ZoneSocketCall& call) {
  SocialRules::Search query;
  const Json::Value& name = call.arg("name");
  const Json::Value& level = call.arg("level");
  // A name wins when both are sent, and the level is then ignored.
  if (name.isString()) {
    // The limit counts bytes: 64 bytes hold 21 Chinese characters of three bytes each.
    if (name.asString().size() > kMaxNameBytes) return badRequest("name too long");
    query.name = name.asString();
  } else if (level.isInt()) {
    query.level = level.asInt();
  } else {
    return badRequest("no name or level");
  }
  const Json::Value& offset = call.arg("offset");
  const Json::Value& count = call.arg("count");
  // Null stands for an absent argument and is allowed; a present one must be in range, so a count
  // of 0 or 21 is refused and not clipped.
  if (!offset.isNull() && !(offset.isInt() && offset.asInt() >= 0)) return badRequest("bad offset");
  if (!count.isNull() && !(count.isInt() && count.asInt() >= 1 && count.asInt() <= kMaxSearchRows))
    return badRequest("bad count");
  query.offset = offset.isInt() ? offset.asInt() : 0;
  // Without a count the query keeps the default of its own type.
  if (count.isInt()) query.count = count.asInt();
  _rules.prepare(call.player);
  Json::Value data(Json::objectValue);
  data["players"] = _rules.search(call.player, query);
  return SocketReply::ok(data);
}

SocketReply SocialHandlers::sendMessage(ZoneSocketCall& call) {
  _rules.prepare(call.player);
  // The text must be non-empty valid UTF-8 of at most 300 bytes, which is 100 characters at three
  // bytes each; it is checked before anything is queued.
  const Json::Value& text = call.arg("text");
  if (!text.isString() || text.asString().empty() || text.asString().size() > kMaxMessageBytes ||
      !rules::Utf8::valid(text.asString()))
    return badRequest("bad text");
  if (!call.arg("type").isNull() && !(call.arg("type").isInt() && call.arg("type").asInt() == SocialRules::kText))
    return badRequest("bad type");
  // The recipient comes under "to_id" and not "player_id", so target() does not fit and its test
  // against the caller is repeated here.
  PlayerState* them = call.world.player(int64Of(call.arg("to_id")));
  if (!them || them == &call.player) return noSuchPlayer();
  if (!_rules.mutual(call.player, them->roleId())) return SocketReply::failure(SocialRules::kNotFriends, "不是好友");
  // The same row feeds the push and the reply, so both sides see one message id and date.
  const Json::Value row = _rules.deliver(*them, call.player, SocialRules::kText, text.asString());
  tell(*them, row);
  Json::Value data(Json::objectValue);
  data["message_id"] = row["message_id"];
  data["message_date"] = row["message_date"];
  return SocketReply::ok(data);
}

}  // namespace devserver::zone
