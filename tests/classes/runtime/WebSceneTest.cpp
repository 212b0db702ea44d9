/*
 * Drives the web scene against a recorder that stands in for the Java activity and lists the calls
 * arriving there. Addresses are filtered before they reach the bridge, and the tests look at the
 * recorded calls and the log to see what got through.
 */
#include "runtime/WebScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/JavaBridge.h"
#include "tests/support/LogCapture.h"
#include "tests/support/WebViewRecorder.h"

using platform::JavaArgs;
using platform::JavaBridge;
using platform::JavaObject;
using platform::JavaValue;
using testing_support::LogCapture;
using testing_support::WebViewRecorder;

namespace {

const char* const kActivity = WebViewRecorder::kActivityClass;

struct WebSceneTest : ::testing::Test {
  WebViewRecorder webView;
  // Refers into the recorder, so the recorder has to be declared before it; members are
  // initialised in this order.
  const std::vector<std::string>& calls = webView.calls();
  engine::Retained<WebScene> web = WebScene::create();
};

}  // namespace

TEST_F(WebSceneTest, ShowDisplaysThenLoadsTheAddress) {
  web->showWebView("https://example.test/home");
  web->updateURL("http://example.test/next");
  web->removeWebView();
  // One show makes two calls: the view is displayed first and then told to load the same address.
  EXPECT_EQ(calls,
            (std::vector<std::string>{"displayWebView https://example.test/home", "updateURL https://example.test/home",
                                      "updateURL http://example.test/next", "removeWebView"}));
}

TEST_F(WebSceneTest, OnlyWebAddressesAreOpened) {
  LogCapture log;
  for (const char* url :
       {"file:///data/data/app/settings.json", "javascript:alert(1)", "intent://x", "", "httpx://a", "HTTP"}) {
    web->showWebView(url);
    web->updateURL(url);
  }
  web->showWebView(nullptr);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(log.containsText("web view: refused address"));
}

TEST_F(WebSceneTest, RefusedAddressesAreLoggedWithoutTheirSecrets) {
  LogCapture log;
  web->showWebView("file:///x?token=abc123");
  EXPECT_FALSE(log.containsText("abc123"));
}

TEST_F(WebSceneTest, MissingMethodsAreSkippedAndLogged) {
  JavaBridge::shared().uninstallClass(kActivity);
  // Brings back only the getter, so the activity is found but its web view methods are not. Each
  // one is then logged by name as a function that does not exist.
  JavaBridge::shared().installStatic(kActivity, "getJavaActivity", "()Ljava/lang/Object;", [](const JavaArgs&) {
    return JavaValue(std::make_shared<platform::JavaInstance>(kActivity));
  });
  LogCapture log;
  web->showWebView("https://example.test/");
  web->removeWebView();
  EXPECT_TRUE(log.containsText("jni:displayWebView 函数不存在"));
  EXPECT_TRUE(log.containsText("jni:updateURL 函数不存在"));
  EXPECT_TRUE(log.containsText("jni:removeWebView 函数不存在"));
}

TEST_F(WebSceneTest, WithoutTheActivityNoMethodIsCalled) {
  JavaBridge::shared().uninstallClass(kActivity);
  JavaBridge::shared().clearCalls();
  web->showWebView("https://example.test/");
  // The lookup of the activity may be tried, but nothing may be called after it fails.
  for (const auto& call : JavaBridge::shared().calls()) EXPECT_EQ(call.method, "getJavaActivity");
  EXPECT_TRUE(calls.empty());
}
