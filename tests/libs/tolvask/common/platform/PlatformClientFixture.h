#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devserver/PlatformServer.h"
#include "libs/tolvask/common/platform/PlatformSdk.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDirs.h"

namespace tolvask_testing {

// Every delegate call, in order.
class RecordingDelegate : public tolvask::PlatformSdkDelegate {
 public:
  struct Call {
    std::string op;
    int code;
    std::string message;
    std::string detail;  // order id, or the resource body
  };

  void onLoadGameData(int c, std::string m, tolvask::PlatformData*) override { add("gameData", c, m); }
  void onLoadGameServerList(int c, std::string m, tolvask::PlatformData*) override { add("serverList", c, m); }
  void onLoadGameResource(int c, std::string m, tolvask::PlatClusterResource* r, const char* body,
                          std::size_t length) override;
  void onLoadGameProductList(int c, std::string m, tolvask::PlatformData*) override { add("productList", c, m); }
  void onUserLogin(int c, std::string m, tolvask::PlatformData*) override { add("login", c, m); }
  void onUserRegister(int c, std::string m, tolvask::PlatformData*) override { add("register", c, m); }
  void onUserPasswd(int c, std::string m, tolvask::PlatformData*) override { add("passwd", c, m); }
  void onUserForgetPwd(int c, std::string m, tolvask::PlatformData*) override { add("forgetPwd", c, m); }
  void onUserBind(int c, std::string m, tolvask::PlatformData*) override { add("bind", c, m); }
  void onUserCreateOrder(int c, std::string m, std::string orderId) override { add("createOrder", c, m, orderId); }
  void onUserPayOrder(int c, std::string m) override { add("payOrder", c, m); }
  void onUserCancelOrder(int c, std::string m) override { add("cancelOrder", c, m); }

  std::vector<Call> calls;
  std::string resourcePath;  // of the last resource reply

 private:
  void add(const char* op, int code, const std::string& message, const std::string& detail = {}) {
    calls.push_back({op, code, message, detail});
  }
};

// The platform client against the local platform server over loopback: the server's public key in the
// client's configuration, the worker and its delivery running, frames stepped by hand.
class PlatformClientTest : public testing::Test {
 protected:
  // The client's configuration holds the local server's key.
  PlatformClientTest();
  // The client's configuration holds this PEM text instead (empty: no key).
  explicit PlatformClientTest(const std::string& configuredKey);
  ~PlatformClientTest() override;

  tolvask::PlatformSdk* sdk() { return tolvask::PlatformSdk::shared(); }
  tolvask::PlatformData* data() { return tolvask::PlatformSdk::getData(); }
  // Steps frames until the delegate has had `count` calls in all; the last one.
  const RecordingDelegate::Call& waitForCall(std::size_t count = 1, float maxRealSeconds = 10);
  // Requests the server has had at /json.
  std::size_t platformRequests();
  // Logs in with a fresh account; true when it worked.
  bool loginAs(const std::string& email, const std::string& password);

 private:
  void start(const std::string* configuredKey);

 protected:
  testing_support::TempWritableDir dir;
  testing_support::FrameStepper frames;
  devserver::PlatformServer platform;
  testing_support::LoopbackServer server;
  RecordingDelegate delegate;
};

}  // namespace tolvask_testing
