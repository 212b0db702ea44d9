#pragma once

#include <string>

#include "account/ChannelHelper.h"

// The channel bridge over the Java class "com/corvalt/valemoor/ChannelHelper": each operation calls the static
// method of its name; a method the application lacks is skipped and the operation gives the base answer.
class ChannelHelperAndroid : public ChannelHelper {
 public:
  // The Java class the calls reach.
  static constexpr const char* kJavaClass = "com/corvalt/valemoor/ChannelHelper";

  // Then the back key reaches keyBackClicked, also when the Java side lacks init.
  void init() override;
  bool didInit() const override;
  void updateApp(const std::string& url) override;
  void login() override;
  bool isLogined() const override;
  bool supportLogout() override;
  void logout() override;
  bool supportUserCenter() override;
  void enterUserCenter() override;
  void switchAccount() override;
  bool supportSwitchAccount() override;
  const char* channelFlag() const override;
  engine::BoxedString* makeLoginPostData() override;
  std::string getInfo() override;
  std::string getUin() const override;
  // The order as compact JSON text on one line.
  void pay(const Json::Value& order) override;
  void keyBackClicked() override;

 private:
  // Kept so that the text handed out stays valid after the call.
  mutable std::string _flag;
};
