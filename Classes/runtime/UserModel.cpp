/*
 * Sends the player's role requests and applies their answers. Each request method posts a numbered
 * type under a string tag, and onRecv uses that tag to find the row of kActions that says how to
 * announce the outcome. A successful reply is merged into the shared User before observers hear of
 * it.
 */
#include "runtime/UserModel.h"

#include <json/json.h>

#include "base/GameNames.h"
#include "data/DBTableBase.h"
#include "data/User.h"
#include "data/VipPrototype.h"
#include "engine/base/Log.h"
#include "engine/services/Notifier.h"
#include "runtime/GameEventManager.h"

namespace {

// One line per request tag: what it posts, and how its answer is announced.
struct Action {
  const char* tag;
  const char* failed;
  const char* label;  // the event reason of its changes; null: none
  const char* done;
};

// The tags must match those passed to send() letter for letter. A request without a row here still
// goes out, but its answer is logged and dropped.
const Action kActions[] = {
    {"pve", notification::kPveEnergyRefillFailed, "补充体力", notification::kPveEnergyRefilled},
    {"pvp", notification::kPvpEnergyRefillFailed, "补充精力", notification::kPvpEnergyRefilled},
    {"starReward", notification::kStarRewardFailed, "星星奖励", notification::kStarReward},
    {"monthly-card", notification::kGetMonthlyCardBonusFailed, "月卡工资", notification::kGotMonthlyCardBonus},
    {"twisted-fate", notification::kDrawTwistedFateCardFailed, "命运卡牌", notification::kDrawnTwistedFateCards},
    {"twisted-fate-cand", notification::kGetDrawCardsCandidatesFailed, nullptr, notification::kGotDrawCardsCandidates},
};

const Action* actionOf(const std::string& tag) {
  for (const Action& a : kActions)
    if (tag == a.tag) return &a;
  return nullptr;
}

Json::Value typed(int type) {
  Json::Value request(Json::objectValue);
  request["type"] = type;
  return request;
}

// Looked up on each call, so a changed VIP level counts at once. The result is null when the level
// has no row.
const VipPrototype* vipRow() { return DBTableBase<VipPrototype, int>::findByID(User::Self()->vipLevel); }

}  // namespace

// Made in two steps because the HTTP object takes the model's shared_ptr, which does not exist yet
// inside a constructor. A model built without make() has no _http to send through.
std::shared_ptr<UserModel> UserModel::make() {
  auto model = std::make_shared<UserModel>();
  model->_http = GameHttpObject::create(model);
  return model;
}

void UserModel::send(const char* servlet, const char* tag, const Json::Value& request) {
  Json::StreamWriterBuilder builder;
  // An empty indentation makes the writer put the whole JSON on one line.
  builder["indentation"] = "";
  _http->send(servlet, tag, "data=" + Json::writeString(builder, request));
}

void UserModel::refillPveEnergy() { send(servlet::kRoleBaseServlet, "pve", typed(3)); }

void UserModel::refillPvpEnergy() { send(servlet::kRoleBaseServlet, "pvp", typed(4)); }

void UserModel::getStarReward(int regionId) {
  Json::Value request = typed(6);
  request["regionId"] = regionId;
  send(servlet::kPVEServlet, "starReward", request);
}

void UserModel::getMonthlyCardBonus() { send(servlet::kRoleBaseServlet, "monthly-card", typed(12)); }

void UserModel::drawTwistedFateCards() { send(servlet::kRoleBaseServlet, "twisted-fate", typed(11)); }

void UserModel::getTwistedFateCandidates() { send(servlet::kRoleBaseServlet, "twisted-fate-cand", typed(13)); }

int UserModel::pveRefillLeft() const {
  const VipPrototype* vip = vipRow();
  // The difference is not clamped: an allowance of 2 with a count of 3 gives -1.
  return vip ? vip->energybuying - User::Self()->energyIncCount : 0;
}

int UserModel::pvpRefillLeft() const {
  const VipPrototype* vip = vipRow();
  return vip ? vip->pkpointbuying - User::Self()->pkPointIncCount : 0;
}

void UserModel::onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) {
  const Action* action = actionOf(tag);
  if (!action) {
    engine::Log::logf(engine::LogLevel::Warn, "game", "UserModel: answer of an unknown request %s", tag.c_str());
    return;
  }
  if (code != 0) {
    // A failure leaves both the player and lastReply() as they were.
    engine::Notifier::shared().post(action->failed, engine::BoxedString::create(desc));
    return;
  }
  // Must run before LoadFromJson: it is handed the reply while the player still has the values
  // from before it.
  if (action->label) GameEventManager::shared()->checkUserData(reply, action->label);
  User::Self()->LoadFromJson(reply);
  _lastReply = reply;
  // Posted last, so observers find the player and lastReply() already up to date.
  engine::Notifier::shared().post(action->done);
}
