/*
 * Builds the list of candidate cards, applies the touch rules that lead from target choice to food
 * choice, and works out the experience, level and price a choice would bring. reload fills the
 * entries first; target and foods are then kept as indexes into that list. Experience flows from
 * foodExp through calculateExp into predict, which the maximum-level test relies on. requestJson
 * finally turns the indexes back into uids with counts.
 */
#include "heroes/growth/HeroLevelUpSelection.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "data/DBTableBase.h"
#include "data/HeroExpPrototype.h"
#include "data/RoleExpPrototype.h"
#include "data/User.h"
#include "data/WorldParPrototype.h"

namespace {

// Positions 1 to 6 are the main formation; a hero with another value goes into the last block.
bool inMainSite(const Card& card) { return card.fightPos >= 1 && card.fightPos <= 6; }
// This range lies inside the one of isNpc, so a soul passes both tests and foodExp has to exclude
// souls from its NPC branch.
bool isSoul(int id) { return id >= 600001 && id <= 600009; }
bool isNpc(int id) { return id >= 600000 && id < 700000; }

// An offer column missing for a level counts nothing.
int offer(int rarity, int level) {
  int value = HeroExpPrototype::getOfferExp(static_cast<ERarity::Enum>(rarity), level);
  return value < 0 ? 0 : value;
}

// Higher rarity first, then higher level, then lower cardId. Experience is not compared, so equal
// cards keep their input order under the stable sort.
bool heroBefore(const Card& a, const Card& b) {
  if (a.rarity != b.rarity) return a.rarity > b.rarity;
  if (a.level != b.level) return a.level > b.level;
  return a.cardId < b.cardId;
}

}  // namespace

void HeroLevelUpSelection::reload(const std::vector<Card>& heroes, const std::vector<Card>& npcs) {
  _entries.clear();
  std::vector<Card> main;
  for (const Card& c : heroes)
    if (inMainSite(c)) main.push_back(c);
  // The less important key is sorted first. The second sort is stable, so cardId still decides
  // between heroes equal in rarity, level and experience; swapping the two sorts would make cardId
  // the main key.
  std::stable_sort(main.begin(), main.end(), [](const Card& a, const Card& b) { return a.cardId < b.cardId; });
  std::stable_sort(main.begin(), main.end(), [](const Card& a, const Card& b) {
    if (a.rarity != b.rarity) return a.rarity > b.rarity;
    if (a.level != b.level) return a.level > b.level;
    return a.exp > b.exp;
  });
  _entries = main;

  std::vector<Card> units = npcs;
  std::stable_sort(units.begin(), units.end(), heroBefore);
  // With 5 main heroes and NPC stacks of 2 and 3, the block runs from 5 to 9. Without units the
  // last index is one below the first, which makes the range empty for autoPlace and canAutoPlace.
  _firstNpc = static_cast<int>(_entries.size());
  // A stack becomes several entries with the same id, so each unit can be picked alone;
  // requestJson counts them together again.
  for (const Card& c : units)
    for (int n = 0; n < c.num; ++n) _entries.push_back(c);
  _lastNpc = static_cast<int>(_entries.size()) - 1;

  std::vector<Card> others = heroes;
  std::stable_sort(others.begin(), others.end(), heroBefore);
  for (const Card& c : others)
    if (!inMainSite(c)) _entries.push_back(c);

  // Indexes may have moved, so the target is looked up by uid. When the card is gone, the index
  // becomes -1 but the uid stays, and a later reload containing the card finds it again.
  if (_targetUid > 0) {
    _target = -1;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
      if (_entries[i].id == _targetUid) {
        _target = static_cast<int>(i);
        break;
      }
    }
  }
}

bool HeroLevelUpSelection::setDefaultCard(int uid) {
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    if (_entries[i].id != uid) continue;
    setActiveCardIdx(static_cast<int>(i));
    _state = kChooseFood;
    return true;
  }
  return false;
}

void HeroLevelUpSelection::setActiveCardIdx(int index) {
  // The index is stored unchecked; targetCard() tests the range on each use and gives null outside
  // it.
  _target = index;
  _targetUid = index >= 0 && static_cast<std::size_t>(index) < _entries.size() ? _entries[index].id : -1;
}

void HeroLevelUpSelection::dropTarget() {
  _target = -1;
  _targetUid = -1;
  _foods.clear();
  _state = kChooseTarget;
}

// The pointer leads into the entries and is valid only until the next reload.
const Card* HeroLevelUpSelection::targetCard() const {
  if (_target < 0 || static_cast<std::size_t>(_target) >= _entries.size()) return nullptr;
  return &_entries[static_cast<std::size_t>(_target)];
}

bool HeroLevelUpSelection::isFood(int index) const {
  return std::find(_foods.begin(), _foods.end(), index) != _foods.end();
}

HeroLevelUpSelection::Touched HeroLevelUpSelection::touch(int index) {
  if (_state == kChooseTarget) {
    setActiveCardIdx(index);
    _state = kChooseFood;
    return Touched::Changed;
  }
  // Tested before the foods, so a touch cannot add the target as its own food. This second touch
  // on the target also clears the foods.
  if (index == _target) {
    dropTarget();
    return Touched::Changed;
  }
  auto found = std::find(_foods.begin(), _foods.end(), index);
  // Removal comes before the limit test, so a food can still be taken out when 12 are chosen.
  if (found != _foods.end()) {
    _foods.erase(found);
    return Touched::Changed;
  }
  if (static_cast<int>(_foods.size()) >= kMostFoods) return Touched::TooManyFoods;
  // Tested with the foods chosen before this one, so the food that reaches the maximum level is still taken.
  const Card* target = targetCard();
  if (target && isMaxLevel(*target, calculateExp())) return Touched::AtMaxLevel;
  _foods.push_back(index);
  return Touched::Changed;
}

void HeroLevelUpSelection::autoPlace() {
  const Card* target = targetCard();
  if (!target) return;
  for (int i = _firstNpc; i <= _lastNpc; ++i) {
    // Evaluated again on each pass, because the food just added raises the prediction.
    if (static_cast<int>(_foods.size()) > kMostFoods - 1 || isMaxLevel(*target, calculateExp())) break;
    if (!isFood(i)) _foods.push_back(i);
  }
}

bool HeroLevelUpSelection::canAutoPlace() const {
  return targetCard() != nullptr && _foods.empty() && _lastNpc >= _firstNpc;
}

bool HeroLevelUpSelection::isEnabled(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= _entries.size()) return false;
  const Card& card = _entries[static_cast<std::size_t>(index)];
  // NPC cards, souls included, cannot be targets. In food choice the main formation is locked,
  // except for the target itself, which must stay touchable so that it can be dropped.
  if (_state == kChooseTarget) return !isNpc(card.cardId);
  return index == _target || !inMainSite(card);
}

int HeroLevelUpSelection::foodExp(const Card& food) {
  if (isNpc(food.cardId) && !isSoul(food.cardId)) return offer(food.rarity, food.level);
  const RoleExpPrototype* role = DBTableBase<RoleExpPrototype, int>::findByID(User::Self()->level);
  if (!role) return 0;  // a role level without its row gives nothing
  // A soul's own level plays no part: its rarity and the role's npclv decide the value.
  if (isSoul(food.cardId)) return offer(food.rarity, role->npclv);
  // For a hero of level 10 with offers of 20 at level 1 and 50 at level 10, the product is 10 × 70
  // = 700. With cardlvpar 50 and an offer of 100 at npclv, the result is 100 + 350 = 450; a
  // fraction would be cut off.
  const int product = food.level * (offer(food.rarity, 1) + offer(food.rarity, food.level));
  const float gained =
      static_cast<float>(offer(food.rarity, role->npclv)) +
      static_cast<float>(product) * (static_cast<float>(WorldParPrototype::shared().cardlvpar) / 100.0f);
  return static_cast<int>(gained);
}

int HeroLevelUpSelection::calculateExp() const {
  int sum = 0;
  for (int index : _foods) {
    if (index >= 0 && static_cast<std::size_t>(index) < _entries.size())
      sum += foodExp(_entries[static_cast<std::size_t>(index)]);
  }
  return sum;
}

HeroLevelUpSelection::Prediction HeroLevelUpSelection::predict(const Card& card, int added) {
  const auto rarity = static_cast<ERarity::Enum>(card.rarity);
  const int max = WorldParPrototype::shared().getCardMaxLv(rarity);
  // Summed in 64 bits so that adding the two values cannot overflow.
  long long total = static_cast<long long>(card.exp) + added;
  int level = card.level;
  int need = HeroExpPrototype::getLevelUpExp(rarity, level);
  // With 350 experience and needs of 100, 150 and 200, two levels are gained and 100 of 200
  // remain. A need of zero or less ends the loop, as does the maximum level, where the surplus
  // stays in the remainder.
  while (total >= need && need > 0 && level < max) {
    total -= need;
    ++level;
    need = HeroExpPrototype::getLevelUpExp(rarity, level);
  }
  return Prediction{level, static_cast<int>(total), need};
}

bool HeroLevelUpSelection::isMaxLevel(const Card& card, int added) {
  return predict(card, added).level >=
         WorldParPrototype::shared().getCardMaxLv(static_cast<ERarity::Enum>(card.rarity));
}

int HeroLevelUpSelection::cost(int added) {
  if (added <= 0) return 0;
  // With cardUpgradeArg 300, 1501 experience costs 450.3, rounded up to 451.
  const int value =
      static_cast<int>(std::ceil(static_cast<float>(added) * WorldParPrototype::shared().cardUpgradeArg / 1000.0f));
  return value < 1 ? 1 : value;
}

std::string HeroLevelUpSelection::requestJson() const {
  const Card* target = targetCard();
  if (!target) return std::string();
  // The map merges units of one stack and sorts by uid. Target 3 with foods 7, 5, 7 gives cards
  // 3,5,7 and nums 1,1,2; both strings grow in the same loop, so their positions match.
  std::map<int, int> counts;
  for (int index : _foods) {
    if (index >= 0 && static_cast<std::size_t>(index) < _entries.size())
      ++counts[_entries[static_cast<std::size_t>(index)].id];
  }
  std::string cards = std::to_string(target->id);
  std::string nums = "1";
  for (const auto& [uid, count] : counts) {
    cards += "," + std::to_string(uid);
    nums += "," + std::to_string(count);
  }
  return "{\"upgradeCards\":[" + cards + "],\"nums\":[" + nums + "]}";
}
