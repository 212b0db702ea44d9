#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/base/RefCounted.h"
#include "net/JsonResponse.h"
#include "net/WebSocketDelegate.h"
#include "tests/support/FrameStepper.h"

// The device's network as the channel asks the Java side for it; up until a test says otherwise.
class NetworkSwitch {
 public:
  NetworkSwitch();
  // The device has no such helper again.
  ~NetworkSwitch();
  NetworkSwitch(const NetworkSwitch&) = delete;
  NetworkSwitch& operator=(const NetworkSwitch&) = delete;
  void set(bool up) { _up = up; }

 private:
  std::atomic<bool> _up{true};
};

// The localised texts the channel's error responses use.
void loadChannelTexts();
// The text the channel gives for "msg_2".
inline constexpr const char* kNetworkText = "网络连接失败";

// What a test hears from the channel, in order: "callback <type> <code>" for replies and failures of
// requests, "listen <type> <code>" for listeners ("listen null" for the close listeners).
class ChannelEar : public engine::RefCounted {
 public:
  void onReply(WebSocketDelegate*, JsonResponse* response);
  void onHeard(WebSocketDelegate*, JsonResponse* response);
  // A request with this object as its target.
  JsonRequest* request(const std::string& type, const Json::Value& data = Json::Value());

  std::vector<std::string> events;
  std::vector<Json::Value> data;   // "data" of each reply, in order
  std::vector<std::string> texts;  // error texts of each reply, in order
};

// "<type> <code>" of a response.
std::string describe(const std::string& prefix, JsonResponse* response);

// The channel singleton with the network up, the error texts loaded and the clock manual; closed at the end.
struct ChannelTest : ::testing::Test {
  testing_support::FrameStepper frames;
  NetworkSwitch network;
  engine::Retained<ChannelEar> ear{new ChannelEar};
  WebSocketDelegate* ws = WebSocketDelegate::share();

  ChannelTest() {
    ear->release();
    loadChannelTexts();
  }
  void TearDown() override { ws->close(); }
};
