#include "platform/StoreHelperStandIn.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/base/MainQueue.h"
#include "platform/JavaNatives.h"
#include "tests/platform/TestNatives.h"
#include "tests/support/FrameStepper.h"

using platform::StandInReply;
using platform::StoreHelperStandIn;
using test_natives::heard;

namespace {

// Atomic because the test thread sets it while the native reads it on the thread that runs the
// look-up.
std::atomic<bool> gPending{true};

jobject JNICALL getProductIds(JNIEnv* env, jclass) {
  test_natives::hear("nGetProductIds");
  // With null for the ids the look-up ends here: the last case expects no nOnGotProduct line after
  // it.
  if (!gPending) return nullptr;
  // "unknown" has no entry in the catalogue and gem_900 is there but not asked for, so the
  // expected answer holds neither.
  const char* ids[] = {"gem_60", "unknown", "gem_300"};
  jobjectArray array = env->NewObjectArray(3, env->FindClass("java/lang/String"), nullptr);
  for (jsize i = 0; i < 3; ++i) env->SetObjectArrayElement(array, i, env->NewStringUTF(ids[i]));
  return array;
}
void JNICALL onGotProduct(JNIEnv* env, jclass, jstring json) {
  test_natives::hear("nOnGotProduct " + test_natives::textOf(env, json));
}

// Returns void because ASSERT_TRUE leaves the function with a plain return.
void registerStoreNatives() {
  auto entry = [](const char* name, const char* signature, void* fn) {
    return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature), fn};
  };
  ASSERT_TRUE(platform::JavaNatives::shared().registerNatives(
      StoreHelperStandIn::kStoreHelperClass,
      {entry(StoreHelperStandIn::kGetProductIds, StoreHelperStandIn::kGetProductIdsSignature,
             reinterpret_cast<void*>(&getProductIds)),
       entry(StoreHelperStandIn::kOnGotProduct, StoreHelperStandIn::kOnGotProductSignature,
             reinterpret_cast<void*>(&onGotProduct))}));
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(StoreHelperStandIn, ALookUpAsksForTheIdsAndAnswersWithTheirPricesOnALaterFrame) {
  // hear() compares its thread with the marked one, so the mark must be set before the first
  // look-up for allFromOtherThreads() to mean anything.
  engine::MainQueue::markMainThread();
  testing_support::FrameStepper frames;
  registerStoreNatives();
  StoreHelperStandIn store(
      StoreHelperStandIn::Catalogue{{"gem_60", "US$0.99"}, {"gem_300", "US$4.99"}, {"gem_900", "US$12.99"}});
  struct Case {
    StandInReply reply;
    bool pending;
    Lines heard;
  };
  const Case cases[] = {
      {StandInReply::Answer,
       true,
       {"nGetProductIds",
        R"(nOnGotProduct {"products":[{"price":"US$0.99","sku":"gem_60"},{"price":"US$4.99","sku":"gem_300"}]})"}},
      {StandInReply::Fail, true, {"nGetProductIds", "nOnGotProduct "}},
      {StandInReply::Never, true, {"nGetProductIds"}},
      {StandInReply::Answer, false, {"nGetProductIds"}},
  };
  for (const Case& c : cases) {
    store.setReply(c.reply);
    gPending = c.pending;
    // Lines pile up over the cases, so each case compares only those added after this point.
    std::size_t before = heard().size();
    store.lookUp();
    // Once the look-up is idle its lines are already posted, so the unchanged size shows that they
    // wait for the frame, not that the work is slow.
    store.waitIdle();
    EXPECT_EQ(heard().size(), before) << "never before the next frame";
    frames.step();
    EXPECT_EQ(Lines(heard().begin() + static_cast<long>(before), heard().end()), c.heard);
  }
  EXPECT_TRUE(test_natives::allFromOtherThreads());
}

TEST(StoreHelperStandIn, WithNoNativeRegisteredTheLookUpIsRecordedAndDropped) {
  testing_support::FrameStepper frames;
  StoreHelperStandIn store(StoreHelperStandIn::Catalogue{{"gem_60", "US$0.99"}});
  store.lookUp();
  store.waitIdle();
  frames.step();
  EXPECT_TRUE(heard().empty());
  auto dropped = platform::JavaNatives::shared().dropped();
  ASSERT_EQ(dropped.size(), 1u) << "no ids, so nothing more is asked";
  EXPECT_EQ(dropped[0].name, StoreHelperStandIn::kGetProductIds);
}
