/*
 * Turns a quest's table row and progress into the texts and type the list uses.
 */
#include "shop/DailyQuest.h"

#include "base/StringUtil.h"
#include "data/DailyQuestPrototype.h"
#include "data/L10NPrototype.h"

DailyQuest::DailyQuest(const DailyQuestPrototype& row)
    : id(row.id), eventType(row.eventtype), maxdone(row.maxdone), scone(row.scone), reward(row.reward) {}

std::string DailyQuest::getTitle() const { return localizedString("questtitle" + std::to_string(id)); }

std::string DailyQuest::getDesc() const {
  const char* key = isFinished() ? "questdone" : "questdoing";
  // With a target of 5 and a count of 2, the "#" becomes 3.
  return replaceFirstHash(localizedString(key + std::to_string(id)), std::to_string(maxdone - count));
}

// "21;3" gives "21"; without a ";" find returns npos and the whole string is kept.
std::string DailyQuest::getType() const { return eventType.substr(0, eventType.find(';')); }
