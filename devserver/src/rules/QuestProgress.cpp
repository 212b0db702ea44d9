/*
 * Counts daily quest events against the targets in the task table and adds up the score of the
 * quests that reached theirs. Counts live in the player's questCounts by quest id, and an absent
 * id means 0.
 */
#include "devserver/src/rules/QuestProgress.h"

#include "devserver/src/rules/TableRows.h"

#include <algorithm>

namespace devserver::rules {

namespace {

constexpr const char* kQuestTable = "task.json";

int countOf(const PlayerState& player, int id) {
  auto it = player.questCounts.find(id);
  return it == player.questCounts.end() ? 0 : it->second;
}

}  // namespace

std::string QuestProgress::typeOf(const Json::Value& row) {
  if (!row.isObject()) return std::string();
  std::string event = TableRows::textOf(row, "eventtype");
  // Without a ";" find returns npos and substr keeps the whole text, so "21;3" and "21" both give
  // "21".
  return event.substr(0, event.find(';'));
}

bool QuestProgress::finished(const Json::Value& row, const PlayerState& player) {
  if (!row.isObject()) return false;
  int id = TableRows::intOf(row, "iD", 0);
  // A target of 0 or less, or none at all, makes a quest finished from the start.
  return id != 0 && countOf(player, id) >= TableRows::intOf(row, "maxdone", 0);
}

void QuestProgress::raise(World& world, PlayerState& player, const std::string& type, int times) {
  if (times <= 0) return;
  bool moved = false;
  for (const Json::Value& row : world.table(kQuestTable)) {
    if (!row.isObject()) continue;
    int id = TableRows::intOf(row, "iD", 0);
    if (id == 0 || typeOf(row) != type) continue;
    int target = std::max(0, TableRows::intOf(row, "maxdone", 0));
    int count = countOf(player, id);
    if (count >= target) continue;
    // Adds only what is left to the target: at 4 of 5, raising by 3 stores 5.
    player.questCounts[id] = count + std::min(times, target - count);
    moved = true;
  }
  if (moved) world.markDirty(player.roleId());
}

int QuestProgress::score(World& world, const PlayerState& player) {
  int score = 0;
  for (const Json::Value& row : world.table(kQuestTable))
    if (finished(row, player)) score += std::max(0, TableRows::intOf(row, "scone", 0));
  return score;
}

}  // namespace devserver::rules
