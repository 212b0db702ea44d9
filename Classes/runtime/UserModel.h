#pragma once

#include <memory>
#include <string>

#include <json/value.h>

#include "engine/base/RefCounted.h"
#include "net/GameHttpObject.h"
#include "net/GameHttpObjectDelegate.h"

// The role actions: energy refills, the star reward of a region, the monthly-card bonus and the twisted-fate
// cards. Each answer is merged into the player and announced by its notification, a failure with the text as
// its object. Main thread only.
class UserModel final : public GameHttpObjectDelegate {
 public:
  static std::shared_ptr<UserModel> make();

  void refillPveEnergy();
  void refillPvpEnergy();
  void getStarReward(int regionId);
  void getMonthlyCardBonus();
  void drawTwistedFateCards();
  void getTwistedFateCandidates();

  // Refills left today by the player's VIP level; 0 without a VIP row.
  int pveRefillLeft() const;
  int pvpRefillLeft() const;

  void onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) override;
  // The last successful reply, whole.
  const Json::Value& lastReply() const { return _lastReply; }

 private:
  void send(const char* servlet, const char* tag, const Json::Value& request);

  engine::Retained<GameHttpObject> _http;
  Json::Value _lastReply;
};
