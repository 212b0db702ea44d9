#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/StandInScript.h"

namespace platform {

// The channel SDK's payment behind the channel helper's "pay": the call returns at once, and later, from the
// stand-in's own Java thread, the native helper's "postNotification" (static natives) posts
// "PayAsynSucceeded", or "PayAsynFailed" with the failure text, or nothing at all, as scripted. A payment that
// succeeds is first completed as a channel's server would complete it (the completer, when one is set): a
// completion that fails posts "PayAsynFailed" with its text instead.
class ChannelPayStandIn {
 public:
  static constexpr const char* kChannelClass = "com/corvalt/valemoor/ChannelHelper";
  static constexpr const char* kPaySignature = "(Ljava/lang/String;)V";
  static constexpr const char* kNativeHelperClass = "com/corvalt/sharedlibs/NativeHelper";
  static constexpr const char* kPostNotification = "postNotification";
  static constexpr const char* kNameSignature = "(Ljava/lang/String;)V";
  static constexpr const char* kNameTextSignature = "(Ljava/lang/String;Ljava/lang/String;)V";
  static constexpr const char* kSucceeded = "PayAsynSucceeded";
  static constexpr const char* kFailed = "PayAsynFailed";

  explicit ChannelPayStandIn(std::string failureText = "payment refused");
  // Uninstalls, and joins its thread after the answers already on their way.
  ~ChannelPayStandIn();
  ChannelPayStandIn(const ChannelPayStandIn&) = delete;
  ChannelPayStandIn& operator=(const ChannelPayStandIn&) = delete;

  // The order text in, an empty text when the order went through, else why it did not. On the stand-in's thread.
  using Completer = std::function<std::string(const std::string& order)>;

  void setReply(StandInReply reply);
  // Before install.
  void setCompleter(Completer completer);
  // Before install; lines such as "channel: pay → PayAsynSucceeded", never the order.
  void setReporter(StandInScript::Reporter reporter);
  // Puts "pay" into the bridge, replacing what was there; the helper's other methods are left alone.
  void install();
  void uninstall();
  // Returns once every answer of the payments made so far has been handed to its native.
  void waitIdle();
  // The orders "pay" was called with, for the tests (one may carry a channel token: never logged).
  std::vector<std::string> orders() const;

 private:
  struct State;
  std::shared_ptr<State> _state;
};

}  // namespace platform
