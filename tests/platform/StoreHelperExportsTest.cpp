// The Java store helper's calls into the game: the pending product ids and the price list's answer.
#include <gtest/gtest.h>
#include <jni.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/MainQueue.h"
#include "platform/FakeJniEnv.h"
#include "shop/StoreHelper.h"
#include "shop/StoreHelperGooglePlay.h"
#include "tests/support/FrameStepper.h"

using platform::FakeJniEnv;

extern "C" {
jobjectArray Java_com_corvalt_valemoor_StoreHelper_nGetProductIds(JNIEnv*, jclass);
void Java_com_corvalt_valemoor_StoreHelper_nOnGotProduct(JNIEnv*, jclass, jstring);
}

namespace {

// Gives each test a main thread mark, a frame stepper and helpers that play the Java side. Both
// helpers run an export on a new thread and join it, so the call is over when they return.
struct StoreHelperExports : ::testing::Test {
  void SetUp() override { engine::MainQueue::markMainThread(); }
  // The ids nGetProductIds hands a Java thread; nothing for null.
  std::optional<std::vector<std::string>> idsFromJava() {
    // The optional keeps a null array apart from an empty one: it stays unset for null and holds a
    // vector, perhaps without entries, otherwise.
    std::optional<std::vector<std::string>> ids;
    std::thread java([&] {
      jobjectArray array = Java_com_corvalt_valemoor_StoreHelper_nGetProductIds(fake.env(), nullptr);
      if (!array) return;
      ids.emplace();
      for (jobject id : fake.elementsOf(array)) ids->push_back(fake.bytesOf(static_cast<jstring>(id)));
    });
    java.join();
    return ids;
  }
  void answerFromJava(const std::string& json) {
    std::thread java(
        [&] { Java_com_corvalt_valemoor_StoreHelper_nOnGotProduct(fake.env(), nullptr, fake.string(json)); });
    java.join();
  }
  testing_support::FrameStepper frames;
  FakeJniEnv fake;
};

}  // namespace

TEST_F(StoreHelperExports, TheGooglePlayVariantAsksNothingSoNoIdsArePending) {
  StoreHelper* helper = StoreHelper::shared();
  EXPECT_NE(dynamic_cast<StoreHelperGooglePlay*>(helper), nullptr);
  bool ran = false;
  // Both callbacks set the same flag, so neither the start nor the result may run for this
  // variant, not even after a frame.
  helper->requestProductInfos(
      {"a"}, [&] { ran = true; }, [&](const auto&, auto) { ran = true; });
  EXPECT_EQ(idsFromJava(), std::nullopt);
  frames.step();
  EXPECT_FALSE(ran);
}

TEST_F(StoreHelperExports, ThePendingIdsGoToJavaAndTheAnswerRunsTheResultOnceOnTheMainThread) {
  StoreHelper* helper = StoreHelper::shared();
  std::vector<std::string> results;
  int starts = 0;
  // Sets the pending request directly, since requestProductInfos leaves nothing pending in this
  // variant.
  helper->setPending(
      {"gems_1", "gems_2"}, [&] { ++starts; },
      [&](const std::vector<StoreProduct>& products, std::optional<std::string> error) {
        EXPECT_TRUE(engine::MainQueue::isMainThread());
        EXPECT_FALSE(error.has_value());
        for (const StoreProduct& p : products) results.push_back(p.sku + "=" + p.price);
        // Marks the end of one callback run. A second run would add another mark even if it
        // brought no products.
        results.push_back("|");
      });
  EXPECT_EQ(idsFromJava(), (std::vector<std::string>{"gems_1", "gems_2"}));
  // The middle row has a number for its sku and is left out, while the rows around it are kept.
  answerFromJava(R"({"products": [{"sku": "gems_1", "price": "$0.99"}, {"sku": 7, "price": "x"},
                                  {"sku": "gems_2", "price": "$4.99"}]})");
  EXPECT_TRUE(results.empty()) << "never during the call";
  // The ids are gone as soon as the answer arrives, although the result callback still waits for a
  // frame.
  EXPECT_EQ(idsFromJava(), std::nullopt) << "the ids are forgotten";
  frames.step();
  EXPECT_EQ(results, (std::vector<std::string>{"gems_1=$0.99", "gems_2=$4.99", "|"}))
      << "a row of the wrong type skipped";
  // With no callback left, a further answer changes nothing. The list keeps its two products and
  // one mark.
  answerFromJava(R"({"products": []})");
  frames.step();
  EXPECT_EQ(results.size(), 3u) << "the callback is forgotten once run";
  // An answer from Java runs the result callback only, not the start one.
  EXPECT_EQ(starts, 0);
}

TEST_F(StoreHelperExports, AnAnswerThatDoesNotParseGivesNoRows) {
  // Starts with one row, so the empty list at the end proves that the callback delivered it.
  std::vector<StoreProduct> got{{"x", "y"}};
  bool ran = false;
  // The start callback may be null; the answer path does not need it.
  StoreHelper::shared()->setPending({"a"}, nullptr, [&](const std::vector<StoreProduct>& products, auto) {
    got = products;
    ran = true;
  });
  answerFromJava("{not json");
  frames.step();
  // Broken text still completes the request, so the waiting side hears back with no products
  // instead of nothing.
  EXPECT_TRUE(ran);
  EXPECT_TRUE(got.empty());
  // These are a root that is not an object, products that are not a list, empty text, and a row
  // without a price. Each gives an empty list.
  for (const char* text : {"[]", R"({"products": 3})", "", R"({"products": [{"sku": "a"}]})"})
    EXPECT_TRUE(StoreHelper::parseProducts(text).empty()) << text;
}
