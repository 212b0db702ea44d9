/*
 * Runs fights over recipe pieces and the combining of a full set. Each servlet builds a Plunder
 * for its call, works out which pieces of the recipe the role lacks, and picks an opponent, either
 * a real role or a filler from the rules. The three fighting servlets all end in Plunder::fight,
 * which settles the result, spends the point and moves the piece. Checks for the request and for
 * points come before it, because fight itself does not look at the points left.
 */
#include "devserver/src/rules/PlunderRules.h"

#include "devserver/World.h"
#include "devserver/src/rules/QuestProgress.h"
#include "devserver/src/rules/Rewards.h"
#include "devserver/src/rules/RoleFights.h"
#include "devserver/src/rules/TableRows.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace devserver::rules {

namespace {

constexpr int kBadRequest = 1;
constexpr int kNoFight = 7;
constexpr int kNotAllPieces = 8;
constexpr int kNoPkPoint = 18;
constexpr int kRecipePieces = 6;

// Declared ahead because Plunder::fight refuses through it and its definition follows the class.
ServletReply refuse(ServletCall& call, int code, std::string desc);

// One opponent, ready to fight. The record is what the client is shown, and fight also takes the
// name and level from it; fightValue alone decides the result. Real roles leave formation at 0 and
// yields at true, since only the fillers' rules set these.
struct Owner {
  Json::Value record;
  const PlayerState* role = nullptr;  // null for a filler
  int formation = 0;
  std::int64_t fightValue = 0;
  bool yields = true;
};

// The state of one request. It holds references into the call and the world, so it must not
// outlive the call, and the constructor dereferences the call's player, so a role has to be
// present.
class Plunder {
 public:
  explicit Plunder(ServletCall& call)
      : _call(call), _world(call.world()), _rules(_world.rule("plunder")), _self(*call.player()) {}

  const Json::Value* recipe(int id) const {
    return TableRows::find(_world.table("formula_combine.json"), id, "formulaID");
  }
  // Reads the columns "patch1ID" to "patch6ID" in order and skips zeros, so a recipe with four
  // filled columns gives four ids. The column order decides which missing piece is won first.
  static std::vector<int> pieces(const Json::Value& recipe) {
    std::vector<int> ids;
    for (int i = 1; i <= kRecipePieces; ++i) {
      int id = TableRows::intOf(recipe, ("patch" + std::to_string(i) + "ID").c_str(), 0);
      if (id != 0) ids.push_back(id);
    }
    return ids;
  }
  // The entry holding the piece; null when the role has none.
  static const Json::Value* owned(const PlayerState& p, int piece) {
    // Looks up with find because the role is const here and a missing list must not be created.
    // Entries are keyed by their own unique id, not by piece, hence the scan.
    auto it = p.keyed.find("recipeDebris");
    if (it == p.keyed.end()) return nullptr;
    for (const auto& [key, entry] : it->second)
      if (TableRows::intOf(entry, "itemId", 0) == piece && TableRows::intOf(entry, "itemNum", 0) > 0) return &entry;
    return nullptr;
  }
  std::vector<int> missing(const Json::Value& recipe) const {
    std::vector<int> ids;
    for (int piece : pieces(recipe))
      if (!owned(_self, piece)) ids.push_back(piece);
    return ids;
  }

  Owner filler(const Json::Value& look) const {
    Owner o;
    o.formation = TableRows::intOf(look, "formation", 0);
    o.fightValue = TableRows::intOf(look, "fightValue", 0);
    // A filler yields its piece unless the rules say false outright; a missing or non-boolean
    // value counts as true.
    o.yields = !look["yields"].isBool() || look["yields"].asBool();
    for (const char* key : {"roleId", "roleName", "level", "cards"}) o.record[key] = look[key];
    return o;
  }
  std::vector<Owner> fillers() const {
    std::vector<Owner> list;
    for (const Json::Value& look : _rules["fillers"])
      if (look.isObject()) list.push_back(filler(look));
    return list;
  }
  // The roles of the zone owning one of the pieces, then the fillers, at most "owners".
  std::vector<Owner> owners(const std::vector<int>& wanted) {
    std::vector<Owner> list;
    for (std::int64_t id : _world.roles()) {
      const PlayerState* p = _world.player(id);
      // The address comparison keeps the role from being offered as its own opponent.
      if (!p || p == &_self || p->zone != _self.zone) continue;
      if (std::none_of(wanted.begin(), wanted.end(), [&](int piece) { return owned(*p, piece) != nullptr; })) continue;
      Owner o;
      o.role = p;
      o.fightValue = p->roleInt("fightValue");
      o.record = RoleFights::record(_world, *p);
      list.push_back(o);
    }
    for (Owner& o : fillers()) list.push_back(o);
    // Cuts from the end, so fillers drop out before roles: with a limit of 3, two roles and five
    // fillers leave both roles and the first filler.
    list.resize(std::min<std::size_t>(list.size(), static_cast<std::size_t>(TableRows::intOf(_rules, "owners", 3))));
    return list;
  }
  std::optional<Owner> owner(std::int64_t id, const std::vector<int>& wanted) {
    // Searches the same shortened list that the client is shown, built anew, so an id that fell
    // behind the cut or no longer holds a wanted piece is not found.
    for (Owner& o : owners(wanted))
      if (o.record["roleId"].asInt64() == id) return o;
    return std::nullopt;
  }

  bool outOfPoints() const { return _self.roleInt("pkPoint") <= 0; }

  // The battle, its prize and the spent point; the piece when won from an owner that yields one.
  ServletReply fight(const Owner& o, std::optional<int> piece, Json::Value members, bool plunder = true) {
    // A tie goes to the player: 500 against 500 is won.
    bool won = _self.roleInt("fightValue") >= o.fightValue;
    RoleFights::Fight f;
    f.farRole = o.role;
    f.farFormation = o.formation;
    f.won = won;
    f.reason = TableRows::intOf(_rules, "reason", 0);
    f.actions = TableRows::intOf(_rules, "actions", 0);
    f.opponentName = o.record["roleName"].asString();
    f.opponentLevel = o.record["level"].asInt();
    std::string why;
    auto script = RoleFights::script(_world, _self, f, &why);
    // The script is made before anything is spent, so a fight that cannot be staged costs no point
    // and counts for no quest.
    if (!script) return refuse(_call, kNoFight, why);
    Delta& delta = _call.delta();
    delta.addRole("pkPoint", -1);
    // Revenge passes false for plunder and so leaves the quest count alone.
    if (plunder) QuestProgress::raise(_world, _self, QuestProgress::kPlunder);
    Rewards rewards(_world, delta);
    rewards.grant(_rules[won ? "win" : "loss"]);
    Json::Value drop = rewards.drop();
    // The piece is added to the drop by hand, since it does not pass through Rewards. A filler has
    // no state to take from, so its piece is simply created.
    if (won && o.yields && piece) {
      give(*piece);
      if (o.role) take(*o.role, *piece);
      Json::Value entry(Json::objectValue);
      entry["id"] = *piece;
      entry["num"] = 1;
      drop["drop"].append(entry);
    }
    members["fightMsg"] = *script;
    members["drop"] = drop;
    return ServletReply::ok(members);
  }

  void give(int piece) {
    // Works on a copy of the entry. A new one starts at 0 so that the shared line below brings it
    // to 1, while an entry with 2 goes to 3.
    Json::Value entry;
    if (const Json::Value* had = owned(_self, piece)) {
      entry = *had;
    } else {
      entry["id"] = Json::Int64(_self.newUid());
      entry["itemId"] = piece;
      entry["itemNum"] = 0;
    }
    entry["itemNum"] = TableRows::intOf(entry, "itemNum", 0) + 1;
    _call.delta().upsert("recipeDebris", entry);
  }
  void take(const PlayerState& rival, int piece) {
    // The rival comes in as const, so it is looked up again to get a state that can be changed.
    // The call's own Delta belongs to the player; the rival needs a separate one and is marked
    // dirty here, or the loss would not be stored.
    PlayerState* p = _world.player(rival.roleId());
    const Json::Value* had = p ? owned(*p, piece) : nullptr;
    if (!had) return;
    Delta theirs(*p, _world.nowMs());
    spend(theirs, *had);
    _world.markDirty(p->roleId());
  }
  // One count of a piece entry off, the entry gone at 0.
  static void spend(Delta& delta, Json::Value entry) {
    // The entry is passed by value because the upsert or removal touches the very entry the caller
    // found. A count of 3 is stored as 2; a count of 1 removes the entry, so no entry is left at
    // 0.
    int left = TableRows::intOf(entry, "itemNum", 0) - 1;
    if (left > 0) {
      entry["itemNum"] = left;
      delta.upsert("recipeDebris", entry);
    } else {
      delta.remove("recipeDebris", entry["id"].asInt64());
    }
  }

  // The first missing piece of the recipes the role has begun, by recipe id.
  std::optional<int> randomPiece() const {
    for (const Json::Value& row : _world.table("formula_combine.json")) {
      std::vector<int> all = pieces(row);
      std::vector<int> lacking = missing(row);
      // Begun means some pieces held but not all. With pieces 11, 12 and 13 and only 11 held, 12
      // is returned; a recipe with nothing held, or with nothing missing, is passed over.
      if (!lacking.empty() && lacking.size() < all.size()) return lacking.front();
    }
    return std::nullopt;
  }

  // The role a battle report of the player names as its attacker ("parm2"); null for none.
  const PlayerState* attacker(std::int64_t noticeId) {
    const auto& notices = _self.keyed["roleNotices"];
    auto it = notices.find(noticeId);
    if (it == notices.end()) return nullptr;
    const Json::Value& by = it->second["parm2"];
    std::string id = by.isString() ? by.asString() : std::string();
    // Digits only and at most 18 of them, which always fits a 64-bit value, so std::stoll cannot
    // throw on what a notice holds.
    if (id.empty() || id.size() > 18 || id.find_first_not_of("0123456789") != std::string::npos) return nullptr;
    const PlayerState* role = _world.player(std::stoll(id));
    return role && role != &_self ? role : nullptr;
  }

  PlayerState& self() { return _self; }
  const Json::Value& rules() const { return _rules; }

 private:
  ServletCall& _call;
  World& _world;
  const Json::Value& _rules;
  PlayerState& _self;
};

// Plunder refusals carry the role's points too: the client merges every reply.
ServletReply refuse(ServletCall& call, int code, std::string desc) {
  // Writes the current value back unchanged, so that the delta has the points to report.
  call.delta().role("pkPoint", Json::Int64(call.player()->roleInt("pkPoint")));
  ServletReply reply = ServletReply::error(code, std::move(desc));
  reply.withDelta = true;
  return reply;
}

int recipeIdOf(ServletCall& call) {
  const Json::Value& id = call.data()["recipeDebrisId"];
  return id.isInt() ? id.asInt() : 0;
}

}  // namespace

ServletReply PlunderRules::owners(ServletCall& call) {
  Plunder plunder(call);
  const Json::Value* recipe = plunder.recipe(recipeIdOf(call));
  if (!recipe) return refuse(call, kBadRequest, "no such recipe");
  Json::Value members(Json::objectValue);
  members["owner"] = Json::Value(Json::arrayValue);
  // A role that lacks nothing gets an ok reply with an empty "owner" list, not a refusal.
  std::vector<int> wanted = plunder.missing(*recipe);
  if (!wanted.empty())
    for (const Owner& o : plunder.owners(wanted)) members["owner"].append(o.record);
  return ServletReply::ok(members);
}

ServletReply PlunderRules::rob(ServletCall& call) {
  Plunder plunder(call);
  const Json::Value* recipe = plunder.recipe(recipeIdOf(call));
  const Json::Value& roleId = call.data()["roleId"];
  if (!recipe || !roleId.isInt64()) return refuse(call, kBadRequest, "no such recipe or owner");
  std::vector<int> wanted = plunder.missing(*recipe);
  // With no piece missing there is nothing to rob, so no opponent is looked up and the request is
  // refused.
  std::optional<Owner> o = wanted.empty() ? std::nullopt : plunder.owner(roleId.asInt64(), wanted);
  if (!o) return refuse(call, kBadRequest, "not an owner of a missing piece");
  if (plunder.outOfPoints()) return refuse(call, kNoPkPoint, "挑战次数不足");
  std::optional<int> piece;
  // Takes the first missing piece this owner really holds: with 12 and 13 wanted and a role
  // holding only 13, the prize is 13. A filler stands for every piece, so it gives the first
  // wanted one.
  for (int p : wanted)
    if (!o->role || Plunder::owned(*o->role, p)) {
      piece = p;
      break;
    }
  return plunder.fight(*o, piece, Json::Value(Json::objectValue));
}

ServletReply PlunderRules::combine(ServletCall& call) {
  Plunder plunder(call);
  const Json::Value* recipe = plunder.recipe(recipeIdOf(call));
  if (!recipe) return refuse(call, kBadRequest, "no such recipe");
  if (!plunder.missing(*recipe).empty()) return refuse(call, kNotAllPieces, "碎片不足");
  Delta& delta = call.delta();
  // Each piece is looked up afresh, since the spend before it may have removed an entry from the
  // same list.
  for (int piece : Plunder::pieces(*recipe)) Plunder::spend(delta, *Plunder::owned(plunder.self(), piece));
  Rewards rewards(call.world(), delta);
  int equip = TableRows::intOf(*recipe, "itemID", 0);
  rewards.grant(Rewards::kEquip, equip, 1);
  return ServletReply::ok();
}

ServletReply PlunderRules::random(ServletCall& call) {
  Plunder plunder(call);
  if (plunder.outOfPoints()) return refuse(call, kNoPkPoint, "挑战次数不足");
  std::vector<Owner> fillers = plunder.fillers();
  if (fillers.empty()) return refuse(call, kBadRequest, "no opponents");
  std::int64_t points = plunder.self().roleInt("pkPoint");
  // The points left choose the filler: 7 points and 3 fillers give index 1, and after that fight 6
  // points give index 0. The points check above keeps the value positive, and the empty check
  // keeps the divisor from being 0.
  const Owner& o = fillers[static_cast<std::size_t>(points) % fillers.size()];
  Json::Value members(Json::objectValue);
  members["targetRole"] = o.record;
  return plunder.fight(o, plunder.randomPiece(), members);
}

ServletReply PlunderRules::revenge(ServletCall& call) {
  Plunder plunder(call);
  // Despite its key, the value is the id of a notice; the opponent is read from that notice.
  const Json::Value& noticeId = call.data()["roleId"];
  const PlayerState* role = noticeId.isInt64() ? plunder.attacker(noticeId.asInt64()) : nullptr;
  if (!role) return refuse(call, kBadRequest, "no battle report with an attacker");
  if (plunder.outOfPoints()) return refuse(call, kNoPkPoint, "挑战次数不足");
  Owner o;
  o.role = role;
  o.fightValue = role->roleInt("fightValue");
  o.record = RoleFights::record(call.world(), *role);
  return plunder.fight(o, std::nullopt, Json::Value(Json::objectValue), false);
}

}  // namespace devserver::rules
