#pragma once

#include <memory>
#include <string>

#include <json/forwards.h>

#include "engine/base/RefCounted.h"
#include "heroes/ModelReplyRelay.h"
#include "net/GameHttpObject.h"
#include "net/GameHttpObjectDelegate.h"

// Swaps the whole equipment set of one hero with another's in one request. Held by shared pointer, made only by
// make(); a successful reply after the last holder has gone is still merged and "RoleUpdated" posted, only
// "SwapEquip" is dropped.
class SwapModel final : public GameHttpObjectDelegate {
 public:
  static std::shared_ptr<SwapModel> make(int heroUid);

  // Posts "RoleUpdated" then "SwapEquip", or "SwapEquipFailed" with the text.
  void swapWith(int otherUid) const;
  int heroUid() const { return _heroUid; }

  void onRecv(int code, std::string desc, std::string tag, const Json::Value& reply) override;

 private:
  explicit SwapModel(int heroUid) : _heroUid(heroUid) {}
  static void merge(const Json::Value& reply);

  int _heroUid;
  std::shared_ptr<ModelReplyRelay> _relay;
  engine::Retained<GameHttpObject> _http;
};
