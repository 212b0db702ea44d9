/*
 * Keeps the logged-in player's state and answers the game's questions about it. LoadFromJson hands
 * the members of a server reply to their update steps, which merge them into containers keyed by
 * id. Cards, items, equipment and recipe debris are also held in ordered lists that getters return
 * or search. A map and its list hold separate copies, so a step that changes one must change the
 * other; updateItem edits the item list alone and sets a flag that makes the next item merge
 * rebuild it. Progress, VIP and recipe questions combine this state with prototype tables, and
 * with the clock and map rules of the UserContext, or its fallback when none is set.
 */
#include "data/User.h"

#include <algorithm>
#include <climits>
#include <utility>

#include <json/value.h>

#include "base/DateTime.h"
#include "base/GameNames.h"
#include "data/DBTableBase.h"
#include "data/EquipCombinePrototype.h"
#include "data/FormulaCombinePrototype.h"
#include "data/IdOrderedList.h"
#include "data/ItemPrototype.h"
#include "data/MapPrototype.h"
#include "data/PlayerStateJson.h"
#include "data/ReadJsonValue.h"
#include "data/SkinBag.h"
#include "data/UserContext.h"
#include "data/VipPrototype.h"
#include "data/WorldParPrototype.h"
#include "engine/services/Notifier.h"

UserContext* User::_context = nullptr;

namespace {

// Pairs a JSON key with the User field it fills, so updateRole can read the plain int values in
// one loop. A new int value needs a field and a row in the table below.
struct RoleInt {
  const char* key;
  int User::*member;
};

// The int role values, in the order the server's role object lists them.
const RoleInt kRoleInts[] = {
    {"roleId", &User::roleId},
    {"exp", &User::exp},
    {"maxExp", &User::maxExp},
    {"level", &User::level},
    {"control", &User::control},
    {"extControl", &User::extControl},
    {"gold", &User::gold},
    {"coin", &User::coin},
    {"totalCoin", &User::totalCoin},
    {"energy", &User::energy},
    {"pkPoint", &User::pkPoint},
    {"arenaRank", &User::arenaRank},
    {"arenaCount", &User::arenaCount},
    {"arenaRewardRank", &User::arenaRewardRank},
    {"energyIncCount", &User::energyIncCount},
    {"pkPointIncCount", &User::pkPointIncCount},
    {"smallBoxNum", &User::smallBoxNum},
    {"bigBoxNum", &User::bigBoxNum},
    {"mapId", &User::mapId},
    {"orderId", &User::orderId},
    {"vipLevel", &User::vipLevel},
    {"totalCostCoin", &User::totalCostCoin},
    {"pveWin", &User::pveWin},
    {"pveFail", &User::pveFail},
    {"underbrushWin", &User::underbrushWin},
    {"underbrushFail", &User::underbrushFail},
    {"monthVipTime", &User::monthVipTime},
    {"loginDay", &User::loginDay},
    {"bossWarSceneId", &User::bossWarSceneId},
    {"lastLogin", &User::lastLogin},
    {"taskScore", &User::taskScore},
    {"fightValue", &User::fightValue},
};

// A list of reward flags is used only whole: an array of the expected size made of numbers only; each
// flag is then (element == 0).
template <std::size_t N>
void readRewardFlags(const Json::Value& role, const char* key, bool exactSize, std::array<bool, N>& flags) {
  const Json::Value& list = memberOf(role, key);
  if (list.isNull()) return;
  // With exactSize the length must be N; otherwise a longer list also passes and its extra
  // elements are not copied. For N = 5, a list of 7 is accepted and a list of 4 is refused. The
  // loop below still checks the extra elements, so one text at the end makes the whole list
  // unusable.
  bool usable = list.isArray() && (exactSize ? list.size() == N : list.size() > N - 1);
  for (Json::ArrayIndex i = 0; usable && i < list.size(); ++i) usable = list[i].isDouble();
  if (!usable) {
    logBadPlayerState("role", std::string("\"") + key + "\" is not a list of numbers of its size; kept");
    return;
  }
  // A zero from the server sets the flag: [0, 1, 1, 0, 1] gives true, false, false, true, false.
  // Nothing is written before the whole list has passed the checks, so old and new flags are never
  // mixed.
  for (std::size_t i = 0; i < N; ++i) flags[i] = list[static_cast<Json::ArrayIndex>(i)].asDouble() == 0;
}

// Arena times arrive as seconds from now and are kept as absolute server seconds.
void readArenaTime(const Json::Value& role, const char* key, long long nowSeconds, long long& stored) {
  long long fromNow = 0;
  if (!readKept("role", role, key, fromNow)) return;
  long long absolute = 0;
  // With a clock of 1000, an offset of 30 is stored as 1030 and one of -30 as 970. A sum that does
  // not fit is held at the end of the range it ran towards; the sign of the offset tells which,
  // because an addition overflows only when both operands have the same sign.
  stored = __builtin_add_overflow(nowSeconds, fromNow, &absolute) ? (fromNow < 0 ? LLONG_MIN : LLONG_MAX) : absolute;
}

// Copies the values in ascending key order, which is the order the id_ordered calls keep in the
// lists.
template <class T>
std::vector<T> valuesOf(const std::map<int, T>& byKey) {
  std::vector<T> list;
  list.reserve(byKey.size());
  for (const auto& entry : byKey) list.push_back(entry.second);
  return list;
}

// Item-like stacks ("item", "recipeDebris"): an add or replace stores "itemId" and "itemNum" whole (a
// missing one reads as 0). The list follows the keyed map one change at a time, in key order; a list edited
// apart from the map (rebuild) is made again from the map whole.
template <class Stack>
void applyStackDeltas(const char* member, const Json::Value& list, std::map<int, Stack>& byId,
                      std::vector<Stack>& inOrder, bool rebuild) {
  forEachDelta(member, list, "id", [&](const Json::Value& e, int modifyType, int id) {
    if (modifyType == 1) {
      // Starting from a new stack means nothing carries over from an earlier one with the same id.
      // Cards are merged differently: there the stored values are the starting point.
      Stack stack;
      stack.id = id;
      readKept(member, e, "itemId", stack.itemId);
      readKept(member, e, "itemNum", stack.itemNum);
      byId[id] = stack;
      // While a rebuild is pending the list is left alone here, since it is replaced as a whole
      // after the last delta.
      if (!rebuild) id_ordered::put(inOrder, stack);
    } else if (modifyType == 2) {
      byId.erase(id);
      if (!rebuild) id_ordered::erase(inOrder, id);
    }
  });
  if (rebuild) inOrder = valuesOf(byId);
}

// Gives null when the table has no row for the level, so callers choose their own default.
const VipPrototype* vipRow(int vipLevel) { return DBTableBase<VipPrototype, int>::findByID(vipLevel); }

const MapPrototype* mapRow(int map) { return DBTableBase<MapPrototype, int>::findByID(map); }

}  // namespace

bool FormulaQualityOrder::operator()(const FormulaCombinePrototype* a, const FormulaCombinePrototype* b) const {
  return User::cmpByFormulaQuality(a, b);
}

User* User::Self() {
  static User* self = new User();
  return self;
}

User* User::Null() {
  static User* null = new User();
  return null;
}

// Compares the role id only. A player whose roleId is still the default 0 counts as null even if
// other members have been filled.
bool User::isNull() const { return roleId == Null()->roleId; }

// Assigns over all non-static members, including zoneId and the edited flag of the item list.
// References and pointers into the collections obtained earlier must not be used afterwards.
void User::clear() { *this = *Null(); }

void User::setContext(UserContext* context) { _context = context; }

UserContext& User::context() { return _context ? *_context : UserContext::fallback(); }

void User::LoadFromJson(const Json::Value& reply) {
  using Step = void (User::*)(const Json::Value&);
  struct Member {
    const char* key;
    Step step;
  };
  // Steps run in the order of this table, whatever the order of the keys in the reply. The null
  // step marks the skins, which are kept in SkinBag and not in User, so clear() does not reset
  // them.
  static const Member kMembers[] = {
      {"role", &User::updateRole},
      {"roleNotices", &User::updateRoleNotices},
      {"item", &User::updateItems},
      {"equip", &User::updateEquips},
      {"recipeDebris", &User::updateRecipeDebris},
      {"pve", &User::updateLevelProgress},
      {"card", &User::updateCards},
      {"skin", nullptr},
      {"limit", &User::updateLimit},
      {"gameNotices", &User::updateGameNotice},
      {"handbooks", &User::updateHandBook},
      {"equipbooks", &User::updateEquipBook},
  };
  if (!reply.isObject()) {
    if (!reply.isNull()) logBadPlayerState("reply", "not an object; nothing merged");
    return;
  }
  for (const Member& m : kMembers) {
    // An absent member leaves its part of the state untouched. A member that is present but null
    // still reaches its step, which has to cope with it.
    if (!reply.isMember(m.key)) continue;
    if (m.step) {
      (this->*m.step)(reply[m.key]);
    } else {
      SkinBag::Self()->loadFromJson(reply[m.key]);
    }
  }
}

void User::updateRole(const Json::Value& role) {
  if (!role.isObject()) {
    if (!role.isNull()) logBadPlayerState("role", "not an object; ignored");
    return;
  }
  readKept("role", role, "roleName", roleName);
  for (const RoleInt& r : kRoleInts) readKept("role", role, r.key, this->*r.member);
  // The clock is read once, in milliseconds, and cut to whole seconds, so both arena times are
  // counted from the same moment. They are only as right as the context's clock is at the time of
  // the merge.
  long long now = context().serverTimeMs() / 1000;
  readArenaTime(role, "arenaFightTime", now, arenaFightTime);
  readArenaTime(role, "arenaRewardTime", now, arenaRewardTime);
  readRewardFlags(role, "operatingReward", true, operatingReward);
  readRewardFlags(role, "dailyReward", false, dailyReward);
  readKept("role", role, "limitTime", limitTime);
}

void User::updateRoleNotices(const Json::Value& list) {
  bool read = forEachElement("roleNotices", list, [this](const Json::Value& e, unsigned i) {
    int id = 0;
    if (!jsonToInt(memberOf(e, "id"), id)) {
      logBadPlayerElement("roleNotices", i, "no int \"id\"");
      return;
    }
    // A search by id in the plain vector keeps arrival order: a known notice is updated where it
    // stands and a new one goes to the end.
    auto known = std::find_if(_notices.begin(), _notices.end(), [id](const NoticeItem& n) { return n.id == id; });
    if (known != _notices.end()) {
      known->updateFromJson(e);
    } else {
      _notices.push_back(NoticeItem::createFromJson(e));
    }
  });
  // Posted once, after the whole list has been merged, so listeners never see a half-merged list.
  if (read) engine::Notifier::shared().post(notification::kRoleNoticesUpdated);
}

void User::updateItems(const Json::Value& list) {
  // std::exchange passes on the edited flag and clears it in one step. If updateItem changed a
  // count from 3 to 5 and this reply has no delta for that stack, the rebuild brings back the 3
  // from the keyed map.
  applyStackDeltas("item", list, _items, _itemList, std::exchange(_itemListEdited, false));
}

void User::updateRecipeDebris(const Json::Value& list) {
  // No rebuild is needed, because the debris list is changed only together with its map.
  applyStackDeltas("recipeDebris", list, _recipeDebris, _recipeDebrisList, false);
}

void User::updateEquips(const Json::Value& list) {
  struct EquipInt {
    const char* key;
    int Equip::*member;
  };
  static const EquipInt kEquipInts[] = {
      {"equipId", &Equip::equipId},
      {"equipLevel", &Equip::equipLevel},
      {"enhancedEquipmentGold", &Equip::enhancedEquipmentGold},
      {"lastEnhancedEquipmentGold", &Equip::lastEnhancedEquipmentGold},
      {"passiveID", &Equip::passiveID},
      {"cardId", &Equip::cardId},
      {"equipPos", &Equip::equipPos},
  };
  forEachDelta("equip", list, "id", [this](const Json::Value& e, int modifyType, int id) {
    if (modifyType == 2) {
      _equips.erase(id);
      id_ordered::erase(_equipList, id);
    }
    if (modifyType != 1) return;
    // A piece is replaced whole: a field missing from the delta takes the default of a new Equip,
    // not the value of the stored piece, and old attributes are dropped.
    Equip piece;
    piece.id = id;
    for (const EquipInt& k : kEquipInts) readKept("equip", e, k.key, piece.*k.member);
    const Json::Value& attributes = memberOf(e, "equipPro");
    if (attributes.isObject()) {
      for (const std::string& name : attributes.getMemberNames()) {
        double value = 0;
        // Only attributes that read as numbers are set; the others are left out, and the piece is
        // stored all the same.
        if (readKept("equip", attributes, name.c_str(), value)) piece.getAttribute().setAttr(name, value);
      }
    } else if (!attributes.isNull()) {
      logBadPlayerState("equip", "\"equipPro\" is not an object; no attributes");
    }
    _equips[id] = piece;
    id_ordered::put(_equipList, piece);
  });
}

void User::updateCards(const Json::Value& list) {
  struct CardInt {
    const char* key;
    int Card::*member;
  };
  struct CardDouble {
    const char* key;
    double Card::*member;
  };
  static const CardInt kCardInts[] = {
      {"cardId", &Card::cardId},
      {"exp", &Card::exp},
      {"totalExp", &Card::totalExp},
      {"level", &Card::level},
      {"fightPos", &Card::fightPos},
      {"hp", &Card::hp},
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
      {"cc", &Card::cc},
      {"num", &Card::num},
      {"fightValue", &Card::fightValue},
  };
  static const CardDouble kCardDoubles[] = {
      {"as", &Card::as}, {"iarP", &Card::iarP}, {"imrP", &Card::imrP}, {"ccd", &Card::ccd}};
  forEachDelta("card", list, "id", [this](const Json::Value& e, int modifyType, int id) {
    if (modifyType == 2) {
      _cards.erase(id);
      unlistCard(id);
    }
    if (modifyType != 1) return;
    int rarity = 0;
    readKept("card", e, "rarity", rarity);
    // Cards of this rarity and above are not taken in. The return comes before any change, so a
    // card already stored under the id stays as it was, in the map and in the lists.
    if (rarity >= ERarity::Special) return;
    auto stored = _cards.find(id);
    // The stored card is the starting point, so a delta may carry just the changed fields. Rarity
    // is the exception: it comes from this delta alone and is 0 when absent.
    Card card = stored != _cards.end() ? stored->second : Card();
    card.id = id;
    for (const CardInt& k : kCardInts) readKept("card", e, k.key, card.*k.member);
    for (const CardDouble& k : kCardDoubles) readKept("card", e, k.key, card.*k.member);
    readKept("card", e, "fate", card.fate);
    card.rarity = rarity;
    // Sites end at 27, so 27 is kept while 28 or 30 becomes -1.
    if (card.fightPos >= 28) card.fightPos = -1;
    _cards[id] = card;
    // In place when the card keeps its kind; a replaced card may have changed it.
    listCard(_heroCards, card, card.isHero());
    listCard(_soulCards, card, card.isNpc());
  });
}

// Clears both lists, because the caller has already erased the card from the map and its kind is
// no longer at hand.
void User::unlistCard(int id) {
  id_ordered::erase(_heroCards, id);
  id_ordered::erase(_soulCards, id);
}

// Called once for each list, so a card that turns from hero to NPC leaves one list as it enters
// the other. The erase therefore often runs for an id that is not listed.
void User::listCard(std::vector<Card>& list, const Card& card, bool belongs) {
  if (belongs) {
    id_ordered::put(list, card);
  } else {
    id_ordered::erase(list, card.id);
  }
}

void User::updateLevelProgress(const Json::Value& list) {
  forEachDelta("pve", list, "pveId", [this](const Json::Value& e, int modifyType, int map) {
    // Removal deltas are ignored here, so a progress entry, once made, can be replaced but goes
    // away only with clear().
    if (modifyType != 1) return;
    int played = 0;
    int finished = 0;
    int stars = 0;
    int status = 0;
    readKept("pve", e, "count", played);
    readKept("pve", e, "finishCount", finished);
    readKept("pve", e, "starPoint", stars);
    readKept("pve", e, "status", status);
    _levelProgress[map] = LevelProgress(map, played, finished, stars, status == 1);
    // The set of passed maps only grows between calls of clear(): a later delta with another
    // status replaces the progress entry but does not take the map out. setMapPassed adds to the
    // same set.
    if (status == 1) _passedMaps.insert(map);
  });
}

void User::updateLimit(const Json::Value& list) {
  forEachDelta("limit", list, "limitType", [this](const Json::Value& e, int modifyType, int type) {
    if (modifyType == 1) {
      int count = 0;
      readKept("limit", e, "count", count);
      // A missing count is stored as 0, which getLimits reports just as it does an absent type.
      _limits[type] = count;
    } else if (modifyType == 2) {
      _limits.erase(type);
    }
  });
}

void User::updateGameNotice(const Json::Value& list) {
  // The new list is built aside and moved in only when the array could be read, so a malformed
  // member leaves the old banners standing. A bad element is logged and skipped without losing the
  // others. The two book updates below work the same way: they replace the collection rather than
  // merge into it.
  std::deque<BannerNotice> banners;
  bool read = forEachElement("gameNotices", list, [&banners](const Json::Value& e, unsigned i) {
    if (e.isString()) {
      banners.emplace_back(e.asString());
    } else {
      logBadPlayerElement("gameNotices", i, "not a text");
    }
  });
  if (read) _bannerNotices = std::move(banners);
}

void User::updateHandBook(const Json::Value& list) {
  std::map<int, int> handBook;
  bool read = forEachElement("handbooks", list, [&handBook](const Json::Value& e, unsigned i) {
    int heroType = 0;
    if (!jsonToInt(memberOf(e, "config"), heroType)) {
      logBadPlayerElement("handbooks", i, "no int \"config\"");
      return;
    }
    int rarity = 0;
    readKept("handbooks", e, "rarity", rarity);
    handBook[heroType] = rarity;
  });
  if (read) _handBook = std::move(handBook);
}

void User::updateEquipBook(const Json::Value& list) {
  std::set<int> equipBook;
  bool read = forEachElement("equipbooks", list, [&equipBook](const Json::Value& e, unsigned i) {
    int equipId = 0;
    if (jsonToInt(e, equipId)) {
      equipBook.insert(equipId);
    } else {
      logBadPlayerElement("equipbooks", i, "not an int");
    }
  });
  if (read) _equipBook = std::move(equipBook);
}

void User::updateItem(int protoId, int count) {
  auto it = std::find_if(_itemList.begin(), _itemList.end(), [protoId](const Item& i) { return i.itemId == protoId; });
  // An unlisted item is not added. An unchanged count returns early too, so the flag is not set
  // and the next merge is spared a rebuild.
  if (it == _itemList.end() || it->itemNum == count) return;
  it->itemNum = count;
  _itemListEdited = true;
}

// The role must be merged first; until then roleId is 0 and the key ends in "_0", shared by all
// players not yet loaded.
std::string User::makeKey(const char* name) const { return std::string(name) + "_" + std::to_string(roleId); }

// The third window sits at index 4, not 3, because index 3 holds the continuous-login reward.
bool User::canRecoverEnergy(int window) const {
  switch (window) {
    case 0:
      return dailyReward[1];
    case 1:
      return dailyReward[2];
    case 2:
      return dailyReward[4];
    default:
      return false;
  }
}

// The range test comes first: a negative index cast to size_t would become huge and read outside
// the array.
bool User::canRewardCNY(int i) const { return i >= 0 && i < 8 && operatingReward[static_cast<std::size_t>(i)]; }

// The result can be negative: with no VIP row and 4 fights used it is -4, so callers should test
// for more than 0 rather than for not 0.
int User::getArenaChallengesLeft() const {
  const VipPrototype* vip = vipRow(vipLevel);
  return (vip ? vip->competition : 0) - arenaCount;
}

int User::getFightRateMax() const {
  const VipPrototype* vip = vipRow(vipLevel);
  // The table value is capped at 6, so a row with 8 gives 6. Without a row the rate is 1, not 0.
  return vip ? std::min(vip->fightrate, 6) : 1;
}

int User::getControl() const {
  const VipPrototype* vip = vipRow(vipLevel);
  return control + extControl + (vip ? vip->control : 0);
}

int User::getRecoveEnergyStage() {
  const WorldParPrototype& w = WorldParPrototype::shared();
  const DateTime* windows[3][2] = {{&w.energyOpenTime1, &w.energyCloseTime1},
                                   {&w.energyOpenTime2, &w.energyCloseTime2},
                                   {&w.energyOpenTime3, &w.energyCloseTime3}};
  DateTime now(static_cast<long>(context().serverTimeMs() / 1000));
  // The current time is moved to a fixed date so that the comparison depends on the time of day
  // alone. This works only while the window times in the world row carry that same date.
  DateTime timeOfDay(1, 1, 1999, now.hour(), now.minute(), now.second());
  for (int n = 1; n <= 3; ++n) {
    // A window that is not claimable is passed over even when it is open, so the loop can go on to
    // a later one.
    if (!Self()->canRecoverEnergy(n - 1)) continue;
    // Both ends count as open. A window whose close is earlier than its open, such as one across
    // midnight, never matches.
    if (*windows[n - 1][0] <= timeOfDay && timeOfDay <= *windows[n - 1][1]) return n;
  }
  return 0;
}

const Card& User::getCardByUID(int uid) const {
  auto it = _cards.find(uid);
  return it == _cards.end() ? Card::Null() : it->second;
}

int User::getCardCount(int protoId) const {
  // Counts over the keyed map, as that holds heroes and NPCs together.
  return static_cast<int>(std::count_if(_cards.begin(), _cards.end(),
                                        [protoId](const auto& entry) { return entry.second.cardId == protoId; }));
}

// Takes a plain function pointer, so the lambdas passed in must not capture anything. Order
// follows the hero list.
std::vector<Card> User::heroesWhere(bool (*accept)(const Card&)) const {
  std::vector<Card> out;
  std::copy_if(_heroCards.begin(), _heroCards.end(), std::back_inserter(out), accept);
  return out;
}

std::vector<Card> User::getCardsInSite() const {
  return heroesWhere([](const Card& c) { return c.isInSite(); });
}

std::vector<Card> User::getCardsInAuxSite() const {
  return heroesWhere([](const Card& c) { return c.isInAuxSite(); });
}

std::vector<Card> User::getCardsInAllSite() const {
  return heroesWhere([](const Card& c) { return c.isInSite() || c.isInAuxSite(); });
}

std::vector<Card> User::getCardsUnSite() const {
  // Heroes in auxiliary sites are included: one at site 21 is returned here and by
  // getCardsInAuxSite.
  return heroesWhere([](const Card& c) { return !c.isInSite(); });
}

Card User::getMainCard() {
  std::vector<Card> placed = getCardsInSite();
  int hudSite = context().getUserHudHeroPos();
  for (const Card& c : placed) {
    if (c.fightPos == hudSite) return c;
  }
  // With no hero placed, the stored HUD site is left unchanged.
  if (placed.empty()) return Card::Null();
  // If the stored site is 5 and heroes stand at 4 and 2, this puts site 2 first, and that becomes
  // the stored site.
  std::stable_sort(placed.begin(), placed.end(), [](const Card& a, const Card& b) { return a.fightPos < b.fightPos; });
  context().setUserHudHeroPos(placed.front().fightPos);
  return placed.front();
}

// Several stacks may share an itemId; the first in the list is returned. The pointer leads into
// the item list, so the next item merge or clear() may invalidate it.
const Item* User::findItem(bool byProto, int value) const {
  auto it = std::find_if(_itemList.begin(), _itemList.end(),
                         [&](const Item& i) { return (byProto ? i.itemId : i.id) == value; });
  return it == _itemList.end() ? nullptr : &*it;
}

const Item& User::getItemByUID(int uid) const {
  const Item* item = findItem(false, uid);
  return item ? *item : Item::Null();
}

Item& User::getItemByUID(int uid) {
  // The cast is legal because this overload runs on a non-const User. A write through the result
  // reaches the list only, since the keyed map holds its own copy.
  if (const Item* item = findItem(false, uid)) return const_cast<Item&>(*item);
  // The scratch item is emptied on each miss, so what a caller wrote into it earlier does not show
  // up again. Two missed look-ups return the same object.
  _missedItem = Item::Null();
  return _missedItem;
}

const Item& User::getItemByProtoID(int protoId) const {
  const Item* item = findItem(true, protoId);
  return item ? *item : Item::Null();
}

Item& User::getItemByProtoID(int protoId) {
  if (const Item* item = findItem(true, protoId)) return const_cast<Item&>(*item);
  _missedItem = Item::Null();
  return _missedItem;
}

int User::findItemByType(int type, std::vector<Item>& out) const {
  for (const Item& item : _itemList) {
    const ItemPrototype* row = DBTableBase<ItemPrototype, int>::findByID(item.itemId);
    // Items without a prototype row are skipped.
    if (row && row->type == type) out.push_back(item);
  }
  return static_cast<int>(out.size());
}

int User::getAdvCrystalNum() const { return getItemByProtoID(WorldParPrototype::shared().universalid).itemNum; }

bool User::cmpByFormulaQuality(const FormulaCombinePrototype* a, const FormulaCombinePrototype* b) {
  // Rarity 4 with id 9 sorts before rarity 4 with id 7, and both before rarity 3 with id 20. Equal
  // rows must compare false, as std::map requires of its ordering. Both pointers must be non-null.
  if (a->getRarity() != b->getRarity()) return a->getRarity() > b->getRarity();
  return a->getId() > b->getId();
}

User::Formulae User::getFormulae() const {
  Formulae formulae;
  for (const Item& item : _itemList) {
    // Only ids from 200000 to 299999, both included, are looked up as recipes; within that range
    // the item id is itself the recipe row's key.
    if (item.itemId < 200000 || item.itemId > 299999) continue;
    if (FormulaCombinePrototype* row = DBTableBase<FormulaCombinePrototype, int>::findByID(item.itemId)) {
      formulae[row] = item.itemNum;
    }
  }
  return formulae;
}

User::FormulaeDict User::getFormulaeDict() const {
  FormulaeDict dict;
  for (const RecipeDebris& debris : _recipeDebrisList) {
    // Several kinds of debris may lead to one recipe, and they are gathered under its row in list
    // order. Debris without a recipe is left out.
    if (FormulaCombinePrototype* row = FormulaCombinePrototype::getFormulaForRecipeDebris(debris.itemId)) {
      dict[row].push_back(debris);
    }
  }
  return dict;
}

const Equip& User::getEquipByDBId(int id) const {
  auto it = _equips.find(id);
  return it == _equips.end() ? Equip::Null() : it->second;
}

std::vector<Equip> User::getUnequipped() const {
  std::vector<Equip> out;
  std::copy_if(_equipList.begin(), _equipList.end(), std::back_inserter(out),
               [](const Equip& e) { return e.cardId == 0; });
  return out;
}

bool User::canCombineEquipFromForumla(int recipeId) const {
  const EquipCombinePrototype* row = DBTableBase<EquipCombinePrototype, int>::findByID(recipeId);
  if (!row) return false;
  // Holds the pieces already matched, so one piece cannot serve twice. If the row needs 101 twice
  // and one unworn 101 is owned, the second search fails. Taking the first match is enough,
  // because a piece fits only its own equipment id. A row that needs nothing gives true.
  std::set<int> used;
  for (int material : row->needEquip) {
    auto piece = std::find_if(_equipList.begin(), _equipList.end(), [&](const Equip& e) {
      return e.equipId == material && e.cardId == 0 && used.count(e.id) == 0;
    });
    if (piece == _equipList.end()) return false;
    used.insert(piece->id);
  }
  return true;
}

// Ids below 100 count as passed without a look at the set. That covers 0, so a map whose
// predecessor is 0 is open from the start.
bool User::hasPassedMap(int map) const { return map < 100 || _passedMaps.count(map) != 0; }

bool User::hasPassedPreCondForMap(int map) const {
  int previous = context().previousMap(map);
  return previous == 0 || hasPassedMap(previous);
}

bool User::hasMetLvCondForMap(int map) const {
  const MapPrototype* row = mapRow(map);
  // A map without a row is closed, whatever the player's level.
  return row && level >= row->lvRule;
}

bool User::hasAccessToRegion(int region) const {
  if (region == 1) return true;
  UserContext& c = context();
  // A region opens once the map before its first map has been passed. If the map rules answer 0
  // for that map, the region counts as open.
  return hasPassedMap(c.previousMap(c.inferFirstMapInRegion(region)));
}

int User::getLatestPassedRegion() const {
  // Passing region n means having access to n + 1. With regions 2 and 3 open and 4 closed, n
  // climbs to 2 and stops. The walk ends early only if the map rules name an unpassed map for some
  // region past the last one.
  int n = 0;
  while (n < INT_MAX && hasPassedRegion(n + 1)) ++n;
  return n;
}

int User::latestMapWhere(bool (UserContext::*accept)(int) const) const {
  int latest = 0;
  const UserContext& c = context();
  for (const auto& entry : DBTableBase<MapPrototype, int>::getDBTableInstance()) {
    // The last match in the table's iteration order wins, not the highest id by comparison. 0
    // means none, which is what hasAccessToCaveMap and hasAccessToGrassMap test for.
    if ((c.*accept)(entry.first) && hasPassedMap(entry.second.pre_level)) latest = entry.first;
  }
  return latest;
}

int User::getLatestCaveMap() const { return latestMapWhere(&UserContext::isCaveMap); }

int User::getLatestGrassMap() const { return latestMapWhere(&UserContext::isGrassMap); }

int User::getPlayedTimesTodayForMap(int map) const {
  auto it = _levelProgress.find(map);
  return it == _levelProgress.end() ? 0 : it->second.played;
}

int User::getFinishedTimesTodayForMap(int map) const {
  auto it = _levelProgress.find(map);
  return it == _levelProgress.end() ? 0 : it->second.finished;
}

int User::getLevelStars(int map) const {
  auto it = _levelProgress.find(map);
  return it == _levelProgress.end() ? 0 : it->second.stars;
}

int User::getLevelStarsForRegion(int region) const {
  int stars = 0;
  for (int map : context().getRegionMapIds(region)) stars += getLevelStars(map);
  return stars;
}

bool User::hasReachedDailyLimit(int map) const {
  auto it = _levelProgress.find(map);
  // A map without progress has not been played, so no limit can have been reached.
  if (it == _levelProgress.end()) return false;
  const MapPrototype* row = mapRow(map);
  if (!row) return false;
  // A rule of 0 or less sets no limit, and reaching either one is enough: with dailyRule 3 and
  // dailyfinish 0, the third play gives true however many were finished.
  return (row->dailyRule > 0 && it->second.played >= row->dailyRule) ||
         (row->dailyfinish > 0 && it->second.finished >= row->dailyfinish);
}

int User::getLimits(int limitType) const {
  auto it = _limits.find(limitType);
  return it == _limits.end() ? 0 : it->second;
}

bool User::hasNotice(int id) const {
  return std::any_of(_notices.begin(), _notices.end(), [id](const NoticeItem& n) { return n.id == id; });
}

int User::countNew(int category) const {
  return static_cast<int>(std::count_if(_notices.begin(), _notices.end(), [category](const NoticeItem& n) {
    return n.getCategory() == category && n.isNew;
  }));
}

void User::setNewFlag(int category, bool flag) {
  // Changes only the local flags and posts no notification, so a view that shows the count has to
  // be refreshed by the caller.
  for (NoticeItem& n : _notices) {
    if (n.getCategory() == category) n.isNew = flag;
  }
}

int User::getBestRarityOfCard(int heroType) const {
  auto it = _handBook.find(heroType);
  return it == _handBook.end() ? 0 : it->second;
}
