#pragma once

#include <string>

#include <json/forwards.h>

#include "engine/base/RefCounted.h"
#include "engine/input/KeyHandler.h"

// The distribution channel's SDK as the game reaches it: one operation per channel service. The base class
// answers as a channel without any service; the one bridge the game uses calls the application's Java side.
// The Java side answers the asynchronous ones (init, login, pay) with notifications. Main thread only.
class ChannelHelper : public engine::RefCounted, public engine::KeyHandler {
 public:
  // The one bridge, made on first use.
  static ChannelHelper* getInstance();

  virtual void init() {}
  virtual bool didInit() const { return false; }
  // Hands a new client version's download address to the channel.
  virtual void updateApp(const std::string& url) { (void)url; }
  virtual void login() {}
  virtual bool isLogined() const { return false; }
  virtual bool supportLogout() { return true; }
  virtual void logout() {}
  virtual bool supportUserCenter() { return true; }
  virtual void enterUserCenter() {}
  virtual void switchAccount() {}
  virtual bool supportSwitchAccount() { return true; }
  virtual void pause() {}
  // The channel identifier ("apple", "91", "QQ", "Meslin_And", "ios_meslin"); null when unknown. The text
  // stays valid until the next call.
  virtual const char* channelFlag() const { return nullptr; }
  // The whole form body of the zone login (autoreleased); null when the channel has none.
  virtual engine::BoxedString* makeLoginPostData() { return nullptr; }
  // The remembered own account as JSON text {"email", "password"}; a secret: never logged.
  virtual std::string getInfo() { return {}; }
  // The channel's user id.
  virtual std::string getUin() const { return {}; }
  virtual void createOrder(int, int) {}
  // Starts a payment of the order.
  virtual void pay(const Json::Value& order) { (void)order; }
  virtual void keyBackClicked() {}

  // The device's back key.
  void onBackKey() override { keyBackClicked(); }
};
