#pragma once

#include <string>
#include <vector>

#include "data/Card.h"

// The level-up screen's choice: the candidate cards in three blocks (main-formation heroes, NPC cards one entry
// per unit, all other heroes), the target entry and the food entries in the order they were picked, with the
// client's predictions of experience, level and cost. Entries are copies; main thread only.
class HeroLevelUpSelection {
 public:
  static constexpr int kMostFoods = 12;
  enum State { kChooseTarget = 1, kChooseFood = 2 };
  // What a touch on an entry did.
  enum class Touched { Changed, TooManyFoods, AtMaxLevel };

  // Where the level loop ends: the level, the experience left on it and the need of that level.
  struct Prediction {
    int level = 0;
    int remaining = 0;
    int need = 0;
  };

  // Rebuilds the blocks from the player's heroes and NPC cards (each in ascending uid) and finds the target
  // again by its uid.
  void reload(const std::vector<Card>& heroes, const std::vector<Card>& npcs);
  // Makes the first entry with the uid the target and enters food choice; false (nothing changes) when no entry
  // has it.
  bool setDefaultCard(int uid);
  // Records the uid of the entry at the index, -1 beyond the list.
  void setActiveCardIdx(int index);
  // Drops the target and every food; back to target choice.
  void dropTarget();
  void clearFoods() { _foods.clear(); }
  // The touch rules on an enabled entry.
  Touched touch(int index);
  // NPC entries in order while fewer than 12 foods are chosen and the prediction is below the maximum level.
  void autoPlace();
  // Offered with a target, no food yet and at least one NPC entry.
  bool canAutoPlace() const;
  // Whether the entry's cell takes touches in the current state.
  bool isEnabled(int index) const;
  bool isFood(int index) const;

  const std::vector<Card>& entries() const { return _entries; }
  const std::vector<int>& foods() const { return _foods; }
  int state() const { return _state; }
  int target() const { return _target; }
  int targetUid() const { return _targetUid; }
  const Card* targetCard() const;
  int firstNpc() const { return _firstNpc; }
  int lastNpc() const { return _lastNpc; }

  // The experience the foods give; each entry truncated on its own.
  int calculateExp() const;
  // The experience one card gives as food at the player's role level.
  static int foodExp(const Card& food);
  static Prediction predict(const Card& card, int added);
  static int calculateLevel(const Card& card, int added) { return predict(card, added).level; }
  static bool isMaxLevel(const Card& card, int added);
  // ceil(added × cardUpgradeArg ÷ 1000) in single precision, at least 1; 0 for nothing added.
  static int cost(int added);
  // {"upgradeCards":[target, foods by ascending uid],"nums":[1, counts]}; empty without a target.
  std::string requestJson() const;

 private:
  std::vector<Card> _entries;
  std::vector<int> _foods;
  int _firstNpc = 0;
  int _lastNpc = -1;
  int _target = -1;
  int _targetUid = -1;
  int _state = kChooseTarget;
};
