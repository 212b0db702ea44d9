#include "platform/ChannelPayStandIn.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/MainQueue.h"
#include "platform/DevRecharge.h"
#include "platform/JavaBridge.h"
#include "platform/JavaNatives.h"
#include "tests/platform/TestNatives.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/LogCapture.h"

using platform::ChannelPayStandIn;
using platform::StandInReply;
using test_natives::heard;

namespace {

void JNICALL postName(JNIEnv* env, jclass, jstring name) { test_natives::hear(test_natives::textOf(env, name)); }
// A failure arrives here, with its text after the name; a success has no text and comes through
// postName.
void JNICALL postNameText(JNIEnv* env, jclass, jstring name, jstring text) {
  test_natives::hear(test_natives::textOf(env, name) + " " + test_natives::textOf(env, text));
}

// The native helper's two "postNotification" natives, as the tests' own.
void registerPostNotification() {
  // The fields of JNINativeMethod are declared as plain char pointers, hence the casts on string
  // literals.
  auto entry = [](const char* signature, void* fn) {
    return JNINativeMethod{const_cast<char*>("postNotification"), const_cast<char*>(signature), fn};
  };
  // Both entries have the same name, so the signature alone decides which function an answer
  // reaches.
  platform::JavaNatives::shared().registerNatives(
      ChannelPayStandIn::kNativeHelperClass,
      {entry(ChannelPayStandIn::kNameSignature, reinterpret_cast<void*>(&postName)),
       entry(ChannelPayStandIn::kNameTextSignature, reinterpret_cast<void*>(&postNameText))});
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(ChannelPayStandIn, PayAnswersThroughTheNativeHelperOnALaterFrame) {
  testing_support::LogCapture log;
  engine::MainQueue::markMainThread();
  testing_support::FrameStepper frames;
  registerPostNotification();
  ChannelPayStandIn pay("declined by the bank");
  Lines reported;
  pay.setReporter([&](const std::string& line) { reported.push_back(line); });
  pay.install();
  struct Case {
    StandInReply reply;
    Lines heard;
  };
  const std::string order = R"({"token":"tok-9","url_params":"a=1"})";
  for (const Case& c :
       {Case{StandInReply::Answer, {"PayAsynSucceeded"}},
        Case{StandInReply::Fail, {"PayAsynFailed declined by the bank"}}, Case{StandInReply::Never, {}}}) {
    pay.setReply(c.reply);
    // The heard lines pile up over the loop, so each case looks only at what was added after this
    // point.
    std::size_t before = heard().size();
    EXPECT_TRUE(platform::JavaBridge::shared()
                    .callStatic(ChannelPayStandIn::kChannelClass, "pay", ChannelPayStandIn::kPaySignature, {order})
                    .found);
    pay.waitIdle();
    EXPECT_EQ(heard().size(), before) << "never before the next frame";
    frames.step();
    EXPECT_EQ(Lines(heard().begin() + static_cast<long>(before), heard().end()), c.heard);
  }
  EXPECT_TRUE(test_natives::allFromOtherThreads());
  // An order is recorded even when no answer follows, so the three cases leave three entries.
  EXPECT_EQ(pay.orders(), Lines(3, order));
  EXPECT_EQ(reported,
            (Lines{"channel: pay → PayAsynSucceeded", "channel: pay → PayAsynFailed", "channel: pay, no answer"}));
  // The order carries a token, and neither the order nor the token may end up in the log.
  EXPECT_FALSE(log.containsText("tok-9"));
}

TEST(ChannelPayStandIn, AnAnswerWithNoNativeRegisteredIsRecordedAndDropped) {
  // No natives are registered in this test, so it counts on the shared table and the heard list
  // being empty when it starts.
  testing_support::FrameStepper frames;
  ChannelPayStandIn pay;
  pay.install();
  pay.setReply(StandInReply::Fail);
  platform::JavaBridge::shared().callStatic(ChannelPayStandIn::kChannelClass, "pay", ChannelPayStandIn::kPaySignature,
                                            {std::string("{}")});
  pay.waitIdle();
  frames.step();
  EXPECT_TRUE(heard().empty());
  auto dropped = platform::JavaNatives::shared().dropped();
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0].classPath, ChannelPayStandIn::kNativeHelperClass);
  // The failure reply carries a text, so the dropped entry has the signature with two strings.
  EXPECT_EQ(dropped[0].signature, ChannelPayStandIn::kNameTextSignature);
  pay.uninstall();
  // Once uninstalled, the method is gone from the bridge and the call reports it as missing.
  EXPECT_TRUE(
      platform::JavaBridge::shared()
          .callStatic(ChannelPayStandIn::kChannelClass, "pay", ChannelPayStandIn::kPaySignature, {std::string()})
          .missing());
}

TEST(ChannelPayStandIn, APaymentIsCompletedFirstAndAFailedCompletionReportsItsText) {
  engine::MainQueue::markMainThread();
  testing_support::FrameStepper frames;
  registerPostNotification();
  ChannelPayStandIn pay;
  Lines completed;
  std::string failure;
  // The completer returns an empty text for success and otherwise the reason for the failure. It
  // reads failure by reference, so the assignment between the payments changes the outcome of the
  // second one.
  pay.setCompleter([&](const std::string& order) {
    completed.push_back(order);
    return failure;
  });
  pay.install();
  auto payOnce = [&](const std::string& order) {
    platform::JavaBridge::shared().callStatic(ChannelPayStandIn::kChannelClass, "pay", ChannelPayStandIn::kPaySignature,
                                              {order});
    pay.waitIdle();
    frames.step();
  };
  payOnce(R"({"prodId":2,"useruid":7})");
  failure = "the server is away";
  payOnce(R"({"prodId":3,"useruid":7})");
  // With this reply the payment is refused before the completer is asked. The text heard is the
  // default one, since pay was built without its own.
  pay.setReply(StandInReply::Fail);
  payOnce(R"({"prodId":4,"useruid":7})");
  EXPECT_EQ(heard(), (Lines{"PayAsynSucceeded", "PayAsynFailed the server is away", "PayAsynFailed payment refused"}));
  EXPECT_EQ(completed, (Lines{R"({"prodId":2,"useruid":7})", R"({"prodId":3,"useruid":7})"}))
      << "a refused payment is never completed";
}

TEST(DevRecharge, TheFormNamesTheRoleAndRowOfTheOrder) {
  // A form is made only when prodId and useruid are both present as numbers and the role is not
  // negative. A number written as a string, a missing field, text that is not JSON and an array
  // each give no form.
  struct Case {
    const char* order;
    std::optional<std::string> form;
  } cases[] = {
      {R"({"prodId":2,"useruid":10002,"desc":"x"})", "role=10002&row=2"},
      {R"({"prodId":"2","useruid":10002})", std::nullopt},
      {R"({"useruid":10002})", std::nullopt},
      {R"({"prodId":2,"useruid":-1})", std::nullopt},
      {R"({"token":"t","url_params":"p"})", std::nullopt},
      {"not json", std::nullopt},
      {"[1]", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::DevRecharge::formOf(c.order), c.form) << c.order;
  // The object itself takes an order and returns a text, the same shape as a completer, so a text
  // here means the payment failed.
  EXPECT_EQ(platform::DevRecharge("http://127.0.0.1:1", "t")(R"({"token":"t"})"),
            "the order names no role and recharge row");
}
