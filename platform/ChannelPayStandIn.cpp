#include "platform/ChannelPayStandIn.h"

#include <mutex>

#include "platform/JavaBridge.h"
#include "platform/JavaNatives.h"
#include "platform/JavaThread.h"

namespace platform {
namespace {

const char kPay[] = "pay";

}  // namespace

struct ChannelPayStandIn::State {
  std::string failureText;
  StandInScript replies;
  mutable std::mutex mutex;
  std::vector<std::string> orders;
  JavaThread thread;  // last: joined first, while the rest is still there
};

ChannelPayStandIn::ChannelPayStandIn(std::string failureText) : _state(std::make_shared<State>()) {
  _state->failureText = std::move(failureText);
}

ChannelPayStandIn::~ChannelPayStandIn() { uninstall(); }

void ChannelPayStandIn::setReply(StandInReply reply) { _state->replies.setReply(kPay, reply); }

void ChannelPayStandIn::setReporter(StandInScript::Reporter reporter) {
  _state->replies.setReporter(std::move(reporter));
}

void ChannelPayStandIn::install() {
  std::shared_ptr<State> s = _state;
  JavaBridge::shared().installStatic(kChannelClass, kPay, kPaySignature, [s](const JavaArgs& args) {
    const auto* order = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
    {
      std::lock_guard<std::mutex> lock(s->mutex);
      s->orders.push_back(order ? *order : std::string());
    }
    StandInReply reply = s->replies.replyOf(kPay);
    if (reply == StandInReply::Never) {
      s->replies.report("channel: pay, no answer");
      return JavaValue();
    }
    bool ok = reply == StandInReply::Answer;
    s->replies.report(std::string("channel: pay → ") + (ok ? kSucceeded : kFailed));
    std::string text = s->failureText;
    s->thread.post([ok, text](FakeJniEnv& fake) {
      jclass helper = fake.findClass(kNativeHelperClass);
      if (ok)
        JavaNatives::shared().call(fake.env(), kNativeHelperClass, helper, kPostNotification, kNameSignature,
                                   {javaObject(fake.string(kSucceeded))});
      else
        JavaNatives::shared().call(fake.env(), kNativeHelperClass, helper, kPostNotification, kNameTextSignature,
                                   {javaObject(fake.string(kFailed)), javaObject(fake.string(text))});
    });
    return JavaValue();
  });
}

void ChannelPayStandIn::uninstall() { JavaBridge::shared().uninstallMethod(kChannelClass, kPay, kPaySignature); }

void ChannelPayStandIn::waitIdle() { _state->thread.waitIdle(); }

std::vector<std::string> ChannelPayStandIn::orders() const {
  std::lock_guard<std::mutex> lock(_state->mutex);
  return _state->orders;
}

}  // namespace platform
