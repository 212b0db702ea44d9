/*
 * Redeems a gift code for a role. The text is checked for form, looked up in the rules, compared
 * with the codes the role has used, and only then recorded and rewarded.
 */
#include "devserver/src/rules/GiftCodeRules.h"

#include "devserver/World.h"
#include "devserver/src/rules/Rewards.h"
#include "devserver/src/rules/Utf8.h"

#include <string>

namespace devserver::rules {

namespace {

constexpr int kBadRequest = 1;
constexpr int kUnknownCode = 10;
constexpr int kUsedCode = 11;

const Json::Value* find(World& world, const std::string& code) {
  const Json::Value& rules = world.rule("giftcodes");
  if (!rules.isObject() || !rules["codes"].isArray()) return nullptr;
  // The comparison is exact, upper and lower case included; of two entries with the same code the
  // first one counts.
  for (const Json::Value& entry : rules["codes"])
    if (entry.isObject() && entry["code"].isString() && entry["code"].asString() == code) return &entry;
  return nullptr;
}

}  // namespace

ServletReply GiftCodeRules::redeem(ServletCall& call) {
  const Json::Value& sent = call.data()["code"];
  if (!sent.isString()) return ServletReply::error(kBadRequest, "no code");
  const std::string code = sent.asString();
  // Validity is tested first, so characters are counted only in well-formed text.
  if (!Utf8::valid(code) || Utf8::characters(code) > kMaxCharacters) return ServletReply::error(kBadRequest, "bad code");
  World& world = call.world();
  const Json::Value* entry = find(world, code);
  if (!entry) return ServletReply::error(kUnknownCode, "礼包码无效");
  PlayerState& player = call.delta().state();
  if (player.giftCodes.count(code)) return ServletReply::error(kUsedCode, "礼包码已使用");
  // The code goes straight into the player state, not through the delta, so the role is marked
  // dirty by hand.
  player.giftCodes.insert(code);
  world.markDirty(player.roleId());
  Rewards rewards(world, call.delta());
  rewards.grant(*entry);
  Json::Value members(Json::objectValue);
  members["drop"] = rewards.drop();
  return ServletReply::ok(members);
}

}  // namespace devserver::rules
