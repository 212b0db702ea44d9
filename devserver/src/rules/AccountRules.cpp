/*
 * Handles a rename paid for with one ticket item. The request is checked first, then the name's
 * length and whether another role has it, and last the ticket; the delta is written only after
 * every check has passed, so a refusal costs nothing.
 */
#include "devserver/src/rules/AccountRules.h"

#include "devserver/World.h"
#include "devserver/src/rules/Utf8.h"

#include <optional>

namespace devserver::rules {

namespace {

constexpr int kBadRequest = 1;
constexpr int kNotOwned = 4;
constexpr int kNameRefused = 10;

// Compares exact text against the roles of the whole world, not just one zone. The caller is
// skipped, so its present name does not count as taken.
bool nameTaken(World& world, std::int64_t self, const std::string& name) {
  for (std::int64_t role : world.roles()) {
    if (role == self) continue;
    const PlayerState* other = world.player(role);
    const Json::Value& taken = other ? other->role["roleName"] : Json::Value::nullSingleton();
    if (taken.isString() && taken.asString() == name) return true;
  }
  return false;
}

// The stack of an item in the state; nothing when the role has none.
std::optional<Json::Value> stackOf(const PlayerState& state, int itemId) {
  auto member = state.keyed.find("item");
  if (member == state.keyed.end()) return std::nullopt;
  for (const auto& [id, stack] : member->second) {
    if (stack["itemId"].isInt() && stack["itemId"].asInt() == itemId && stack["itemNum"].isInt() &&
        stack["itemNum"].asInt() > 0)
      return stack;
  }
  return std::nullopt;
}

}  // namespace

ServletReply AccountRules::useItem(ServletCall& call) {
  const Json::Value& data = call.data();
  const Json::Value& id = data["id"];
  const Json::Value& num = data["num"];
  const Json::Value& name = data["userName"];
  if (!id.isInt() || id.asInt() != kRenameTicket) return ServletReply::error(kBadRequest, "no such use");
  if (!num.isInt() || num.asInt() != 1 || !name.isString() || !Utf8::valid(name.asString()))
    return ServletReply::error(kBadRequest, "bad rename");
  const std::string newName = name.asString();
  // Characters are counted, not bytes: eight characters of three bytes each make 24 bytes and
  // still fit.
  std::size_t length = Utf8::characters(newName);
  if (length < kShortestName || length > kLongestName) return ServletReply::error(kNameRefused, "name length");
  Delta& delta = call.delta();
  if (nameTaken(call.world(), call.role(), newName)) return ServletReply::error(kNameRefused, "name taken");
  std::optional<Json::Value> ticket = stackOf(delta.state(), kRenameTicket);
  if (!ticket) return ServletReply::error(kNotOwned, "no rename ticket");
  // The ticket is a copy, so the state changes only through the delta. A stack of 3 is written
  // back as 2; a stack of 1 gives 0 and is removed by the stack's own id, not the item id.
  int left = (*ticket)["itemNum"].asInt() - 1;
  if (left > 0) {
    (*ticket)["itemNum"] = left;
    delta.upsert("item", *ticket);
  } else {
    delta.remove("item", (*ticket)["id"].asInt64());
  }
  delta.role("roleName", newName);
  return ServletReply::ok();
}

}  // namespace devserver::rules
