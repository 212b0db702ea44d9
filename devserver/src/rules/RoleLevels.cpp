/*
 * Turns gathered experience into levels, working on local copies and writing to the delta once,
 * after the last rise.
 */
#include "devserver/src/rules/RoleLevels.h"

#include "devserver/src/rules/TableRows.h"

namespace devserver::rules {

void RoleLevels::settle(const Json::Value& table, Delta& delta) {
  const PlayerState& state = delta.state();
  std::int64_t level = state.roleInt("level");
  std::int64_t exp = state.roleInt("exp");
  const Json::Value* row = TableRows::find(table, static_cast<int>(level));
  if (!row) return;
  std::int64_t need = TableRows::intOf(*row, "exp", 0);
  const Json::Value* reached = nullptr;
  // If levels 1 and 2 need 100 and 150, 260 experience at level 1 leaves 160, then 10 at level 3.
  // A need of 0 ends the climb.
  while (need > 0 && exp >= need) {
    const Json::Value* next = TableRows::find(table, static_cast<int>(level + 1));
    if (!next) break;
    exp -= need;
    ++level;
    reached = next;
    need = TableRows::intOf(*next, "exp", 0);
  }
  if (!reached) return;
  delta.role("level", Json::Int64(level));
  delta.role("exp", Json::Int64(exp));
  delta.role("maxExp", Json::Int64(need));
  // A row without "control" keeps the role's present value.
  delta.role("control", TableRows::intOf(*reached, "control", static_cast<int>(state.roleInt("control"))));
}

}  // namespace devserver::rules
