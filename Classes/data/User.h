#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <json/forwards.h>

#include "data/BannerNotice.h"
#include "data/Card.h"
#include "data/Equip.h"
#include "data/Item.h"
#include "data/LevelProgress.h"
#include "data/NoticeItem.h"
#include "data/RecipeDebris.h"

class FormulaCombinePrototype;
class UserContext;

// Orders recipe rows by the rarity of what they make, then by recipe id, highest first.
struct FormulaQualityOrder {
  bool operator()(const FormulaCombinePrototype* a, const FormulaCombinePrototype* b) const;
};

// The logged-in player as the server last described it: role values and owned collections. The server
// owns this state; replies change it only through LoadFromJson, which checks the type of everything it
// reads and never fails. Keyed collections are ordered by key and their lists are in key order after
// each merge (cards and equipment change in place, stacks are rebuilt). Main thread only.
class User {
 public:
  using Formulae = std::map<FormulaCombinePrototype*, int, FormulaQualityOrder>;
  using FormulaeDict = std::map<FormulaCombinePrototype*, std::vector<RecipeDebris>, FormulaQualityOrder>;

  // The player, created empty on first use and never destroyed.
  static User* Self();
  // The empty player; never modified.
  static User* Null();
  bool isNull() const;
  bool operator==(const User& o) const { return roleId == o.roleId; }
  // Back to the empty player.
  void clear();

  // Where the server clock and the map rules come from; not owned, kept across clear(). Null restores
  // the fallback.
  static void setContext(UserContext* context);
  static UserContext& context();

  // Merges a player-state object, member by member in the fixed order; other members are ignored.
  void LoadFromJson(const Json::Value& reply);
  void updateRole(const Json::Value& role);
  void updateRoleNotices(const Json::Value& list);
  void updateItems(const Json::Value& list);
  void updateEquips(const Json::Value& list);
  void updateRecipeDebris(const Json::Value& list);
  void updateLevelProgress(const Json::Value& list);
  void updateCards(const Json::Value& list);
  void updateLimit(const Json::Value& list);
  void updateGameNotice(const Json::Value& list);
  void updateHandBook(const Json::Value& list);
  void updateEquipBook(const Json::Value& list);
  // Sets the count of the first listed item of the prototype (the keyed map is left as it is, and the next
  // "item" merge makes the list again from it).
  void updateItem(int protoId, int count);
  // name + "_" + role id: a settings key of this player.
  std::string makeKey(const char* name) const;

  bool canDailyReward() const { return dailyReward[0]; }
  bool canContinueReward() const { return dailyReward[3]; }
  // Energy windows 0, 1, 2; false for any other value.
  bool canRecoverEnergy(int window) const;
  // Operating reward 0 to 7; false for any other value.
  bool canRewardCNY(int i) const;
  int getLastLoginCount() const { return lastLogin; }
  // Server seconds.
  long long getArenaChallengeTimestamp() const { return arenaFightTime; }
  long long getArenaRewardTimestamp() const { return arenaRewardTime; }
  int getArenaChallengesLeft() const;
  int getFightRateMax() const;
  int getControl() const;
  // 1, 2 or 3 for the energy window open now and claimable; 0 when none.
  static int getRecoveEnergyStage();

  // The stored card, or the null card.
  const Card& getCardByUID(int uid) const;
  const Card& getOneCardByUID(int uid) const { return getCardByUID(uid); }
  bool hasCard(int uid) const { return _cards.count(uid) != 0; }
  // Heroes and NPCs of the prototype.
  int getCardCount(int protoId) const;
  // Heroes / NPCs, ascending unique id.
  const std::vector<Card>& getCards() const { return _heroCards; }
  const std::vector<Card>& getSoulCards() const { return _soulCards; }
  const std::map<int, Card>& getAllCards() const { return _cards; }
  // Copies of hero cards, ascending unique id: main sites 1-6 / auxiliary sites 21-27 / either /
  // not in a main site.
  std::vector<Card> getCardsInSite() const;
  std::vector<Card> getCardsInAuxSite() const;
  std::vector<Card> getCardsInAllSite() const;
  std::vector<Card> getCardsUnSite() const;
  // The main-site hero at the stored HUD site; else the lowest site's, which is then stored. Null when
  // no hero stands in a main site.
  Card getMainCard();

  // The first listed match. A miss gives the null item from the const forms and an emptied scratch copy
  // from the others, so writing through a miss never alters the shared null item.
  const Item& getItemByUID(int uid) const;
  Item& getItemByUID(int uid);
  const Item& getItemByProtoID(int protoId) const;
  Item& getItemByProtoID(int protoId);
  // Appends the items whose item row has the type; the new size of out.
  int findItemByType(int type, std::vector<Item>& out) const;
  const std::vector<Item>& getItems() const { return _itemList; }
  int getAdvCrystalNum() const;

  Formulae getFormulae() const;
  FormulaeDict getFormulaeDict() const;
  static bool cmpByFormulaQuality(const FormulaCombinePrototype* a, const FormulaCombinePrototype* b);
  const std::vector<RecipeDebris>& getRecipeDebris() const { return _recipeDebrisList; }

  const Equip& getEquipByDBId(int id) const;
  const std::vector<Equip>& getEquips() const { return _equipList; }
  std::vector<Equip> getUnequipped() const;
  // Each equipment id of the combine row matched to a distinct unworn piece, in the row's order.
  bool canCombineEquipFromForumla(int recipeId) const;

  bool hasPassedMap(int map) const;
  bool hasPassedPreCondForMap(int map) const;
  bool hasMetLvCondForMap(int map) const;
  bool hasAccessToMap(int map) const { return hasPassedPreCondForMap(map) && hasMetLvCondForMap(map); }
  bool hasAccessToRegion(int region) const;
  bool hasPassedRegion(int region) const { return hasAccessToRegion(region + 1); }
  int getLatestPassedRegion() const;
  int getLatestCaveMap() const;
  int getLatestGrassMap() const;
  bool hasAccessToCaveMap() const { return getLatestCaveMap() != 0; }
  bool hasAccessToGrassMap() const { return getLatestGrassMap() != 0; }

  bool hasPlayedMap(int map) const { return _levelProgress.count(map) != 0; }
  int getPlayedTimesTodayForMap(int map) const;
  int getFinishedTimesTodayForMap(int map) const;
  int getLevelStars(int map) const;
  int getLevelStarsForRegion(int region) const;
  bool hasReachedDailyLimit(int map) const;
  void setMapPassed(int map) { _passedMaps.insert(map); }
  const std::set<int>& getPassedMaps() const { return _passedMaps; }

  // Today's count of the limit type; 0 when absent.
  int getLimits(int limitType) const;

  bool hasNotice(int id) const;
  int numNewNotice() const { return countNew(1); }
  int numNewEmail() const { return countNew(2); }
  void setNoticeNewFlag(bool flag) { setNewFlag(1, flag); }
  void setEMailNewFlag(bool flag) { setNewFlag(2, flag); }
  // In arrival order.
  const std::vector<NoticeItem>& getNotices() const { return _notices; }
  const std::deque<BannerNotice>& getBannerNotices() const { return _bannerNotices; }
  std::deque<BannerNotice>& getBannerNotices() { return _bannerNotices; }

  // Best rarity reached by the hero type; 0 when absent.
  int getBestRarityOfCard(int heroType) const;
  bool hasEquipOwned(int equipId) const { return _equipBook.count(equipId) != 0; }

  // Role values, as the server last sent them.
  int roleId = 0;
  std::string roleName;
  int level = 0;
  int vipLevel = 0;
  int control = 0;
  int extControl = 0;
  int exp = 0;
  int maxExp = 0;
  int energy = 0;
  int energyIncCount = 0;
  int pkPoint = 0;
  int pkPointIncCount = 0;
  int coin = 0;  // gems
  int totalCoin = 0;
  int totalCostCoin = 0;
  int gold = 0;
  int arenaRank = 0;
  int arenaCount = 0;
  int arenaRewardRank = 0;
  long long arenaFightTime = 0;   // absolute server seconds
  long long arenaRewardTime = 0;  // absolute server seconds
  int smallBoxNum = 0;
  int bigBoxNum = 0;
  int mapId = 0;
  int orderId = 0;
  int taskScore = 0;
  int loginDay = 0;
  int bossWarSceneId = 0;
  int pveWin = 0;
  int pveFail = 0;
  int underbrushWin = 0;
  int underbrushFail = 0;
  int monthVipTime = 0;
  int fightValue = 0;
  int lastLogin = 0;  // consecutive logins
  long long limitTime = 0;
  std::array<bool, 8> operatingReward = {};
  // Claimable: [0] daily reward, [1] energy window 1, [2] window 2, [3] continuous login, [4] window 3.
  std::array<bool, 5> dailyReward = {};

  // The zone logged into; set by the login road, never by a reply.
  int zoneId = 0;

 private:
  // Drops the card from the hero and NPC lists.
  void unlistCard(int id);
  // Puts the card in the list, or drops it from there when it does not belong.
  static void listCard(std::vector<Card>& list, const Card& card, bool belongs);
  int countNew(int category) const;
  void setNewFlag(int category, bool flag);
  std::vector<Card> heroesWhere(bool (*accept)(const Card&)) const;
  const Item* findItem(bool byProto, int value) const;
  int latestMapWhere(bool (UserContext::*accept)(int) const) const;

  std::map<int, Card> _cards;
  std::vector<Card> _heroCards;
  std::vector<Card> _soulCards;
  std::map<int, Item> _items;
  std::vector<Item> _itemList;
  bool _itemListEdited = false;  // updateItem changed the list apart from the keyed map
  Item _missedItem;              // handed out by the writable look-ups on a miss
  std::map<int, RecipeDebris> _recipeDebris;
  std::vector<RecipeDebris> _recipeDebrisList;
  std::map<int, Equip> _equips;
  std::vector<Equip> _equipList;
  std::vector<NoticeItem> _notices;
  std::map<int, LevelProgress> _levelProgress;
  std::set<int> _passedMaps;
  std::map<int, int> _limits;
  std::deque<BannerNotice> _bannerNotices;
  std::map<int, int> _handBook;  // hero type -> best rarity
  std::set<int> _equipBook;

  static UserContext* _context;
};
