/*
 * Sends one swap request for a fixed hero and turns each reply into notifications. make() builds
 * the object in two steps because the relay needs the finished shared pointer and the HTTP object
 * needs the relay. A good reply is merged into the player before success is announced.
 */
#include "heroes/equipment/SwapModel.h"

#include <cstdio>

#include <json/value.h>

#include "base/GameNames.h"
#include "data/User.h"
#include "engine/services/Notifier.h"

std::shared_ptr<SwapModel> SwapModel::make(int heroUid) {
  std::shared_ptr<SwapModel> model(new SwapModel(heroUid));
  // This callback merges a reply with code 0 and drops a failed one without a notification.
  model->_relay = ModelReplyRelay::make(model, [](int code, const std::string&, const Json::Value& reply) {
    if (code == 0) merge(reply);
  });
  model->_http = GameHttpObject::create(model->_relay);
  return model;
}

void SwapModel::swapWith(int otherUid) const {
  char body[96];
  std::snprintf(body, sizeof body, "data={\"type\":1, \"cardId\":%d,\"swapCardId\":%d}", _heroUid, otherUid);
  _relay->sending();
  _http->send(servlet::kMoveEquipServlet, "", body);
}

void SwapModel::merge(const Json::Value& reply) {
  User::Self()->LoadFromJson(reply);
  engine::Notifier::shared().post(notification::kRoleUpdated);
}

void SwapModel::onRecv(int code, std::string desc, std::string, const Json::Value& reply) {
  if (code != 0) {
    engine::Notifier::shared().post(notification::kSwapEquipFailed, engine::BoxedString::create(desc));
    return;
  }
  // The merge comes first so that "SwapEquip" listeners read the swapped equipment.
  merge(reply);
  engine::Notifier::shared().post(notification::kSwapEquip);
}
