#pragma once

#include <string>
#include <vector>

class Card;
class FateSystemPrototype;

// The rules that decide which fates of a hero are active in a lineup. Holds nothing.
class FateSystemHelper {
 public:
  // What the rules read of one hero of a lineup.
  struct Hero {
    int heroId = 0;  // its hero type is heroId / 100
    int rarity = 0;
    int skinId = 0;  // the skin it wears
  };

  // The localised name "fate<index>_<hero type>".
  static std::string getFateName(int heroType, int index);
  // The same with the card's hero type.
  static std::string getFateName(const Card& card, int index);
  // The position (from 0) of the hero id's first fate with a skill condition naming skillId; -1 when none.
  static int checkIsFateSkill(int heroId, int skillId);
  // The index values of the hero id's active fates among the lineup ids, each read from its hero row
  // (rarity, default skin); ids without a hero row are left out.
  static std::vector<int> checkActivationFate(int heroId, const std::vector<int>& lineupHeroIds);
  // The index values of the card's active fates among the lineup cards (which normally hold the card
  // itself); empty for a lineup of fewer than two cards or a hero without a fate row.
  static std::vector<int> checkActivationFate(const Card& card, const std::vector<Card>& lineup);
  // The card form under either rule (the prototype's older rule when olderRule).
  static std::vector<int> cardFates(const Card& card, const std::vector<Card>& lineup, bool olderRule);
  // What the rules read of a card: its prototype id, rarity and worn skin.
  static Hero heroOf(const Card& card);

  // The index values of the subject's active fates of the row in the lineup, in the order found. The
  // older rule skips unknown single conditions silently and never evaluates own-type conditions.
  static std::vector<int> activeFates(const FateSystemPrototype& row, const Hero& subject,
                                      const std::vector<Hero>& lineup, bool olderRule = false);
};
