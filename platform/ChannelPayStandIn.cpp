/*
 * Plays the channel's side of a payment. The installed handler notes the order on the calling
 * thread, looks up the scripted reply and returns; unless the reply is silence, a task on the
 * JavaThread then runs the completer, reports the outcome and calls the native. Handler and tasks
 * hold the State through a shared_ptr.
 */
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
  Completer completer;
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

// The task reads the completer without the mutex, so it must not be changed once payments can
// arrive.
void ChannelPayStandIn::setCompleter(Completer completer) { _state->completer = std::move(completer); }

void ChannelPayStandIn::setReporter(StandInScript::Reporter reporter) {
  _state->replies.setReporter(std::move(reporter));
}

void ChannelPayStandIn::install() {
  // The handler captures the State rather than this, so it doesn't depend on the outer object's
  // lifetime.
  std::shared_ptr<State> s = _state;
  JavaBridge::shared().installStatic(kChannelClass, kPay, kPaySignature, [s](const JavaArgs& args) {
    // A missing or non-text argument is recorded as an empty order.
    const auto* given = args.empty() ? nullptr : std::get_if<std::string>(&args[0]);
    std::string order = given ? *given : std::string();
    {
      std::lock_guard<std::mutex> lock(s->mutex);
      s->orders.push_back(order);
    }
    // The reply is fixed at the moment of the call, so a later setReply doesn't alter a payment
    // already posted.
    StandInReply reply = s->replies.replyOf(kPay);
    if (reply == StandInReply::Never) {
      s->replies.report("channel: pay, no answer");
      return JavaValue();
    }
    bool paid = reply == StandInReply::Answer;
    s->thread.post([s, paid, order](FakeJniEnv& fake) {
      std::string text = s->failureText;
      bool ok = paid;
      // The completer runs only for a payment scripted to succeed, and may block without holding
      // up the caller of "pay".
      if (ok && s->completer) {
        std::string failure = s->completer(order);
        if (!failure.empty()) {
          ok = false;
          text = failure;
        }
      }
      s->replies.report(std::string("channel: pay → ") + (ok ? kSucceeded : kFailed));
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
